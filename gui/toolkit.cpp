// SPDX-License-Identifier: MIT
// The toolkit operations of toolkit.h, once for every backend: each changes the gadget tree
// (gadget.h) and has the backend map the change (backend.h). The event queue and the pointer
// routing are kept here too, for the window created last.
#include "toolkit.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend.h"
#include "event_queue.h"
#include "gadget.h"
#include "gadget_tree.h"
#include "panel_composition.h"
#include "platform_input.h"
#include "pointer_routing.h"
#include "text_fit.h"

namespace {

struct ToolkitState {
  std::vector<std::unique_ptr<Gadget>> Windows;
  Gadget* LastWindow = nullptr;  // the window created last that still exists
  EventQueue Events;
  std::optional<PointerRouting> Routing;  // the last window's
  std::vector<FittedText> Fittings;       // what the last window's font was fitted to
};

std::unique_ptr<ToolkitState> State;

std::string Copy(std::string_view text) { return std::string(text); }

void Post(const Event& event) { State->Events.Post(event); }

bool Posted(const RoutedInput& routed) {
  for (int i = 0; i < routed.Count; ++i) Post(routed.Events[static_cast<std::size_t>(i)]);
  return routed.HideFromToolkit;
}

PointerTarget TargetUnder(PointerPoint at) {
  return State->LastWindow != nullptr ? TargetAt(State->LastWindow, at) : PointerTarget{};
}

// A gadget in `parent`, below every earlier sibling, shown.
Gadget* AddChild(GadgetKind kind, Gadget* parent, GadgetRect shape, std::string_view text, int style) {
  auto made = std::make_unique<Gadget>();
  made->Kind = kind;
  made->Parent = parent;
  made->Shape = shape;
  made->Text = Copy(text);
  made->ReportsMouse = kind == GadgetKind::Panel && (style & StyleReportsMouse) != 0;
  Gadget* gadget = parent->Children.emplace_back(std::move(made)).get();
  MapCreated(gadget, style);
  return gadget;
}

// The window's font only ever shrinks, so a text that it was fitted to in one kind of gadget at
// one width still fits every gadget of that kind and width: the five fields each ask for the same
// 26 widest readouts, and only the first field's are measured.
void Fit(Gadget* gadget, std::string_view text, int width) {
  FittedText fitted{gadget->Kind, width, Copy(text)};
  if (std::find(State->Fittings.begin(), State->Fittings.end(), fitted) != State->Fittings.end()) return;
  State->Fittings.push_back(std::move(fitted));
  MapFittedFont(gadget, text, width);
}

// A label's or a button's own text sets the window's font, unless the gadget reaches past its
// parent's edge.
Gadget* FitOwnText(Gadget* gadget) {
  if (TextSetsABound(gadget->Shape.X, gadget->Shape.Width, gadget->Parent->Shape.Width))
    Fit(gadget, gadget->Text, gadget->Shape.Width);
  return gadget;
}

// Neither a hidden gadget nor anything inside it holds the capture any longer.
void GoneFromRouting(Gadget* gadget) {
  if (State->Routing && WindowOf(gadget) == State->LastWindow)
    ForEachGadget(gadget, [](Gadget* inside) { State->Routing->GadgetGone(inside); });
}

}  // namespace

EventQueue& TheEventQueue() { return State->Events; }

const std::vector<FittedText>& FittedTexts() { return State->Fittings; }

void StartToolkit() {
  if (State != nullptr) return;
  State = std::make_unique<ToolkitState>();
  StartPlatform();
}

void SetEventHandler(EventHandler handler) {
  if (handler)
    handler = [inner = std::move(handler)](const Event& event) {
      inner(event);
      EventHandled();
    };
  State->Events.SetHandler(std::move(handler));
}

void WaitEvent() { WaitForPlatform(); }

Gadget* CreateMainWindow(std::string_view title, int x, int y, int width, int height, Gadget*, int style) {
  auto made = std::make_unique<Gadget>();
  made->Kind = GadgetKind::Window;
  made->Shape = {x, y, width, height};
  made->Text = Copy(title);
  Gadget* window = State->Windows.emplace_back(std::move(made)).get();
  State->LastWindow = window;
  State->Routing.emplace([](const Gadget* panel) { return OriginOf(panel); });
  State->Fittings.clear();
  MapCreated(window, style);
  return window;
}

Gadget* ActiveWindow() { return State->LastWindow; }

void DestroyMainWindow(Gadget* window) {
  MapDestroyed(window);
  ForgetFinerPictures();
  if (State->LastWindow == window) {
    State->LastWindow = nullptr;
    State->Routing.reset();
  }
  std::erase_if(State->Windows, [window](const auto& made) { return made.get() == window; });
}

Gadget* CreatePanel(int x, int y, int width, int height, Gadget* parent, int style, std::string_view) {
  return AddChild(GadgetKind::Panel, parent, {x, y, width, height}, "", style);
}

Gadget* CreateLabel(std::string_view text, int x, int y, int width, int height, Gadget* parent, int style) {
  return FitOwnText(AddChild(GadgetKind::Label, parent, {x, y, width, height}, text, style));
}

Gadget* CreateButton(std::string_view text, int x, int y, int width, int height, Gadget* parent, int style) {
  return FitOwnText(AddChild(GadgetKind::Button, parent, {x, y, width, height}, text, style));
}

Gadget* CreateTextField(int x, int y, int width, int height, Gadget* parent, int style) {
  return AddChild(GadgetKind::TextField, parent, {x, y, width, height}, "", style);
}

void SelectButton(Gadget* button, int state) {
  if (button->Kind != GadgetKind::Button) return;
  // One selected button per parent.
  if (state != 0)
    for (const auto& sibling : button->Parent->Children)
      if (sibling->Kind == GadgetKind::Button) sibling->Selected = false;
  button->Selected = state != 0;
  MapSelected(button);
}

void FitText(Gadget* gadget, std::string_view text, int width) { Fit(gadget, text, width); }

void SetTooltip(Gadget* gadget, std::string_view text) {
  gadget->Tooltip = Copy(text);
  MapTooltip(gadget);
}

void SetPanelImage(Gadget* panel, const Pixmap* image, int) {
  if (panel->Kind != GadgetKind::Panel) return;
  panel->Image = image;
  ++panel->ImagesSet;
  panel->Scaled = {};
  MapImage(panel);
}

void SetFinerPicture(const Pixmap* image, PictureLoader load, int scale) {
  PairFinerPicture(image, std::move(load), scale);
}

void SetWindowIcon(Gadget* window, const Pixmap* icon) { MapWindowIcon(window, icon); }

void ShowGadget(Gadget* gadget) {
  if (gadget->Shown) return;
  gadget->Shown = true;
  if (std::exchange(gadget->TextWaits, false)) MapText(gadget);
  if (std::exchange(gadget->DescriptionWaits, false)) MapAccessibleDescription(gadget);
  MapShown(gadget);
}

void HideGadget(Gadget* gadget) {
  if (!gadget->Shown) return;
  gadget->Shown = false;
  MapShown(gadget);
  GoneFromRouting(gadget);
}

void EnableGadget(Gadget* gadget) {
  if (gadget->Enabled) return;
  gadget->Enabled = true;
  MapEnabled(gadget);
}

void DisableGadget(Gadget* gadget) {
  if (!gadget->Enabled) return;
  gadget->Enabled = false;
  MapEnabled(gadget);
  GoneFromRouting(gadget);
}

void SetGadgetShape(Gadget* gadget, int x, int y, int width, int height) {
  const GadgetRect was = std::exchange(gadget->Shape, {x, y, width, height});
  MapShape(gadget, was);
}

void RepaintGadget(Gadget* gadget) { MapRepaint(gadget); }

void SetGadgetText(Gadget* gadget, std::string_view text) {
  // Setting a text tells assistive technology of a change, even when the text stays as it was.
  if (gadget->Text == text) return;
  gadget->Text = Copy(text);
  // A marker hidden by the scheme is placed at every drag move: its field neither lays out a text
  // nobody sees nor tells of a change to something it does not show.
  if (gadget->Kind == GadgetKind::TextField && !gadget->Shown) {
    gadget->TextWaits = true;
    return;
  }
  MapText(gadget);
}

void SetAccessibleName(Gadget* gadget, std::string_view name) {
  gadget->AccessibleName = Copy(name);
  MapAccessibleName(gadget);
}

void SetAccessibleDescription(Gadget* gadget, std::string_view description) {
  // Placing a marker sets the description each time, and most placements leave it as it was.
  if (gadget->AccessibleDescription == description) return;
  gadget->AccessibleDescription = Copy(description);
  if (!gadget->Shown) {
    gadget->DescriptionWaits = true;
    return;
  }
  MapAccessibleDescription(gadget);
}

void SetPointer(int shape) { MapPointer(shape); }

bool PointerPressed(int button, PointerPoint at, bool first) {
  return State->Routing && Posted(State->Routing->Press(button, at, TargetUnder(at), first));
}

bool PointerReleased(int button, PointerPoint at, bool last) {
  return State->Routing && Posted(State->Routing->Release(button, at, TargetUnder(at), last));
}

bool PointerMoved(PointerPoint at, int held) {
  return State->Routing && Posted(State->Routing->Move(at, TargetUnder(at), held));
}

bool PointerDoubleClicked() { return State->Routing && Posted(State->Routing->DoubleClick()); }

void PointerLeft() {
  if (State->Routing) Posted(State->Routing->Left());
}

bool PointerCaptured() { return State->Routing && State->Routing->Captured(); }

void ButtonChosen(Gadget* button) {
  for (const auto& sibling : button->Parent->Children)
    if (sibling->Kind == GadgetKind::Button) sibling->Selected = sibling.get() == button;
  Post({GadgetAction, button, 0, 0, 0});
}

void FieldEdited(Gadget* field, std::string_view text) {
  field->Text = Copy(text);
  Post({GadgetAction, field, 0, 0, 0});
}

void CloseAsked(Gadget* window) { Post({WindowClose, window, 0, 0, 0}); }
