// SPDX-License-Identifier: MIT
#include <QAbstractEventDispatcher>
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
#include <unordered_map>

#include "display_detail.h"
#include "event_queue.h"
#include "gadget.h"
#include "image_panel.h"
#include "main_window.h"
#include "pixmap.h"
#include "platform_choice.h"
#include "pointer_router.h"
#include "radio_button.h"
#include "toolkit.h"
#include "toolkit_start.h"

namespace {

std::unordered_map<const QWidget*, std::unique_ptr<Gadget>> Gadgets;
PointerRouter* Router = nullptr;
Gadget* LastWindow = nullptr;
bool PointerOverridden = false;

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Qt prints warnings of its own; the program prints nothing. A fatal failure of the platform
// (no display to connect to) is still said, as the process then ends with an error.
void Silence(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

Gadget* Adopt(QWidget* widget, GadgetKind kind, int style) {
  auto& slot = Gadgets[widget];
  slot = std::make_unique<Gadget>(Gadget{kind, style, widget});
  QObject::connect(widget, &QObject::destroyed, [widget] { Gadgets.erase(widget); });
  return slot.get();
}

// A child gadget: placed in its parent, below every earlier sibling, and shown.
Gadget* AdoptChild(QWidget* widget, GadgetKind kind, int style, int x, int y, int width, int height) {
  widget->setGeometry(x, y, width, height);
  widget->lower();
  widget->show();
  return Adopt(widget, kind, style);
}

}  // namespace

Gadget* GadgetOf(const QWidget* widget) {
  const auto found = Gadgets.find(widget);
  return found != Gadgets.end() ? found->second.get() : nullptr;
}

QWidget* WidgetOf(const Gadget* gadget) { return gadget != nullptr ? gadget->Widget : nullptr; }

void StartToolkit() {
  if (QApplication::instance() != nullptr) return;
  ExitWithoutPlatform(std::getenv("QT_QPA_PLATFORM"));
  // A raster-only program needs no OpenGL; probing for it costs time and prints on some systems.
  if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
  // X11 first where there is one, else Wayland; a platform the user names stands.
  const std::string platform =
      ChosenPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  if (!platform.empty()) qputenv("QT_QPA_PLATFORM", platform.c_str());
  // On X11, a shared-memory backing store makes every repaint that touches the area of the last
  // one wait for a round trip to the server, as a moving ring's repaints do; for a window this
  // small, sending the pixels with the request costs less. The pixels are the same either way.
  if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  static int argc = 1;
  static char name[] = "zirkelton";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  qInstallMessageHandler(Silence);
  InstallQtTranslation();
  QGuiApplication::setDesktopFileName("org.zirkelton.Zirkelton");
  // Every queued move is handled; the setting only holds once the application exists.
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
}

void WaitEvent() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

void ProcessPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

Gadget* CreateWindow(std::string_view title, int x, int y, int width, int height, Gadget*, int style) {
  auto* window = new MainWindow(width, height);
  window->setWindowTitle(Text(title));
  Gadget* gadget = Adopt(window, GadgetKind::Window, style);
  // The geometry is that of the client area; the frame lies outside it.
  window->setGeometry(x, y, width, height);
  window->show();
  Router = new PointerRouter(window);
  LastWindow = gadget;
  return gadget;
}

Gadget* ActiveWindow() { return LastWindow; }

void DestroyWindow(Gadget* window) {
  Router = nullptr;
  ForgetDetails();
  if (LastWindow == window) LastWindow = nullptr;
  delete window->Widget;
}

Gadget* CreatePanel(int x, int y, int width, int height, Gadget* parent, int style, std::string_view) {
  auto* panel = new ImagePanel(parent->Widget, (style & 2) != 0);
  if (panel->ReportsMouse() && Router != nullptr) Router->Watch(panel);
  return AdoptChild(panel, GadgetKind::Panel, style, x, y, width, height);
}

Gadget* CreateLabel(std::string_view text, int x, int y, int width, int height, Gadget* parent, int style) {
  auto* label = new QLabel(Text(text), parent->Widget);
  label->setTextFormat(Qt::PlainText);
  return AdoptChild(label, GadgetKind::Label, style, x, y, width, height);
}

Gadget* CreateButton(std::string_view text, int x, int y, int width, int height, Gadget* parent, int style) {
  // Every selection by the user, by mouse, keyboard or the accessibility interface, is one action,
  // also on the selected button; selecting from the program is none.
  auto* button = new RadioButton(Text(text), parent->Widget);
  Gadget* gadget = AdoptChild(button, GadgetKind::Button, style, x, y, width, height);
  button->OnAction = [gadget] { PostEvent({GadgetAction, gadget, 0, 0, 0}); };
  return gadget;
}

Gadget* CreateTextField(int x, int y, int width, int height, Gadget* parent, int style) {
  auto* field = new QLineEdit(parent->Widget);
  Gadget* gadget = AdoptChild(field, GadgetKind::TextField, style, x, y, width, height);
  // Edits by the user only: setting the text from the program emits no textEdited.
  QObject::connect(field, &QLineEdit::textEdited, [gadget] { PostEvent({GadgetAction, gadget, 0, 0, 0}); });
  return gadget;
}

void SelectButton(Gadget* button, int state) {
  if (auto* radio = dynamic_cast<RadioButton*>(button->Widget)) radio->Select(state != 0);
}

void SetTooltip(Gadget* gadget, std::string_view text) { gadget->Widget->setToolTip(Text(text)); }

void SetPanelImage(Gadget* panel, const Pixmap* image, int) {
  if (auto* imagePanel = dynamic_cast<ImagePanel*>(panel->Widget)) imagePanel->SetImage(image);
}

void SetImageDetail(const Pixmap* image, std::string_view url, int scale) { PairDetail(image, std::string(url), scale); }

void SetWindowIcon(Gadget* window, const Pixmap* icon) {
  if (icon == nullptr) {
    window->Widget->setWindowIcon(QIcon());
    return;
  }
  const QImage image(icon->Bytes.data(), icon->Width, icon->Height, icon->BytesPerRow, QImage::Format_RGBA8888);
  window->Widget->setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
}

void ShowGadget(Gadget* gadget) { gadget->Widget->show(); }
void HideGadget(Gadget* gadget) { gadget->Widget->hide(); }
void EnableGadget(Gadget* gadget) { gadget->Widget->setEnabled(true); }
void DisableGadget(Gadget* gadget) { gadget->Widget->setEnabled(false); }

void SetGadgetShape(Gadget* gadget, int x, int y, int width, int height) {
  gadget->Widget->setGeometry(x, y, width, height);
}

void RepaintGadget(Gadget* gadget) { gadget->Widget->repaint(); }

void SetGadgetText(Gadget* gadget, std::string_view text) {
  const QString value = Text(text);
  if (auto* field = qobject_cast<QLineEdit*>(gadget->Widget)) field->setText(value);
  else if (auto* label = qobject_cast<QLabel*>(gadget->Widget)) label->setText(value);
  else if (auto* button = qobject_cast<QAbstractButton*>(gadget->Widget)) button->setText(value);
  else gadget->Widget->setWindowTitle(value);
}

void SetAccessibleName(Gadget* gadget, std::string_view name) { gadget->Widget->setAccessibleName(Text(name)); }

void SetAccessibleDescription(Gadget* gadget, std::string_view description) {
  // Placing a marker sets it each time; most placements leave it as it was.
  const QString value = Text(description);
  if (gadget->Widget->accessibleDescription() != value) gadget->Widget->setAccessibleDescription(value);
}

GadgetRect GadgetShape(const Gadget* gadget) {
  const QRect shape = gadget->Widget->geometry();
  return {shape.x(), shape.y(), shape.width(), shape.height()};
}

bool GadgetShown(const Gadget* gadget) { return !gadget->Widget->isHidden(); }
bool GadgetEnabled(const Gadget* gadget) { return gadget->Widget->isEnabled(); }
Gadget* GadgetParent(const Gadget* gadget) { return GadgetOf(gadget->Widget->parentWidget()); }

std::string GadgetText(const Gadget* gadget) {
  QString text;
  if (auto* field = qobject_cast<QLineEdit*>(gadget->Widget)) text = field->text();
  else if (auto* label = qobject_cast<QLabel*>(gadget->Widget)) text = label->text();
  else if (auto* button = qobject_cast<QAbstractButton*>(gadget->Widget)) text = button->text();
  else text = gadget->Widget->windowTitle();
  return text.toStdString();
}

void SetPointer(int shape) {
  if (shape != CrosshairPointer && shape != HandPointer) {
    // Every gadget shows its own pointer again.
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    PointerOverridden = false;
    return;
  }
  const QCursor cursor(shape == CrosshairPointer ? Qt::CrossCursor : Qt::PointingHandCursor);
  // One override, changed in place: the toolkit keeps a stack of them.
  if (PointerOverridden) QApplication::changeOverrideCursor(cursor);
  else QApplication::setOverrideCursor(cursor);
  PointerOverridden = true;
}
