// SPDX-License-Identifier: MIT
// libFuzzer entry for the event loop's handler: the bytes are a sequence of mouse and key input
// through the toolkit's real input path (on the offscreen platform) and of raw events handed to
// the handler directly, on a freshly started program. After every event and every input the
// scene's invariants must hold (SceneChecker); a violation aborts with its description.
//
// Each step is an opcode byte, taken modulo 10, and its operand bytes; missing bytes read as 0:
//   0 move x y           to (x * 400 / 256 - 50, y * 300 / 256 - 50), in or around the window
//   1 ring i dx dy       onto or beside the ring of marker i % 5
//   2 field i dx dy      onto or beside the text field of marker i % 5
//   3 press b            button b % 3 + 1 (left, right, middle)
//   4 release b
//   5 click k            on radio button k % 12 (wheel, harmony, readout buttons in order)
//   6 pause              time passes: the next press is no double click
//   7 raw id src d x x y y   the event (id, source, data, x, y) to the handler, past the routing
//   8 key down k         a press of key k % 16 of SentKeys (Tab, arrows, Space, letters, digits,
//   9 key up k           Backspace, Control, Shift), and its release; Control+V pastes PastedText
//
// Sequences may be up to MaxSteps long; make fuzz lets inputs grow to 4000 bytes at once
// (-max_len=4000 -len_control=0), so that long sequences are tried from the start.
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "application.h"
#include "colour_marker.h"
#include "event_loop.h"
#include "key_input.h"
#include "pointer_input.h"
#include "scene_checks.h"
#include "toolkit.h"

namespace {

constexpr std::size_t MaxSteps = 4000;

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}
  bool Done() const { return Position >= Size; }
  int Next() { return Position < Size ? Data[Position++] : 0; }
  int Next16() {
    const int high = Next();
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | Next()));
  }

 private:
  const std::uint8_t* Data;
  std::size_t Size;
  std::size_t Position = 0;
};

// Every id the handler knows, and some it does not; never WindowClose, which ends the process.
constexpr int RawIds[] = {MouseDown, MouseUp, MouseMove, MouseEnter, MouseLeave, GadgetAction, 0, 1028, 16386};

// The sources a raw event may name: none, the reporting panels, the text fields and the window.
// A radio button's action only comes from a click, which also selects it.
std::vector<Gadget*> RawSources(const Application& app) {
  std::vector<Gadget*> sources{nullptr, app.WheelPanel, app.MainWindow};
  for (const auto& marker : app.Markers) {
    sources.push_back(marker->Selector);
    sources.push_back(marker->TextField);
  }
  return sources;
}

[[noreturn]] void Report(const SceneChecker& checker) {
  for (const std::string& line : checker.Violations()) std::fprintf(stderr, "violation: %s\n", line.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  RegisterImages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Input times keep growing from one input to the next, with a pause between them.
  static unsigned long time = 1000;
  time += 100000;

  Application app;
  StartUp(app);
  SceneChecker checker(app);
  SetEventHandler([&](const Event& event) {
    checker.BeforeEvent(event);
    HandleEvent(app, event);
    checker.AfterEvent(event);
  });
  QCoreApplication::processEvents();
  SetClipboardText(PastedText);
  PointerInput input(&checker, time);
  KeyInput keys(&checker);
  std::vector<Gadget*> buttons(app.WheelButtons.begin(), app.WheelButtons.end());
  buttons.insert(buttons.end(), app.HarmonyButtons.begin(), app.HarmonyButtons.end());
  buttons.insert(buttons.end(), app.ModeButtons.begin(), app.ModeButtons.end());
  const std::vector<Gadget*> sources = RawSources(app);

  Bytes bytes(data, size);
  for (std::size_t step = 0; step < MaxSteps && !bytes.Done() && checker.Violations().empty(); ++step) {
    switch (bytes.Next() % 10) {
      case 0: {
        const int x = bytes.Next() * 400 / 256 - 50;
        input.MoveTo(x, bytes.Next() * 300 / 256 - 50);
        break;
      }
      case 1: {
        const WindowPoint centre = Centre(app.Markers[static_cast<std::size_t>(bytes.Next() % 5)]->Selector);
        const int x = centre.X + bytes.Next() % 15 - 7;
        input.MoveTo(x, centre.Y + bytes.Next() % 15 - 7);
        break;
      }
      case 2: {
        const WindowPoint centre = Centre(app.Markers[static_cast<std::size_t>(bytes.Next() % 5)]->TextField);
        const int x = centre.X + bytes.Next() % 50 - 25;
        input.MoveTo(x, centre.Y + bytes.Next() % 20 - 10);
        break;
      }
      case 3: input.Press(bytes.Next() % 3 + 1); break;
      case 4: input.Release(bytes.Next() % 3 + 1); break;
      case 5: input.Click(buttons[static_cast<std::size_t>(bytes.Next()) % buttons.size()]); break;
      case 6: input.Pause(); break;
      case 8: keys.Press(SentKeys[static_cast<std::size_t>(bytes.Next()) % SentKeys.size()]); break;
      case 9: keys.Release(SentKeys[static_cast<std::size_t>(bytes.Next()) % SentKeys.size()]); break;
      default: {
        Event event;
        event.Id = RawIds[static_cast<std::size_t>(bytes.Next()) % std::size(RawIds)];
        event.Source = sources[static_cast<std::size_t>(bytes.Next()) % sources.size()];
        event.Data = bytes.Next() % 5 - 1;
        event.X = bytes.Next16();
        event.Y = bytes.Next16();
        checker.BeforeEvent(event, false);
        HandleEvent(app, event);
        checker.AfterEvent(event);
        break;
      }
    }
    checker.CheckScene("after step " + std::to_string(step));
  }
  if (!checker.Violations().empty()) Report(checker);

  keys.ReleaseAll();
  input.ReleaseAll();
  if (!checker.Violations().empty()) Report(checker);
  SetEventHandler(nullptr);
  SetPointer(DefaultPointer);
  TakeQueuedEvents();
  return 0;
}
