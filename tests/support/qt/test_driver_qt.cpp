// SPDX-License-Identifier: MIT
// The test driver on the Qt backend: input through Qt Test's QWindow-level functions, which go
// through Qt's own input path; probes from the widgets; pictures from the backing store.
#include <QAbstractButton>
#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

#include "gadget.h"
#include "gadget_tree.h"
#include "qt_buttons.h"
#include "test_driver.h"

namespace {

QWidget* Window() { return WidgetOf(ActiveWindow()); }
QWindow* Handle() { return Window()->windowHandle(); }
QPoint At(WindowPoint point) { return {point.X, point.Y}; }

Qt::Key QtKey(Key key) {
  switch (key) {
    case Key::Tab: return Qt::Key_Tab;
    case Key::Left: return Qt::Key_Left;
    case Key::Right: return Qt::Key_Right;
    case Key::Up: return Qt::Key_Up;
    case Key::Down: return Qt::Key_Down;
    case Key::Space: return Qt::Key_Space;
    case Key::A: return Qt::Key_A;
    case Key::F: return Qt::Key_F;
    case Key::Z: return Qt::Key_Z;
    case Key::V: return Qt::Key_V;
    case Key::Digit0: return Qt::Key_0;
    case Key::Digit5: return Qt::Key_5;
    case Key::Digit9: return Qt::Key_9;
    case Key::Backspace: return Qt::Key_Backspace;
    case Key::Control: return Qt::Key_Control;
    case Key::Shift: return Qt::Key_Shift;
  }
  return Qt::Key_unknown;
}

// Control and Shift while held.
bool ControlHeld = false, ShiftHeld = false;

void SendKey(bool press, Key key) {
  if (key == Key::Control) ControlHeld = press;
  if (key == Key::Shift) ShiftHeld = press;
  Qt::KeyboardModifiers modifiers;
  if (ControlHeld) modifiers |= Qt::ControlModifier;
  if (ShiftHeld) modifiers |= Qt::ShiftModifier;
  if (press) QTest::keyPress(Handle(), QtKey(key), modifiers);
  else QTest::keyRelease(Handle(), QtKey(key), modifiers);
  QCoreApplication::processEvents();
}

WindowImage FromImage(const QImage& image) {
  WindowImage picture;
  if (image.isNull()) return picture;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  picture.Width = rgb.width();
  picture.Height = rgb.height();
  picture.Pixels.reserve(static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height));
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) picture.Pixels.push_back(rgb.pixel(x, y));
  return picture;
}

}  // namespace

// Qt Test's pointer belongs to no window until a test moves it over one.
void ParkPointer() {}

void PressAt(WindowPoint point, int button) {
  QTest::mousePress(Handle(), QtButton(button), Qt::NoModifier, At(point));
}

void ReleaseAt(WindowPoint point, int button) {
  QTest::mouseRelease(Handle(), QtButton(button), Qt::NoModifier, At(point));
}

void MoveTo(WindowPoint point) { QTest::mouseMove(Handle(), At(point)); }

// Qt tells of a leave with the move that makes it.
void AwaitLeave() {}

void ClickAt(WindowPoint point) { QTest::mouseClick(Handle(), Qt::LeftButton, Qt::NoModifier, At(point)); }

void PressKey(Key key) { SendKey(true, key); }
void ReleaseKey(Key key) { SendKey(false, key); }

void TypeText(std::string_view text) {
  // The window's own focus gadget: where a window manager has not made the window active, the
  // application has none.
  QWidget* focus = Window()->focusWidget();
  QTest::keyClicks(focus != nullptr ? focus : Window(),
                   QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void SetClipboardText(std::string_view text) {
  QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool CloseBox() { return Window()->close(); }

bool Checked(const Gadget* button) {
  const auto* radio = qobject_cast<const QAbstractButton*>(WidgetOf(button));
  return radio != nullptr && radio->isChecked();
}

int Pointer() {
  const QCursor* cursor = QApplication::overrideCursor();
  if (cursor == nullptr) return DefaultPointer;
  return cursor->shape() == Qt::CrossCursor          ? CrosshairPointer
         : cursor->shape() == Qt::PointingHandCursor ? HandPointer
                                                     : -1;
}

std::string Tooltip(const Gadget* gadget) {
  // A light gadget's tooltip is shown by its panel, from the tree.
  if (IsLight(gadget)) return gadget->Tooltip;
  return WidgetOf(gadget)->toolTip().toStdString();
}

std::vector<Gadget*> Children(const Gadget* gadget) {
  std::vector<Gadget*> children;
  if (IsLight(gadget)) return children;  // it holds no gadgets
  const QObjectList& objects = WidgetOf(gadget)->children();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    if (auto* widget = qobject_cast<QWidget*>(*it)) children.push_back(GadgetOf(widget));
  for (const auto& child : gadget->Children)
    if (IsLight(child.get())) children.push_back(child.get());
  return children;
}

std::string Kind(const Gadget* gadget) {
  if (IsLight(gadget)) return "panel";
  const QWidget* widget = WidgetOf(gadget);
  if (widget->isWindow()) return "window";
  if (qobject_cast<const QRadioButton*>(widget)) return "button";
  if (qobject_cast<const QLabel*>(widget)) return "label";
  if (qobject_cast<const QLineEdit*>(widget)) return "field";
  return "panel";
}

bool ShowsTextAsIs(const Gadget* label) {
  const auto* text = qobject_cast<const QLabel*>(WidgetOf(label));
  return text != nullptr && text->textFormat() == Qt::PlainText;
}

const Gadget* Focused() {
  const QWidget* focus = Window()->focusWidget();
  return focus != nullptr ? GadgetOf(focus) : nullptr;
}

bool PopupOpen() { return QApplication::activePopupWidget() != nullptr; }

WindowFrame Frame(const Gadget* window) {
  const QWidget* widget = WidgetOf(window);
  const Qt::WindowFlags flags = widget->windowFlags();
  WindowFrame frame;
  frame.TitleBar = (flags & Qt::WindowTitleHint) != 0;
  frame.WindowMenu = (flags & Qt::WindowSystemMenuHint) != 0;
  frame.CloseBox = (flags & Qt::WindowCloseButtonHint) != 0;
  frame.MinimiseBox = (flags & Qt::WindowMinimizeButtonHint) != 0;
  frame.MaximiseBox = (flags & Qt::WindowMaximizeButtonHint) != 0;
  frame.FixedSize = widget->minimumSize() == widget->size() && widget->maximumSize() == widget->size();
  frame.Visible = widget->isVisible();
  return frame;
}

bool WindowExposed() { return QTest::qWaitForWindowExposed(Handle()); }

bool UnderWine() { return false; }

std::uint32_t ButtonFaceColour() { return Window()->palette().color(QPalette::Button).rgb(); }

// The window's pixels as the X server holds them, in device pixels. The toolkit moves an opaque
// gadget by copying its pixels within the server's copy of the window, not within its own image,
// so on X11 only the server says what the window really shows. The request goes over the
// toolkit's own connection, after everything the toolkit has sent.
namespace {

WindowImage FromServer(xcb_connection_t* connection, xcb_window_t window) {
  WindowImage picture;
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
  if (geometry == nullptr) return picture;
  const std::uint16_t width = geometry->width, height = geometry->height;
  std::free(geometry);
  xcb_get_image_reply_t* image = xcb_get_image_reply(
      connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u), nullptr);
  if (image == nullptr) return picture;
  // A screen of depth 24 sends four bytes a pixel, blue first.
  if (xcb_get_image_data_length(image) == width * height * 4) {
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
    picture.Width = width;
    picture.Height = height;
    picture.Pixels.assign(pixels, pixels + std::size_t{width} * height);
    for (std::uint32_t& pixel : picture.Pixels) pixel |= 0xFF000000u;
  }
  std::free(image);
  return picture;
}

}  // namespace

// What the window really shows, in device pixels: on X11 what the server holds, elsewhere the
// window's backing store. On a real X server the window is painted only once the server has
// shown it.
WindowImage Screen() {
  if (!QTest::qWaitForWindowExposed(Handle())) return {};
  // (The offscreen platform answers for X11 too, without a connection.)
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
      QGuiApplication::platformName() == "xcb" && x11 != nullptr && x11->connection() != nullptr)
    return FromServer(x11->connection(), static_cast<xcb_window_t>(Window()->winId()));
  QBackingStore* store = Window()->backingStore();
  QPaintDevice* device = store != nullptr && store->size().isValid() ? store->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return {};
  return FromImage(*static_cast<QImage*>(device));
}

// A grab repaints the whole window into a picture of its own, so it never shows a stale patch.
WindowImage Picture() { return FromImage(Window()->grab().toImage()); }

void RepaintEverything() {
  // Every widget marked, so that none is left out as one the toolkit takes for unchanged.
  for (QWidget* widget : Window()->findChildren<QWidget*>()) widget->update();
  Window()->repaint();
}
