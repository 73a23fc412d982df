// SPDX-License-Identifier: MIT
// In-process figures, on the platform the environment names (make bench uses Qt's offscreen
// platform): one drag move as the event loop handles it, one drag move through the toolkit's own
// input path, a wheel switch, a harmony switch, and start-up up to the loop's first wait.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "application.h"
#include "colour_marker.h"
#include "event_loop.h"
#include "fast_paths.h"
#include "gadget.h"
#include "harmony_schemes.h"
#include "png_loader.h"
#include "program_session.h"
#include "toolkit.h"
#include "toolkit_testing.h"

namespace {

// Repetitions are summarised by median (one of the library's own), minimum and maximum.
double Minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Maximum(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

void Summarised(benchmark::internal::Benchmark* b) {
  b->ComputeStatistics("min", Minimum)->ComputeStatistics("max", Maximum);
}

// An event handed to the loop's handler, and what the toolkit does once it has been handled.
void Handle(Application& app, const Event& event) {
  HandleEvent(app, event);
  ShowHandledEvent();
}

// A left press on marker 0's ring, as the loop sees it: the drag starts, the ring is disabled.
void StartDrag(ProgramSession& program) {
  Handle(*program.App, {MouseDown, program.App->Markers[0]->Selector, LeftButton, 4, 4});
}

// Points on the ring circle, 3 degrees apart, as a fast drag passes them: every move is to a new
// pixel and turns the markers.
std::vector<QPoint> DragPath() {
  std::vector<QPoint> path;
  for (int degrees = 0; degrees < 360; degrees += 3) {
    const double angle = degrees * M_PI / 180;
    path.emplace_back(100 + static_cast<int>(std::lround(90 * std::cos(angle))),
                      100 + static_cast<int>(std::lround(90 * std::sin(angle))));
  }
  return path;
}

void ApplyHarmony(ProgramSession& program, int harmony) {
  Handle(*program.App, {GadgetAction, program.App->HarmonyButtons[static_cast<std::size_t>(harmony)], 0, 0, 0});
}

// One MouseMove from WheelPanel handed to the loop: the angle, UpdateMarkers with its five
// samples, five rings moved and repainted at once, five texts, and the one flush after the event. Argument: the harmony
// button, so that two visible markers (0, "Komplement.") and five (5, "3-2") are both measured.
void DragMove(benchmark::State& state) {
  ProgramSession program;
  ApplyHarmony(program, static_cast<int>(state.range(0)));
  ProcessPendingEvents();
  StartDrag(program);
  const std::vector<QPoint> path = DragPath();
  std::size_t i = 0;
  CALLGRIND_TOGGLE_COLLECT;
  for (auto _ : state) {
    const QPoint point = path[i++ % path.size()];
    Handle(*program.App, {MouseMove, program.App->WheelPanel, LeftButton, point.x(), point.y()});
  }
  // Whatever the moves left for the toolkit to do later is part of their cost.
  ProcessPendingEvents();
  CALLGRIND_TOGGLE_COLLECT;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DragMove)->Apply(Summarised)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);

// Fixed counts of the same operations, for counting instructions under callgrind, which collects
// only inside the measured loops (bench/instructions.sh): instructions do not drift with the
// machine's load as times do.
void DragMoveCounted(benchmark::State& state) { DragMove(state); }
BENCHMARK(DragMoveCounted)->Arg(0)->Arg(5)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The same drag fed through the toolkit's real input path: the window's mouse event, the pointer
// router, the event queue, the loop's handler.
void DragMoveThroughRouter(benchmark::State& state) {
  ProgramSession program;
  ProcessPendingEvents();
  QWindow* window = WidgetOf(program.App->MainWindow)->windowHandle();
  const GadgetRect ring = GadgetShape(program.App->Markers[0]->Selector);
  const QPoint press(ring.X + 4, ring.Y + 4);
  QTest::mouseMove(window, press);
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, press);
  const std::vector<QPoint> path = DragPath();
  std::size_t i = 0;
  for (auto _ : state) QTest::mouseMove(window, path[i++ % path.size()]);
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, path[(i - 1) % path.size()]);
  ProcessPendingEvents();
  if (program.App->DraggedMarker != -1) state.SkipWithError("the release did not end the drag");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DragMoveThroughRouter)->Apply(Summarised)->Unit(benchmark::kMicrosecond);

// A wheel button's action: the wheel panel gets the next wheel (its display copy rebuilt, the
// panel redrawn with its gadgets), then UpdateMarkers.
void WheelSwitch(benchmark::State& state) {
  ProgramSession program;
  ProcessPendingEvents();
  std::size_t i = 0;
  CALLGRIND_TOGGLE_COLLECT;
  for (auto _ : state) {
    Handle(*program.App, {GadgetAction, program.App->WheelButtons[++i % 3], 0, 0, 0});
    ProcessPendingEvents();
  }
  CALLGRIND_TOGGLE_COLLECT;
}
BENCHMARK(WheelSwitch)->Apply(Summarised)->Unit(benchmark::kMicrosecond);

void WheelSwitchCounted(benchmark::State& state) { WheelSwitch(state); }
BENCHMARK(WheelSwitchCounted)->Iterations(300)->Unit(benchmark::kMicrosecond);

// A harmony button's action: ApplyScheme, then UpdateMarkers, through all seven in turn.
void HarmonySwitch(benchmark::State& state) {
  ProgramSession program;
  ProcessPendingEvents();
  int i = 0;
  for (auto _ : state) {
    ApplyHarmony(program, ++i % 7);
    ProcessPendingEvents();
  }
}
BENCHMARK(HarmonySwitch)->Apply(Summarised)->Unit(benchmark::kMicrosecond);

// From a new Application to the loop's first wait: images decoded, the window and every gadget
// created, the first scheme applied and the markers placed, and what the toolkit has pending then
// (the first paint). The toolkit itself starts once per process, before the first iteration, so
// this is the program's own part of start-up; the whole process is measured on a real X server.
void StartUpToFirstWait(benchmark::State& state) {
  for (auto _ : state) {
    auto app = std::make_unique<Application>();
    StartUp(*app);
    ProcessPendingEvents();
    state.PauseTiming();
    app.reset();
    TakeQueuedEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(StartUpToFirstWait)->Apply(Summarised)->Unit(benchmark::kMillisecond);

// The parts of a move, each on its own, so that a move's cost can be read as their sum: one
// visible ring repainted in place, one visible text field repainted in place, and one text
// field's text set (its layout redone; the paint it asks for is left pending, as in a move).
void RingRepaint(benchmark::State& state) {
  ProgramSession program;
  ProcessPendingEvents();
  for (auto _ : state) RepaintGadget(program.App->Markers[0]->Selector);
}
BENCHMARK(RingRepaint)->Apply(Summarised)->Unit(benchmark::kMicrosecond);

void TextFieldRepaint(benchmark::State& state) {
  ProgramSession program;
  ProcessPendingEvents();
  for (auto _ : state) RepaintGadget(program.App->Markers[0]->TextField);
}
BENCHMARK(TextFieldRepaint)->Apply(Summarised)->Unit(benchmark::kMicrosecond);

void TextFieldText(benchmark::State& state) {
  ProgramSession program;
  ProcessPendingEvents();
  const char* const texts[] = {"12", "345"};
  std::size_t i = 0;
  for (auto _ : state) SetGadgetText(program.App->Markers[0]->TextField, texts[++i % 2]);
  ProcessPendingEvents();
}
BENCHMARK(TextFieldText)->Apply(Summarised)->Unit(benchmark::kMicrosecond);

// The four embedded images decoded, as start-up does before it creates the window.
void DecodeImages(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* url : {"incbin::_bin/Munsell.png", "incbin::_bin/Itten.png", "incbin::_bin/Kueppers.png",
                            "Incbin::_bin/Selector.png"})
      benchmark::DoNotOptimize(LoadPngImage(url));
  }
}
BENCHMARK(DecodeImages)->Apply(Summarised)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RegisterImages();
  StartToolkit();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
