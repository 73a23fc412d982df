// SPDX-License-Identifier: MIT
// The backend on Qt 6 Widgets, for Linux (X11 and Wayland): it maps the shared gadget tree
// (gui/gadget.h) onto widgets, as gui/backend.h asks. What it does for each part:
//
//   StartPlatform          the QApplication, with the environment of toolkit_start.cpp, Qt's own
//                          translation, left to right in every language, no event compression
//   waiting, handled event WaitForPlatform is QCoreApplication::processEvents; the handler's
//                          changes are flushed once per handled event (ShowHandledEvent)
//   window                 MainWindow, a fixed-size QWidget whose close box reports CloseAsked
//   panel                  ImagePanel: paints the exposed part of its composed picture at the
//                          screen's device pixels (gui/panel_composition.h) in paintEvent
//   light gadget (ring)    no widget: its panel's ImagePanel paints it over its own picture, and
//                          LightGadgetAccessible is its child for assistive technology
//   label, radio button    QLabel and RadioButton (QRadioButton)
//   text field             TextField (QLineEdit with a one-pixel frame); while nobody works with
//                          it, it rests and its panel paints it (resting_fields.h)
//   pointer input          PointerRouter, an event filter on the window's QWindow, feeds
//                          gui/platform_input.h
//   pointer shape          QGuiApplication::setOverrideCursor
//   stacking               each child lowered as it is made, so the first made lies on top
//   accessibility          Qt's own interfaces, with CreationOrderAccessible for the window and the
//                          panels (reading order, roles, light gadgets)
//   for tests              gui/testing/qt_testing.cpp: pending input, the fast paths' switch
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "backend.h"
#include "creation_order_accessible.h"
#include "fast_paths.h"
#include "gadget.h"
#include "gadget_tree.h"
#include "image_panel.h"
#include "light_gadget_accessible.h"
#include "main_window.h"
#include "pixmap.h"
#include "platform_input.h"
#include "pointer_router.h"
#include "radio_button.h"
#include "resting_fields.h"
#include "text_field.h"
#include "toolkit_start.h"
#include "toolkit_state.h"

namespace {

// The backend's one state, made when the platform starts.
std::unique_ptr<ToolkitState> State;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Qt prints warnings of its own; the program prints nothing. A fatal failure of the platform
// (no display to connect to) is still said, as the process then ends with an error.
void Silence(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// How many pixels wide a text may be and still show whole in the gadget.
int TextRoom(const Gadget* gadget) {
  switch (gadget->Kind) {
    case GadgetKind::TextField: return static_cast<const TextField*>(WidgetOf(gadget))->TextRoom();
    case GadgetKind::Button: return static_cast<const RadioButton*>(WidgetOf(gadget))->TextRoom();
    default: return WidgetOf(gadget)->width();
  }
}

// Labels and buttons that stand on a panel's image (the mode buttons on the light wheel) keep
// dark text, also in a dark desktop theme, whose light text could hardly be read there.
void KeepTextDarkOnImage(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::ButtonText, Qt::black);
  widget->setPalette(palette);
}

// What assistive technology is told a window and a panel are: the toolkit's plain widgets would
// be a filler, not a frame or a group, and would give their children in stacking order.
QAccessibleInterface* AccessibleRole(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  const Gadget* gadget = widget != nullptr && State != nullptr ? GadgetOf(widget) : nullptr;
  if (gadget == nullptr) return nullptr;
  if (gadget->Kind == GadgetKind::Window) return new CreationOrderAccessible(widget, QAccessible::Window);
  if (gadget->Kind == GadgetKind::Panel)
    return new CreationOrderAccessible(widget, gadget->ReportsMouse ? QAccessible::Client : QAccessible::Grouping);
  return nullptr;
}

QWidget* MakeWindow(Gadget* window) {
  auto* widget = new MainWindow(window->Shape.Width, window->Shape.Height, [window] { CloseAsked(window); });
  widget->setWindowTitle(Text(window->Text));
  return widget;
}

QWidget* MakeChild(Gadget* gadget) {
  QWidget* parent = WidgetOf(gadget->Parent);
  switch (gadget->Kind) {
    case GadgetKind::Panel: return new ImagePanel(parent, gadget);
    case GadgetKind::Label: {
      auto* label = new QLabel(Text(gadget->Text), parent);
      label->setTextFormat(Qt::PlainText);
      return label;
    }
    case GadgetKind::Button:
      // Every selection by the user, by mouse, keyboard or the accessibility interface, is one
      // action, also on the selected button; selecting from the program is none.
      return new RadioButton(Text(gadget->Text), parent, [gadget] { ButtonChosen(gadget); });
    case GadgetKind::TextField: {
      auto* field = new TextField(parent, [gadget] { FieldFocusChanged(gadget); });
      // Edits by the user only: setting the text from the program emits no textEdited.
      QObject::connect(field, &QLineEdit::textEdited,
                       [gadget](const QString& text) { FieldEdited(gadget, text.toStdString()); });
      return field;
    }
    case GadgetKind::Window: break;
  }
  return nullptr;
}

QRect ShapeOf(const Gadget* gadget) {
  const GadgetRect& shape = gadget->Shape;
  return {shape.X, shape.Y, shape.Width, shape.Height};
}

void Place(const Gadget* gadget) { WidgetOf(gadget)->setGeometry(ShapeOf(gadget)); }

}  // namespace

QWidget* WidgetOf(const Gadget* gadget) { return gadget != nullptr ? gadget->Native.Widget : nullptr; }

Gadget* GadgetOf(const QWidget* widget) {
  const auto found = State->Gadgets.find(widget);
  return found != State->Gadgets.end() ? found->second : nullptr;
}

ToolkitState& TheToolkitState() { return *State; }

void StartPlatform() {
  State = std::make_unique<ToolkitState>();
  if (QApplication::instance() != nullptr) return;
  ExitWithoutPlatform(std::getenv("QT_QPA_PLATFORM"));
  SetQtEnvironment();
  static int argc = 1;
  static char name[] = "zirkelton";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  qInstallMessageHandler(Silence);
  InstallQtTranslation();
  // The layout is fixed in pixels and its texts are German: left to right in every language. Qt
  // would take right to left from a Hebrew, Arabic or Persian translation and mirror the window,
  // moving each mark right of its text and the full stop of "Komplement." before it; its own
  // texts (a field's context menu) stay in the user's language.
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  QGuiApplication::setDesktopFileName("org.zirkelton.Zirkelton");
  QAccessible::installFactory(AccessibleRole);
  // Every queued move is handled; the setting only holds once the application exists.
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
}

void WaitForPlatform() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

// Each handled event is shown with one flush. "Repaint at once" asks that a gadget's new picture
// be in place before the handler goes on, so that nothing later (the next move above all) finds
// it stale; it does not ask for one trip to the display server per gadget. A ring is light: its
// panel paints it from the tree, so its picture cannot go stale, and a ring's repaint during the
// handler only marks its places. When the handler is done with the event, before the toolkit
// waits or reads the next input, one sync of the toolkit paints whatever the event changed (the
// rings' old and new places, the fields moved) and flushes all of it to the screen together.
void ShowHandledEvent() {
  if (!State->FastPaths || ActiveWindow() == nullptr) return;
  QCoreApplication::sendPostedEvents(WidgetOf(ActiveWindow()), QEvent::UpdateRequest);
}

void EventHandled() { ShowHandledEvent(); }

namespace {

ImagePanel* SurfaceOf(const Gadget* light) { return static_cast<ImagePanel*>(WidgetOf(light->Parent)); }

void MapLightCreated(Gadget* light) {
  light->Native.Accessible = new LightGadgetAccessible(light);
  QAccessible::registerAccessibleInterface(light->Native.Accessible);
  // The interface goes with the panel that draws the gadget, and with it the window.
  QObject::connect(SurfaceOf(light), &QObject::destroyed, [interface = light->Native.Accessible] {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(interface));
  });
  PanelPaintsAgain(light, light->Shape);
}

}  // namespace

void MapCreated(Gadget* gadget, int) {
  if (IsLight(gadget)) {
    MapLightCreated(gadget);
    return;
  }
  QWidget* widget = gadget->Kind == GadgetKind::Window ? MakeWindow(gadget) : MakeChild(gadget);
  gadget->Native.Widget = widget;
  State->Gadgets[widget] = gadget;
  QObject::connect(widget, &QObject::destroyed, [widget] { State->Gadgets.erase(widget); });
  // The geometry is that of the client area; the frame lies outside it.
  Place(gadget);
  if (gadget->Kind != GadgetKind::Window) {
    widget->lower();
    if (gadget->Kind != GadgetKind::Panel && StandsOnImage(gadget)) KeepTextDarkOnImage(widget);
  }
  widget->show();
  if (gadget->Kind == GadgetKind::Window) {
    // Active as soon as it is shown, also where no window manager makes it so: its tooltips then
    // show without a first click.
    widget->activateWindow();
    new PointerRouter(widget);
  }
  if (gadget->Kind == GadgetKind::TextField) FieldMade(gadget);
}

void MapDestroyed(Gadget* window) {
  FieldsGo(window);
  delete WidgetOf(window);
}

void MapShape(Gadget* gadget, const GadgetRect& was) {
  const bool light = IsLight(gadget);
  if (!light && !(FieldRests(gadget))) {
    Place(gadget);
    return;
  }
  if (!gadget->Shown) return;
  // A move of a few pixels: the places left and taken overlap, and are painted as one.
  const QRect left(was.X, was.Y, was.Width, was.Height), taken(ShapeOf(gadget));
  if (left.intersects(taken)) {
    const QRect both = left.united(taken);
    PanelPaintsAgain(gadget, {both.x(), both.y(), both.width(), both.height()});
  } else {
    PanelPaintsAgain(gadget, was);
    PanelPaintsAgain(gadget, gadget->Shape);
  }
  if (light) TellOfLightGadget(gadget, QAccessible::LocationChanged);
}

void MapShown(Gadget* gadget) {
  if (!IsLight(gadget)) {
    WidgetOf(gadget)->setVisible(gadget->Shown);
    if (FieldRests(gadget)) PanelPaintsAgain(gadget, gadget->Shape);
    return;
  }
  PanelPaintsAgain(gadget, gadget->Shape);
  TellOfLightGadget(gadget, gadget->Shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
}

void MapEnabled(Gadget* gadget) {
  if (IsLight(gadget)) {
    TellOfLightGadget(gadget, QAccessible::StateChanged);
    return;
  }
  WidgetOf(gadget)->setEnabled(gadget->Enabled);
  if (FieldRests(gadget)) PanelPaintsAgain(gadget, gadget->Shape);
}

void MapText(Gadget* gadget) {
  const QString text = Text(gadget->Text);
  QWidget* widget = WidgetOf(gadget);
  switch (gadget->Kind) {
    case GadgetKind::TextField:
      // A resting field's panel paints its text from the tree; it is the widget's when it wakes.
      if (FieldRests(gadget)) PanelPaintsAgain(gadget, gadget->Shape);
      else static_cast<TextField*>(widget)->setText(text);
      break;
    case GadgetKind::Label: static_cast<QLabel*>(widget)->setText(text); break;
    case GadgetKind::Button: static_cast<RadioButton*>(widget)->setText(text); break;
    case GadgetKind::Window: widget->setWindowTitle(text); break;
    case GadgetKind::Panel: break;
  }
}

void MapSelected(Gadget* button) { static_cast<RadioButton*>(WidgetOf(button))->Select(button->Selected); }

void MapTooltip(Gadget* gadget) {
  // A light gadget's tooltip is its panel's to show (ImagePanel::event).
  if (!IsLight(gadget)) WidgetOf(gadget)->setToolTip(Text(gadget->Tooltip));
}

void MapAccessibleName(Gadget* gadget) {
  if (IsLight(gadget)) TellOfLightGadget(gadget, QAccessible::NameChanged);
  else WidgetOf(gadget)->setAccessibleName(Text(gadget->AccessibleName));
}

void MapAccessibleDescription(Gadget* gadget) {
  if (IsLight(gadget)) TellOfLightGadget(gadget, QAccessible::DescriptionChanged);
  else WidgetOf(gadget)->setAccessibleDescription(Text(gadget->AccessibleDescription));
}

void MapImage(Gadget* panel) {
  if (IsLight(panel)) {
    if (panel->Shown) PanelPaintsAgain(panel, panel->Shape);
    return;
  }
  static_cast<ImagePanel*>(WidgetOf(panel))->ImageChanged();
}

void MapRepaint(Gadget* gadget) {
  // Fields rest only with the fast paths, which paint the place with the event's one sync.
  if (FieldRests(gadget)) {
    if (gadget->Shown) PanelPaintsAgain(gadget, gadget->Shape);
    return;
  }
  if (!IsLight(gadget)) {
    WidgetOf(gadget)->repaint();
    return;
  }
  // Its places are marked already; without the fast paths they are painted and flushed at once.
  if (!State->FastPaths && IsSeen(gadget)) SurfaceOf(gadget)->repaint();
}

void MapWindowIcon(Gadget* window, const Pixmap* icon) {
  if (icon == nullptr) {
    WidgetOf(window)->setWindowIcon(QIcon());
    return;
  }
  const QImage image(icon->Bytes.data(), icon->Width, icon->Height, icon->BytesPerRow, QImage::Format_RGBA8888);
  WidgetOf(window)->setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
}

void MapPointer(int shape) {
  if (shape != CrosshairPointer && shape != HandPointer) {
    // Every gadget shows its own pointer again.
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    State->PointerOverridden = false;
    return;
  }
  const QCursor cursor(shape == CrosshairPointer ? Qt::CrossCursor : Qt::PointingHandCursor);
  // One override, changed in place: the toolkit keeps a stack of them.
  if (State->PointerOverridden) QApplication::changeOverrideCursor(cursor);
  else QApplication::setOverrideCursor(cursor);
  State->PointerOverridden = true;
}

void MapFittedFont(Gadget* gadget, std::string_view text, int width) {
  // A field's and a button's margins do not change with their width.
  auto* window = static_cast<MainWindow*>(WidgetOf(WindowOf(gadget)));
  window->FitText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  TextRoom(gadget) - WidgetOf(gadget)->width() + width);
}
