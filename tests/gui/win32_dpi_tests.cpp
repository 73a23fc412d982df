// SPDX-License-Identifier: MIT
// The Win32 backend when its window comes onto a screen of more dots an inch (WM_DPICHANGED, as
// Windows sends it to a per-monitor aware program): the gadgets keep their shapes in pixels, the
// native windows take dpi / 96 device pixels a pixel, pointer positions come back in pixels, the
// font is the message font of that screen, fitted again, and the wheel shows its finer picture.
// The ring has no window of its own: the wheel paints it at the device pixels of its place.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compositing.h"
#include "device_pixels.h"
#include "embedded_images.h"
#include "gadget.h"
#include "panel_composition.h"
#include "panel_painting.h"
#include "pixmap.h"
#include "png_loader.h"
#include "resource_store.h"
#include "resting_fields.h"
#include "toolkit_testing.h"

namespace {

class Win32Dpi : public testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    // As the program's manifest asks.
    SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    RegisterEmbeddedImages(ProcessResources());
    RegisterFinerPictures(ProcessResources());
    StartToolkit();
  }

  void SetUp() override {
    Wheel = LoadPngImage("incbin::_bin/Munsell.png");
    Finer = LoadPngImage("incbin::_bin/Munsell@2x.png");
    ASSERT_NE(Wheel, nullptr);
    ASSERT_NE(Finer, nullptr);
    SetFinerPicture(
        Wheel.get(), [] { return LoadPngImage("incbin::_bin/Munsell@2x.png"); }, 2);
    SetEventHandler([this](const Event& event) { Seen.push_back(event); });
    Window = CreateMainWindow("Zirkelton", 100, 100, 300, 200, nullptr, StyleFixedWindow);
    ASSERT_EQ(Window->Native.Dpi, StandardDpi) << "the tests' prefix is at 96 dpi";
    WheelPanel = CreatePanel(0, 0, 200, 200, Window, StyleReportsMouse, "");
    SetPanelImage(WheelPanel, Wheel.get(), 0);
    Label = CreateLabel("Farbharmonie:", 205, 72, 80, 16, Window, StylePlain);
    Group = CreatePanel(210, 88, 80, 112, Window, StylePlain, "");
    Button = CreateButton("Komplement.", 0, 16, 80, 16, Group, StyleRadioButton);
    Ring = CreatePanel(187, 97, 10, 10, WheelPanel, StyleReportsMouse, "");
    FontAt96 = FontPixels();
  }

  void TearDown() override {
    SetEventHandler(nullptr);
    DestroyMainWindow(Window);
    ProcessPendingEvents();
  }

  // Tells the window, as the system does, that it is on a screen of `dpi`, suggesting the frame
  // around a client area at (100, 100) pixels of it.
  void MoveToDpi(int dpi) {
    RECT suggested{ToDevice(100, dpi), ToDevice(100, dpi), ToDevice(400, dpi), ToDevice(300, dpi)};
    AdjustWindowRectExForDpi(&suggested, static_cast<DWORD>(GetWindowLongPtrW(Window->Native.Hwnd, GWL_STYLE)), FALSE,
                             0, static_cast<UINT>(dpi));
    SendMessageW(Window->Native.Hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    ProcessPendingEvents();
  }

  int FontPixels() const {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Label->Native.Hwnd, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
  }

  int TextWidth(const Gadget* gadget, const wchar_t* text) const {
    HDC dc = GetDC(gadget->Native.Hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(gadget->Native.Hwnd, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &extent);
    SelectObject(dc, old);
    ReleaseDC(gadget->Native.Hwnd, dc);
    return static_cast<int>(extent.cx);
  }

  // What the panel paints, in device pixels, as 0xAARRGGBB: afresh (WM_PRINTCLIENT), or as its
  // window shows it now, with only what was invalid painted again.
  static std::vector<std::uint32_t> Painted(const Gadget* panel, int& width, int& height, bool afresh = true) {
    RECT client{};
    GetClientRect(panel->Native.Hwnd, &client);
    width = client.right;
    height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    if (afresh) {
      SendMessageW(panel->Native.Hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    } else {
      HDC shown = GetDC(panel->Native.Hwnd);
      BitBlt(dc, 0, 0, width, height, shown, 0, 0, SRCCOPY);
      ReleaseDC(panel->Native.Hwnd, shown);
    }
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> painted(pixels, pixels + static_cast<std::size_t>(width * height));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    for (std::uint32_t& pixel : painted) pixel |= 0xFF000000u;
    return painted;
  }

  // The device pixels of the wheel's picture that a ring at `place` pixels covers, as the edges
  // of gadgets in the window are scaled.
  static RECT DevicePixelsAt(const GadgetRect& place, int dpi) {
    return {ToDevice(place.X, dpi), ToDevice(place.Y, dpi), ToDevice(place.X + place.Width, dpi),
            ToDevice(place.Y + place.Height, dpi)};
  }

  std::unique_ptr<Pixmap> Wheel, Finer;
  Gadget* Window = nullptr;
  Gadget* WheelPanel = nullptr;
  Gadget* Label = nullptr;
  Gadget* Group = nullptr;
  Gadget* Button = nullptr;
  Gadget* Ring = nullptr;
  int FontAt96 = 0;
  std::vector<Event> Seen;
};

TEST_P(Win32Dpi, ShapesStayInPixelsAndTheNativeWindowsScale) {
  const int dpi = GetParam();
  MoveToDpi(dpi);
  EXPECT_EQ(Window->Native.Dpi, dpi);
  // The window's own place is left to the end-to-end tests at real dots an inch: here Wine keeps
  // the frame at the system's metrics, since the window does not really change screens.

  struct Shape {
    const Gadget* Gadget;
    GadgetRect Pixels;
    GadgetRect InWindow;
  };
  const Shape shapes[] = {
      {WheelPanel, {0, 0, 200, 200}, {0, 0, 200, 200}},
      {Label, {205, 72, 80, 16}, {205, 72, 80, 16}},
      {Group, {210, 88, 80, 112}, {210, 88, 80, 112}},
      {Button, {0, 16, 80, 16}, {210, 104, 80, 16}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(GadgetText(s.Gadget) + " at " + std::to_string(s.Pixels.X) + "," + std::to_string(s.Pixels.Y));
    EXPECT_EQ(GadgetShape(s.Gadget), s.Pixels);
    // Each edge at the device pixel of its place in the window.
    RECT native{};
    GetWindowRect(s.Gadget->Native.Hwnd, &native);
    MapWindowPoints(HWND_DESKTOP, Window->Native.Hwnd, reinterpret_cast<POINT*>(&native), 2);
    EXPECT_EQ(native.left, ToDevice(s.InWindow.X, dpi));
    EXPECT_EQ(native.top, ToDevice(s.InWindow.Y, dpi));
    EXPECT_EQ(native.right, ToDevice(s.InWindow.X + s.InWindow.Width, dpi));
    EXPECT_EQ(native.bottom, ToDevice(s.InWindow.Y + s.InWindow.Height, dpi));
  }
  EXPECT_EQ(GadgetShape(Ring), (GadgetRect{187, 97, 10, 10}));
  EXPECT_EQ(Ring->Native.Hwnd, nullptr) << "the wheel paints the ring";

  // Moved while hidden, a gadget shows at its new place.
  HideGadget(Label);
  SetGadgetShape(Label, 150, 40, 80, 16);
  ShowGadget(Label);
  RECT native{};
  GetWindowRect(Label->Native.Hwnd, &native);
  MapWindowPoints(HWND_DESKTOP, Window->Native.Hwnd, reinterpret_cast<POINT*>(&native), 2);
  EXPECT_EQ(native.left, ToDevice(150, dpi));
  EXPECT_EQ(native.top, ToDevice(40, dpi));
  EXPECT_EQ(native.right, ToDevice(230, dpi));
  EXPECT_EQ(native.bottom, ToDevice(56, dpi));
}

// The ring in one colour, so that where the wheel paints it shows: at its place, also once moved
// on the new screen, and the place it left shows the wheel again, with nothing stale on the
// screen. The moves are painted as the message loop paints what is invalid. Only the box around
// the places is read: here Wine keeps the window's frame as it was, which cuts off the wheel's
// bottom at 200 %.
TEST_P(Win32Dpi, TheWheelPaintsTheRingWhereItsPixelsSay) {
  const int dpi = GetParam();
  Pixmap solid(10, 10);
  for (std::size_t i = 0; i < solid.Bytes.size(); i += 4) {
    solid.Bytes[i] = 0x20;
    solid.Bytes[i + 1] = 0x40;
    solid.Bytes[i + 2] = 0x60;
    solid.Bytes[i + 3] = 0xFF;
  }
  SetPanelImage(Ring, &solid, 0);
  MoveToDpi(dpi);
  const std::uint32_t ringColour = 0xFF204060u;
  const GadgetRect places[] = {{187, 97, 10, 10}, {150, 40, 10, 10}, {154, 44, 10, 10}, {20, 100, 10, 10}};
  RECT read{};
  for (const GadgetRect& place : places) {
    const RECT device = DevicePixelsAt(place, dpi);
    UnionRect(&read, &read, &device);
  }
  GadgetRect left{};
  for (const GadgetRect& place : places) {
    SCOPED_TRACE(std::to_string(place.X) + "," + std::to_string(place.Y));
    if (place != GadgetShape(Ring)) SetGadgetShape(Ring, place.X, place.Y, place.Width, place.Height);
    RepaintGadget(Ring);
    ProcessPendingEvents();
    int width = 0, height = 0;
    const std::vector<std::uint32_t> shown = Painted(WheelPanel, width, height, false);
    const std::vector<std::uint32_t> fresh = Painted(WheelPanel, width, height);
    const RECT ring = DevicePixelsAt(place, dpi), before = DevicePixelsAt(left, dpi);
    for (LONG j = read.top; j < read.bottom; ++j)
      for (LONG i = read.left; i < read.right; ++i)
        ASSERT_EQ(shown[static_cast<std::size_t>(j * width + i)], fresh[static_cast<std::size_t>(j * width + i)])
            << "the screen differs from a fresh paint at " << i << "," << j;
    const PixelRows wheel = ComposedPictureAt(WheelPanel, ButtonFace(), dpi);
    for (int j = 0; j < height; ++j)
      for (int i = 0; i < width; ++i) {
        const POINT at{i, j};
        const std::uint32_t pixel = shown[static_cast<std::size_t>(j * width + i)];
        if (PtInRect(&ring, at)) {
          ASSERT_EQ(pixel, ringColour) << i << "," << j;
        } else if (PtInRect(&before, at)) {
          ASSERT_EQ(pixel, wheel.Row(j)[i] | 0xFF000000u) << i << "," << j << ": the place left";
        }
      }
    left = place;
  }
  SetPanelImage(Ring, nullptr, 0);
}

TEST_P(Win32Dpi, PointerPositionsComeBackFlooredToPixels) {
  const int dpi = GetParam();
  MoveToDpi(dpi);
  struct Case {
    int DeviceX, DeviceY;
    const Gadget* Source;
    int X, Y;
  };
  // The last device pixel of the wheel's (150, 120), and the ring's first and last device pixel.
  // The ring has no window: the system gives all of them to the wheel's, and the routing finds
  // the ring on the tree.
  const int lastX = ToDevice(151, dpi) - 1, lastY = ToDevice(121, dpi) - 1;
  const Case cases[] = {
      {lastX, lastY, WheelPanel, 150, 120},
      {ToDevice(187, dpi), ToDevice(97, dpi), Ring, 0, 0},
      {ToDevice(197, dpi) - 1, ToDevice(107, dpi) - 1, Ring, 9, 9},
      {ToDevice(197, dpi), ToDevice(100, dpi), WheelPanel, 197, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.DeviceX) + "," + std::to_string(c.DeviceY));
    Seen.clear();
    // The message as the system gives it: to the native window under the pointer, in its own
    // client area's device pixels.
    POINT at{c.DeviceX, c.DeviceY};
    HWND under = ChildWindowFromPointEx(WheelPanel->Native.Hwnd, at, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    ASSERT_EQ(under, WheelPanel->Native.Hwnd) << "the native hit test";
    MapWindowPoints(WheelPanel->Native.Hwnd, under, &at, 1);
    PostMessageW(under, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    ProcessPendingEvents();
    ASSERT_FALSE(Seen.empty());
    EXPECT_EQ(Seen.back().Id, MouseMove);
    EXPECT_EQ(Seen.back().Source, c.Source);
    EXPECT_EQ(Seen.back().X, c.X);
    EXPECT_EQ(Seen.back().Y, c.Y);
  }
}

// A press on the ring comes to the wheel's window, which the system finds there; the routing
// finds the ring on the tree, and the program's window holds the pointer until the release, so
// that a move outside still goes to the ring.
TEST_P(Win32Dpi, APressOnTheRingCapturesThePointerUntilTheRelease) {
  const int dpi = GetParam();
  MoveToDpi(dpi);
  const struct {
    const char* What;
    HWND To;
    UINT Message;
    WPARAM Keys;
    POINT At;  // device pixels of the receiver's client area
    int Id, X, Y;
  } steps[] = {
      {"press",
       WheelPanel->Native.Hwnd,
       WM_LBUTTONDOWN,
       MK_LBUTTON,
       {ToDevice(190, dpi), ToDevice(99, dpi)},
       MouseDown,
       3,
       2},
      {"move outside the window",
       Window->Native.Hwnd,
       WM_MOUSEMOVE,
       MK_LBUTTON,
       {ToDevice(320, dpi), ToDevice(150, dpi)},
       MouseMove,
       133,
       53},
      {"release", Window->Native.Hwnd, WM_LBUTTONUP, 0, {ToDevice(320, dpi), ToDevice(150, dpi)}, MouseUp, 133, 53},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.What);
    Seen.clear();
    PostMessageW(step.To, step.Message, step.Keys, MAKELPARAM(step.At.x, step.At.y));
    ProcessPendingEvents();
    ASSERT_FALSE(Seen.empty());
    EXPECT_EQ(Seen.back().Id, step.Id);
    EXPECT_EQ(Seen.back().Source, Ring);
    EXPECT_EQ(Seen.back().X, step.X);
    EXPECT_EQ(Seen.back().Y, step.Y);
    EXPECT_EQ(GetCapture(), step.Message == WM_LBUTTONUP ? nullptr : Window->Native.Hwnd);
  }
}

TEST_P(Win32Dpi, TheFontIsTheScreensFittedAgain) {
  const int dpi = GetParam();
  MoveToDpi(dpi);
  // Larger in device pixels than at 96 dpi by about the ratio, give or take the fitting's steps.
  EXPECT_GE(FontPixels() * 96, FontAt96 * dpi - 2 * 96)
      << FontPixels() << " device pixels, " << FontAt96 << " at 96 dpi";
  EXPECT_LE(TextWidth(Label, L"Farbharmonie:"), FewestDevicePixels(80, dpi));
  EXPECT_LE(TextWidth(Button, L"Komplement."), FewestDevicePixels(80, dpi) -
                                                   GetSystemMetricsForDpi(SM_CXMENUCHECK, static_cast<UINT>(dpi)) -
                                                   GetSystemMetricsForDpi(SM_CXEDGE, static_cast<UINT>(dpi)));
}

TEST_P(Win32Dpi, TheWheelShowsItsFinerPicture) {
  const int dpi = GetParam();
  MoveToDpi(dpi);
  int width = 0, height = 0;
  const std::vector<std::uint32_t> painted = Painted(WheelPanel, width, height);
  ASSERT_EQ(width, ToDevice(200, dpi));
  ASSERT_EQ(height, ToDevice(200, dpi));
  // Inside the wheel, where it is opaque: at 200 % the finer picture one device pixel to one; at
  // 150 % each device pixel the mean of the finer pixels it covers, which a doubled image is not
  // everywhere.
  int unlikeDoubled = 0;
  for (int j = ToDevice(20, dpi); j < ToDevice(45, dpi); ++j) {
    for (int i = ToDevice(60, dpi); i < ToDevice(140, dpi); ++i) {
      const std::uint32_t shown = painted[static_cast<std::size_t>(j * width + i)];
      const std::uint32_t doubled = Wheel->ReadPixel(ToPixels(i, dpi), ToPixels(j, dpi));
      unlikeDoubled += shown != doubled;
      if (dpi == 2 * StandardDpi) {
        ASSERT_EQ(shown, Finer->ReadPixel(i, j)) << i << "," << j;
      }
    }
  }
  EXPECT_GT(unlikeDoubled, 0);
  // An image without a finer picture is scaled smoothly instead: at 200 % each pixel covers two by
  // two device pixels, exactly.
  if (dpi == 2 * StandardDpi) {
    const std::unique_ptr<Pixmap> plain = LoadPngImage("incbin::_bin/Itten.png");
    ASSERT_NE(plain, nullptr);
    SetPanelImage(WheelPanel, plain.get(), 0);
    int plainWidth = 0, plainHeight = 0;
    const std::vector<std::uint32_t> scaled = Painted(WheelPanel, plainWidth, plainHeight);
    for (int j = ToDevice(20, dpi); j < ToDevice(45, dpi); ++j)
      for (int i = ToDevice(60, dpi); i < ToDevice(140, dpi); ++i)
        ASSERT_EQ(scaled[static_cast<std::size_t>(j * plainWidth + i)], plain->ReadPixel(i / 2, j / 2))
            << i << "," << j;
    SetPanelImage(WheelPanel, Wheel.get(), 0);
  }
  // The ring, which has no image, shows what lies beneath it at its place: the wheel's own
  // composed pixels there.
  const PixelRows wheel = ComposedPictureAt(WheelPanel, ButtonFace(), dpi);
  const RECT place = DevicePixelsAt(GadgetShape(Ring), dpi);
  for (LONG j = place.top; j < place.bottom; ++j)
    for (LONG i = place.left; i < place.right; ++i)
      ASSERT_EQ(painted[static_cast<std::size_t>(j * width + i)], wheel.Row(static_cast<int>(j))[i] | 0xFF000000u)
          << i << "," << j;
}

INSTANTIATE_TEST_SUITE_P(Screens, Win32Dpi, testing::Values(144, 192),
                         [](const auto& screen) { return std::to_string(screen.param) + "dpi"; });

// A resting field (resting_fields.h) is painted by the wheel as its EDIT control paints itself:
// frame, background, font, margins, the text's place and colour. Each readout the program shows,
// every hue and hex codes of every digit, is read from the window while the field rests and
// again once its control is awake at its place, and the two must be the same to the pixel. The
// fields are as a marker's, fitted to the widest readouts, over the wheel and over a ring.
using RestingField = Win32Dpi;

TEST_P(RestingField, IsPaintedAsItsControlPaintsItself) {
  const int dpi = GetParam();
  std::vector<Gadget*> fields;
  for (const GadgetRect& shape : {GadgetRect{60, 40, 48, 18}, GadgetRect{140, 92, 48, 18}}) {
    Gadget* field = CreateTextField(shape.X, shape.Y, shape.Width, shape.Height, WheelPanel, StylePlain);
    for (const char digit : std::string_view("0123456789abcdef")) {
      FitText(field, std::string(6, digit), shape.Width);
      if (digit <= '9') FitText(field, std::string(3, digit), shape.Width);
    }
    fields.push_back(field);
  }
  MoveToDpi(dpi);
  std::vector<std::string> readouts;
  for (int hue = 0; hue < 360; ++hue) readouts.push_back(std::to_string(hue));
  const char* const digits = "0123456789abcdef";
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 16; j += 5)
      readouts.push_back(
          std::string{digits[i], digits[j], digits[(i + j) % 16], digits[15 - i], digits[j / 2], digits[i]});
  // The field's own pixels, as the window shows them now.
  const auto shown = [&](const Gadget* field) {
    int width = 0, height = 0;
    const std::vector<std::uint32_t> painted = Painted(WheelPanel, width, height, false);
    const RECT place = DevicePixelsAt(GadgetShape(field), dpi);
    std::vector<std::uint32_t> pixels;
    for (LONG y = place.top; y < place.bottom; ++y)
      for (LONG x = place.left; x < place.right; ++x)
        pixels.push_back(painted[static_cast<std::size_t>(y * width + x)]);
    return pixels;
  };
  for (const std::string& readout : readouts) {
    SCOPED_TRACE(readout);
    for (Gadget* field : fields) SetGadgetText(field, readout);
    ProcessPendingEvents();
    for (const Gadget* field : fields) ASSERT_TRUE(FieldRests(field));
    std::vector<std::vector<std::uint32_t>> resting;
    for (const Gadget* field : fields) resting.push_back(shown(field));
    WakeFields(WheelPanel);
    ProcessPendingEvents();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      ASSERT_FALSE(FieldRests(fields[i]));
      const std::vector<std::uint32_t> awake = shown(fields[i]);
      ASSERT_EQ(resting[i].size(), awake.size());
      const auto width = static_cast<std::size_t>(ToDevice(GadgetShape(fields[i]).Width, dpi));
      for (std::size_t p = 0; p < awake.size(); ++p)
        ASSERT_EQ(resting[i][p], awake[p]) << "field " << i << " at " << p % width << "," << p / width;
    }
    RestFieldsIfIdle(WheelPanel);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, RestingField, testing::Values(96, 192),
                         [](const auto& screen) { return std::to_string(screen.param) + "dpi"; });

}  // namespace
