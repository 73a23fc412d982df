// SPDX-License-Identifier: MIT
#include <span>
#include <string>
#include <utility>

#include "application.h"
#include "colour_marker.h"
#include "embedded_images.h"
#include "gadget_layout.h"
#include "harmony_schemes.h"
#include "png_loader.h"
#include "program_icon.h"
#include "toolkit.h"

namespace {

// The button array a group's buttons are stored in, in order.
std::span<Gadget*> ButtonsOf(Application& app, int group) {
  // Any group other than the wheel and harmony groups is taken as the mode group, the only other
  // parent of buttons.
  switch (group) {
    case WheelGroupNumber: return app.WheelButtons;
    case HarmonyGroupNumber: return app.HarmonyButtons;
    default: return app.ModeButtons;
  }
}

void CreateLayout(Application& app) {
  // Indexed by row number, 1 to 19. Slot 0 stays empty, and slots 1 and 2 come from gadgets made
  // before.
  std::array<Gadget*, std::size(GadgetLayout) + 3> created{};
  created[WindowNumber] = app.MainWindow;
  created[WheelPanelNumber] = app.WheelPanel;
  // Reset at each panel, since a group's buttons follow right after their panel.
  std::size_t stored = 0;  // buttons stored so far in the current group
  for (std::size_t i = 0; i < std::size(GadgetLayout); ++i) {
    const LayoutRow& row = GadgetLayout[i];
    Gadget* parent = created[static_cast<std::size_t>(row.Parent)];
    Gadget* gadget = nullptr;
    switch (row.Kind) {
      case GadgetKind::Label:
        gadget = CreateLabel(row.Text, row.X, row.Y, row.Width, row.Height, parent, row.Style);
        break;
      case GadgetKind::Panel:
        gadget = CreatePanel(row.X, row.Y, row.Width, row.Height, parent, row.Style, row.Text);
        stored = 0;
        break;
      case GadgetKind::Button: {
        const std::span<Gadget*> buttons = ButtonsOf(app, row.Parent);
        gadget = CreateButton(row.Text, row.X, row.Y, row.Width, row.Height, parent, row.Style);
        buttons[stored++] = gadget;
        if (row.Tooltip != nullptr) SetTooltip(gadget, row.Tooltip);
        // When a group's last button is stored, its first is selected: Munsell, the first scheme
        // and Hue, matching the state StartUp sets.
        if (stored == buttons.size()) SelectButton(buttons[0], 1);
        break;
      }
      // The layout has none: the window comes first, the fields with the markers.
      case GadgetKind::Window:
      case GadgetKind::TextField: break;
    }
    if (row.Name != nullptr) SetAccessibleName(gadget, row.Name);
    // Kept so that later rows can give this gadget as their parent.
    created[static_cast<std::size_t>(row.Number)] = gadget;
  }
}

// A loader of the image embedded under `name`, for a finer picture.
PictureLoader Embedded(std::string name) {
  return [name = std::move(name)] { return LoadPngImage(name); };
}

}  // namespace

// Only when StartUp got as far as creating the window.
Application::~Application() {
  if (MainWindow != nullptr) DestroyMainWindow(MainWindow);
}

void RegisterImages() {
  RegisterEmbeddedImages(ProcessResources());
  RegisterFinerPictures(ProcessResources());
}

void StartUp(Application& app) {
  StartToolkit();

  app.MunsellWheel = LoadPngImage("incbin::_bin/Munsell.png");
  app.IttenWheel = LoadPngImage("incbin::_bin/Itten.png");
  app.KueppersWheel = LoadPngImage("incbin::_bin/Kueppers.png");
  app.SelectorPixmapOwner = LoadPngImage("Incbin::_bin/Selector.png");
  // A view that stays valid as long as SelectorPixmapOwner holds the image.
  app.SelectorPixmap = app.SelectorPixmapOwner.get();
  // What the panels show on screens with more device pixels than pixels; the markers still read
  // the images above.
  SetFinerPicture(app.MunsellWheel.get(), Embedded("incbin::_bin/Munsell@2x.png"), 2);
  SetFinerPicture(app.IttenWheel.get(), Embedded("incbin::_bin/Itten@2x.png"), 2);
  SetFinerPicture(app.KueppersWheel.get(), Embedded("incbin::_bin/Kueppers@2x.png"), 2);
  SetFinerPicture(app.SelectorPixmap, Embedded("incbin::_bin/Selector@2x.png"), 2);

  app.MainWindow = CreateMainWindow("Zirkelton", 100, 100, 300, 200, nullptr, StyleFixedWindow);
  // Right after the window is created, since the icon goes to the active window.
  ApplyProgramIcon("Zirkelton2.exe");

  // Reports mouse events for dragging; its 200 by 200 size puts the centre at (100, 100), the
  // point DragAngle measures from.
  app.WheelPanel = CreatePanel(0, 0, 200, 200, app.MainWindow, StyleReportsMouse, "");
  SetPanelImage(app.WheelPanel, app.MunsellWheel.get(), 0);
  app.CurrentWheel = app.MunsellWheel.get();
  SetAccessibleName(app.WheelPanel, WheelNames[0]);

  // Needs MainWindow and WheelPanel, which seed rows 1 and 2.
  CreateLayout(app);

  app.DisplayMode = 0;
  app.ColorConverter = std::make_unique<TColor>();
  // The converter and display mode are set before the markers are made, and the scheme before
  // their first placement at angle 0.
  CreateMarkers(app);
  ApplyScheme(app, Schemes[0]);
  UpdateMarkers(app, 0);

  app.DraggedMarker = -1;
  app.BaseAngle = 0;
}
