// SPDX-License-Identifier: MIT
// The Win32 backend when its window comes onto a screen of more dots an inch (WM_DPICHANGED, as
// Windows sends it to a per-monitor aware program): the gadgets keep their shapes in pixels, the
// native windows take dpi / 96 device pixels a pixel, pointer positions come back in pixels, the
// font is the message font of that screen, fitted again, and the wheel shows its finer picture.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compositing.h"
#include "device_pixels.h"
#include "embedded_images.h"
#include "gadget.h"
#include "pixmap.h"
#include "png_loader.h"
#include "resource_store.h"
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

  static RECT NativeShape(const Gadget* gadget) {
    RECT shape{};
    GetWindowRect(gadget->Native.Hwnd, &shape);
    MapWindowPoints(HWND_DESKTOP, GetParent(gadget->Native.Hwnd), reinterpret_cast<POINT*>(&shape), 2);
    return shape;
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

  // What the panel paints, in device pixels, as 0xAARRGGBB.
  static std::vector<std::uint32_t> Painted(const Gadget* panel, int& width, int& height) {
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
    SendMessageW(panel->Native.Hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> painted(pixels, pixels + static_cast<std::size_t>(width * height));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    for (std::uint32_t& pixel : painted) pixel |= 0xFF000000u;
    return painted;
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
      {WheelPanel, {0, 0, 200, 200}, {0, 0, 200, 200}}, {Label, {205, 72, 80, 16}, {205, 72, 80, 16}},
      {Group, {210, 88, 80, 112}, {210, 88, 80, 112}},  {Button, {0, 16, 80, 16}, {210, 104, 80, 16}},
      {Ring, {187, 97, 10, 10}, {187, 97, 10, 10}},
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
  // Moved afterwards, a ring lands where its pixels say.
  SetGadgetShape(Ring, 159, 159, 10, 10);
  EXPECT_EQ(GadgetShape(Ring), (GadgetRect{159, 159, 10, 10}));
  EXPECT_EQ(NativeShape(Ring).left, ToDevice(159, dpi));
  EXPECT_EQ(NativeShape(Ring).right, ToDevice(169, dpi));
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
    ASSERT_EQ(under, c.Source->Native.Hwnd) << "the native hit test";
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
  // The ring panel above it paints what lies beneath at its place: the same device pixels.
  int ringWidth = 0, ringHeight = 0;
  const std::vector<std::uint32_t> ring = Painted(Ring, ringWidth, ringHeight);
  const RECT place = NativeShape(Ring);
  ASSERT_EQ(ringWidth, place.right - place.left);
  for (int j = 0; j < ringHeight; ++j)
    for (int i = 0; i < ringWidth; ++i)
      ASSERT_EQ(ring[static_cast<std::size_t>(j * ringWidth + i)],
                painted[static_cast<std::size_t>((place.top + j) * width + place.left + i)])
          << i << "," << j;
}

INSTANTIATE_TEST_SUITE_P(Screens, Win32Dpi, testing::Values(144, 192),
                         [](const auto& screen) { return std::to_string(screen.param) + "dpi"; });

}  // namespace
