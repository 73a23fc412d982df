// SPDX-License-Identifier: MIT
// The backend on Qt 6 Widgets, for Linux (X11 and Wayland). What it does for each operation of
// toolkit.h:
//
//   StartToolkit           the QApplication, with the environment of toolkit_start.cpp, Qt's own
//                          translation, left to right in every language, no event compression
//   event queue            gui/event_queue (shared); WaitEvent is QCoreApplication::processEvents;
//                          the handler's changes are flushed once per handled event
//                          (ShowHandledEvent)
//   CreateMainWindow       MainWindow, a fixed-size QWidget whose close box posts WindowClose
//   CreatePanel            ImagePanel: paints its composed picture in paintEvent, or the finer
//                          pictures by QPainter on finer screens; a ring's repaint may go straight
//                          into the backing store (PaintIntoStore, X11 and offscreen only)
//   CreateLabel/Button     QLabel and RadioButton (QRadioButton), fitted to their texts
//   CreateTextField        TextField (QLineEdit with a one-pixel frame); a hidden field keeps its
//                          text aside
//   pointer routing        gui/pointer_routing (shared) fed by PointerRouter, an event filter on
//                          the application, with the hit test on the widget tree
//   SetPointer             QGuiApplication::setOverrideCursor
//   stacking               each child lowered as it is made, so the first made lies on top
//   accessibility          Qt's own interfaces, with CreationOrderAccessible for the window and the
//                          panels (reading order, roles)
//   for tests              gui/testing/qt_testing.cpp: read-back from the widgets
#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "creation_order_accessible.h"
#include "fast_paths.h"
#include "image_panel.h"
#include "main_window.h"
#include "pixmap.h"
#include "pointer_router.h"
#include "radio_button.h"
#include "text_field.h"
#include "text_fit.h"
#include "toolkit.h"
#include "toolkit_start.h"
#include "toolkit_state.h"

namespace {

// The backend's one state, made when the toolkit starts.
std::unique_ptr<ToolkitState> State;

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Qt prints warnings of its own; the program prints nothing. A fatal failure of the platform
// (no display to connect to) is still said, as the process then ends with an error.
void Silence(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The gadget for a widget about to be made, so that the widget can be handed it.
std::unique_ptr<Gadget> NewGadget() { return std::make_unique<Gadget>(); }

Gadget* Adopt(QWidget* widget, std::unique_ptr<Gadget> gadget) {
  gadget->Widget = widget;
  QObject::connect(widget, &QObject::destroyed, [widget] { State->Gadgets.Forget(widget); });
  return State->Gadgets.Add(widget, std::move(gadget));
}

// A child gadget: placed in its parent, below every earlier sibling, and shown.
Gadget* AdoptChild(QWidget* widget, std::unique_ptr<Gadget> gadget, int x, int y, int width, int height) {
  widget->setGeometry(x, y, width, height);
  widget->lower();
  widget->show();
  return Adopt(widget, std::move(gadget));
}

void Post(const Event& event) { State->Events.Post(event); }

// How many pixels wide a text may be and still show whole in the widget.
int TextRoom(const QWidget* widget) {
  if (const auto* field = dynamic_cast<const TextField*>(widget)) return field->TextRoom();
  if (const auto* button = dynamic_cast<const RadioButton*>(widget)) return button->TextRoom();
  return widget->width();
}

// The same at another width: a field's and a button's margins do not change with it.
void FitInWindow(QWidget* widget, const QString& text, int width) {
  if (auto* window = dynamic_cast<MainWindow*>(widget->window()))
    window->FitText(text, TextRoom(widget) - widget->width() + width);
}

// A label's or a button's own text.
void FitFixedText(QWidget* widget, const QString& text) {
  if (TextSetsABound(widget->x(), widget->width(), widget->parentWidget()->width()))
    FitInWindow(widget, text, widget->width());
}

// Labels and buttons that stand on a panel's image (the mode buttons on the light wheel) keep
// dark text, also in a dark desktop theme, whose light text could hardly be read there.
void KeepTextDarkOnImages(QWidget* widget) {
  for (const QWidget* beneath = widget->parentWidget(); beneath != nullptr; beneath = beneath->parentWidget()) {
    const auto* panel = dynamic_cast<const ImagePanel*>(beneath);
    if (panel == nullptr || !panel->ShowsImage()) continue;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    widget->setPalette(palette);
    return;
  }
}

// What assistive technology is told a window and a panel are: the toolkit's plain widgets would
// be a filler, not a frame or a group, and would give their children in stacking order.
QAccessibleInterface* AccessibleRole(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (dynamic_cast<MainWindow*>(widget) != nullptr) return new CreationOrderAccessible(widget, QAccessible::Window);
  if (const auto* panel = dynamic_cast<ImagePanel*>(widget))
    return new CreationOrderAccessible(widget, panel->ReportsMouse() ? QAccessible::Client : QAccessible::Grouping);
  return nullptr;
}

// Sets a widget's accessible description; each change is told to assistive technology, so an
// unchanged one is not set again.
void Describe(QWidget* widget, const QString& description) {
  if (widget->accessibleDescription() != description) widget->setAccessibleDescription(description);
}

}  // namespace

Gadget* GadgetOf(const QWidget* widget) { return State->Gadgets.Find(widget); }

ToolkitState& TheToolkitState() { return *State; }

void StartToolkit() {
  if (QApplication::instance() != nullptr) return;
  State = std::make_unique<ToolkitState>();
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

// Each handled event is shown with one flush. "Repaint at once" asks that a gadget's new picture
// be in place before the handler goes on, so that nothing later (the next move above all) finds
// it stale; it does not ask for one trip to the display server per gadget. So a repaint during the
// handler puts the pixels into the window's backing store at once (ImagePanel::PaintIntoStore),
// and when the handler is done with the event, before the toolkit waits or reads the next input,
// one sync of the toolkit paints whatever else the event changed (the fields' texts, the old
// places) and flushes all of it to the screen together. Where a compositor keeps the window's
// pixels, as on Windows, the same holds by itself.
void ShowHandledEvent() {
  if (!State->FastPaths || State->LastWindow == nullptr) return;
  QCoreApplication::sendPostedEvents(State->LastWindow->Widget, QEvent::UpdateRequest);
}

void SetEventHandler(EventHandler handler) {
  if (handler)
    handler = [inner = std::move(handler)](const Event& event) {
      inner(event);
      ShowHandledEvent();
    };
  State->Events.SetHandler(std::move(handler));
}

void WaitEvent() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

Gadget* CreateMainWindow(std::string_view title, int x, int y, int width, int height, Gadget*, int) {
  auto made = NewGadget();
  auto* window = new MainWindow(width, height, [gadget = made.get()] { Post({WindowClose, gadget, 0, 0, 0}); });
  window->setWindowTitle(Text(title));
  Gadget* gadget = Adopt(window, std::move(made));
  // The geometry is that of the client area; the frame lies outside it.
  window->setGeometry(x, y, width, height);
  window->show();
  // Active as soon as it is shown, also where no window manager makes it so: its tooltips then
  // show without a first click.
  window->activateWindow();
  State->Router = new PointerRouter(window, State->Events);
  State->LastWindow = gadget;
  return gadget;
}

Gadget* ActiveWindow() { return State->LastWindow; }

void DestroyMainWindow(Gadget* window) {
  State->Router = nullptr;
  State->Finer.Forget();
  if (State->LastWindow == window) State->LastWindow = nullptr;
  delete window->Widget;
}

Gadget* CreatePanel(int x, int y, int width, int height, Gadget* parent, int style, std::string_view) {
  auto made = NewGadget();
  auto* panel = new ImagePanel(parent->Widget, (style & StyleReportsMouse) != 0, made.get(), State->Finer);
  if (panel->ReportsMouse() && State->Router != nullptr) State->Router->Watch(panel);
  return AdoptChild(panel, std::move(made), x, y, width, height);
}

Gadget* CreateLabel(std::string_view text, int x, int y, int width, int height, Gadget* parent, int) {
  auto* label = new QLabel(Text(text), parent->Widget);
  label->setTextFormat(Qt::PlainText);
  Gadget* gadget = AdoptChild(label, NewGadget(), x, y, width, height);
  FitFixedText(label, label->text());
  KeepTextDarkOnImages(label);
  return gadget;
}

Gadget* CreateButton(std::string_view text, int x, int y, int width, int height, Gadget* parent, int) {
  // Every selection by the user, by mouse, keyboard or the accessibility interface, is one action,
  // also on the selected button; selecting from the program is none.
  auto made = NewGadget();
  auto* button = new RadioButton(Text(text), parent->Widget, [gadget = made.get()] {
    Post({GadgetAction, gadget, 0, 0, 0});
  });
  Gadget* gadget = AdoptChild(button, std::move(made), x, y, width, height);
  FitFixedText(button, button->text());
  KeepTextDarkOnImages(button);
  return gadget;
}

Gadget* CreateTextField(int x, int y, int width, int height, Gadget* parent, int) {
  auto* field = new TextField(parent->Widget);
  Gadget* gadget = AdoptChild(field, NewGadget(), x, y, width, height);
  // Edits by the user only: setting the text from the program emits no textEdited.
  QObject::connect(field, &QLineEdit::textEdited, [gadget] { Post({GadgetAction, gadget, 0, 0, 0}); });
  return gadget;
}

void SelectButton(Gadget* button, int state) {
  if (auto* radio = dynamic_cast<RadioButton*>(button->Widget)) radio->Select(state != 0);
}

void FitText(Gadget* gadget, std::string_view text, int width) { FitInWindow(gadget->Widget, Text(text), width); }

void SetTooltip(Gadget* gadget, std::string_view text) { gadget->Widget->setToolTip(Text(text)); }

void SetPanelImage(Gadget* panel, const Pixmap* image, int) {
  if (auto* imagePanel = dynamic_cast<ImagePanel*>(panel->Widget)) imagePanel->SetImage(image);
}

void SetFinerPicture(const Pixmap* image, PictureLoader load, int scale) {
  State->Finer.Pair(image, std::move(load), scale);
}

void SetWindowIcon(Gadget* window, const Pixmap* icon) {
  if (icon == nullptr) {
    window->Widget->setWindowIcon(QIcon());
    return;
  }
  const QImage image(icon->Bytes.data(), icon->Width, icon->Height, icon->BytesPerRow, QImage::Format_RGBA8888);
  window->Widget->setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
}

void ShowGadget(Gadget* gadget) {
  if (gadget->HiddenDescription) {
    Describe(gadget->Widget, *std::exchange(gadget->HiddenDescription, std::nullopt));
  }
  gadget->Widget->show();
}
void HideGadget(Gadget* gadget) { gadget->Widget->hide(); }
void EnableGadget(Gadget* gadget) { gadget->Widget->setEnabled(true); }
void DisableGadget(Gadget* gadget) { gadget->Widget->setEnabled(false); }

void SetGadgetShape(Gadget* gadget, int x, int y, int width, int height) {
  gadget->Widget->setGeometry(x, y, width, height);
}

void RepaintGadget(Gadget* gadget) {
  if (auto* panel = dynamic_cast<ImagePanel*>(gadget->Widget);
      State->FastPaths && panel != nullptr && panel->PaintIntoStore())
    return;
  gadget->Widget->repaint();
}

void SetGadgetText(Gadget* gadget, std::string_view text) {
  const QString value = Text(text);
  if (auto* field = dynamic_cast<TextField*>(gadget->Widget)) field->SetText(value);
  else if (auto* label = qobject_cast<QLabel*>(gadget->Widget)) label->setText(value);
  else if (auto* button = qobject_cast<QAbstractButton*>(gadget->Widget)) button->setText(value);
  else gadget->Widget->setWindowTitle(value);
}

void SetAccessibleName(Gadget* gadget, std::string_view name) { gadget->Widget->setAccessibleName(Text(name)); }

void SetAccessibleDescription(Gadget* gadget, std::string_view description) {
  // Placing a marker sets the description each time, and most placements leave it as it was; a
  // hidden gadget keeps it aside until shown.
  QString value = Text(description);
  if (gadget->Widget->isHidden()) {
    gadget->HiddenDescription = std::move(value);
    return;
  }
  Describe(gadget->Widget, value);
}

void SetPointer(int shape) {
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
