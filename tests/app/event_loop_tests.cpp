// SPDX-License-Identifier: MIT
#include <algorithm>
#include <climits>

#ifdef ZIRKELTON_TEST_QT
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

#include "gadget.h"
#endif

#include "circle_point.h"
#include "harmony_schemes.h"
#include "readouts.h"
#include "running_app.h"

namespace {

// Drives the real window through the toolkit's input path.
class EventLoop : public RunningApp {
 protected:
  bool Dragging() const { return App->DraggedMarker >= 0; }

  // Starts dragging marker i with a left press on its ring.
  void Grab(int i) {
    Press(Ring(i));
    ASSERT_EQ(App->DraggedMarker, i);
  }

  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const Event& event : Seen) ids.push_back(event.Id);
    return ids;
  }

  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    texts.reserve(5);
    for (int i = 0; i < 5; ++i) texts.push_back(GadgetText(Marker(i).TextField));
    return texts;
  }
};

constexpr WindowPoint Outside[] = {{-10, 50}, {350, 50}, {100, 260}};

// A point of the wheel at radius 80: clear of the dragged marker's own text field, which follows
// the pointer's direction at radius 53, and of its ring at radius 90.
WindowPoint OnCircle(int angle) {
  return {static_cast<int>(CirclePointX(angle, 80)), static_cast<int>(CirclePointY(angle, 80))};
}

}  // namespace

TEST(DragAngle, WorkedValues) {
  struct Case {
    int X, Y, Offset, Angle;
  };
  const Case cases[] = {
      {150, 150, 0, 45}, {50, 150, 0, 135}, {150, 120, 0, 21},     {150, 80, 0, -21},   {50, 80, 0, 201},
      {100, 30, 0, -90}, {100, 170, 0, 90}, {190, 100, 180, -180}, {100, 0, 330, -420}, {99, 0, 0, 269},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y) + " offset " + std::to_string(c.Offset));
    EXPECT_EQ(DragAngle(c.X, c.Y, c.Offset, 12345), c.Angle);
  }
}

TEST(DragAngle, TheExactCentreKeepsTheLastAngleAndNoPositionOverflows) {
  EXPECT_EQ(DragAngle(100, 100, 0, 77), 77);
  EXPECT_EQ(DragAngle(100, 100, 330, -5), -5);
  EXPECT_EQ(DragAngle(INT_MIN, INT_MIN, 0, 0), 225);
  EXPECT_EQ(DragAngle(INT_MAX, INT_MIN, 330, 0), -375);
  EXPECT_EQ(DragAngle(100, INT_MAX, 0, 0), 90);
}

TEST_F(EventLoop, ALeftPressOnARingStartsADragAndMovesTurnAllMarkers) {
  Grab(0);
  EXPECT_FALSE(GadgetEnabled(Marker(0).Selector));
  EXPECT_EQ(Pointer(), CrosshairPointer);
  MoveTo(Wheel(150, 150));
  EXPECT_EQ(App->BaseAngle, 45);
  EXPECT_EQ(GadgetShape(Marker(0).Selector), (GadgetRect{159, 159, 10, 10}));
  // Marker 1 keeps its 180 degrees from marker 0.
  EXPECT_EQ(GadgetShape(Marker(1).Selector).X, static_cast<int>(CirclePointX(225, 90)) - 4);
  EXPECT_EQ(Marker(0).Color, App->MunsellWheel->ReadPixel(163, 163));
  Release(Wheel(150, 150));
  EXPECT_FALSE(Dragging());
  EXPECT_TRUE(GadgetEnabled(Marker(0).Selector));
  EXPECT_EQ(Pointer(), DefaultPointer);
}

TEST_F(EventLoop, DraggingMarkerOneUsesItsOffset) {
  Grab(1);
  MoveTo(Wheel(50, 150));  // 135 degrees, less the offset of 180
  EXPECT_EQ(App->BaseAngle, -45);
  EXPECT_EQ(GadgetShape(Marker(1).Selector), (GadgetRect{static_cast<int>(CirclePointX(135, 90)) - 4,
                                                         static_cast<int>(CirclePointY(135, 90)) - 4, 10, 10}));
}

TEST_F(EventLoop, OtherPressesStartNoDrag) {
  for (const int button : {RightButton, MiddleButton}) {
    Press(Ring(0), button);
    EXPECT_FALSE(Dragging());
    EXPECT_TRUE(GadgetEnabled(Marker(0).Selector));
    Release(Ring(0), button);
  }
  const GadgetRect before = GadgetShape(Marker(0).Selector);
  Press(Wheel(150, 150));
  MoveTo(Wheel(60, 60));
  Release(Wheel(60, 60));
  EXPECT_FALSE(Dragging());
  EXPECT_EQ(App->BaseAngle, 0);
  EXPECT_EQ(GadgetShape(Marker(0).Selector), before);
  EXPECT_EQ(Pointer(), DefaultPointer);  // moving over the wheel alone never changes the pointer
}

TEST_F(EventLoop, MovesOverTheDraggedRingKeepTurningTheMarkers) {
  Grab(0);
  MoveTo(Wheel(150, 150));
  ASSERT_EQ(App->BaseAngle, 45);
  // (167, 160) lies on the disabled ring itself: the wheel panel reports it.
  MoveTo(Wheel(167, 160));
  EXPECT_EQ(Seen.back().Source, App->WheelPanel);
  EXPECT_EQ(App->BaseAngle, 41);
}

TEST_F(EventLoop, OverAnotherRingThePointerBecomesTheHandAndNothingMoves) {
  Grab(0);
  MoveTo(Ring(1));
  EXPECT_EQ(App->BaseAngle, 0);
  EXPECT_EQ(Pointer(), HandPointer);
  // Leaving the dragged ring came before the first move from the other one.
  ASSERT_GE(Seen.size(), 3u);
  EXPECT_EQ(Seen[Seen.size() - 3].Id, MouseLeave);
  EXPECT_EQ(Seen[Seen.size() - 3].Source, Marker(0).Selector);
  EXPECT_EQ(Seen[Seen.size() - 2].Id, MouseEnter);
  EXPECT_EQ(Seen.back().Id, MouseMove);
  EXPECT_EQ(Seen.back().Source, Marker(1).Selector);
  // Back over the wheel the markers follow again, and the hand stays until the release.
  MoveTo(Wheel(150, 150));
  EXPECT_EQ(App->BaseAngle, 45);
  EXPECT_EQ(Pointer(), HandPointer);
  Release(Wheel(150, 150));
  EXPECT_EQ(Pointer(), DefaultPointer);
}

TEST_F(EventLoop, NothingIsReportedOverControlsOrOutsideTheWindow) {
  Grab(0);
  MoveTo(Wheel(150, 150));
  const std::vector<WindowPoint> silent = {Wheel(90, 95),   // the mode group
                                           Wheel(92, 104),  // the "Web" button
                                           Centre(Marker(1).TextField),
                                           {250, 150},  // a harmony button
                                           {205, 70},   // the window's own background
                                           Outside[0],
                                           Outside[1],
                                           Outside[2]};
  for (const WindowPoint point : silent) {
    SCOPED_TRACE(testing::Message() << "at (" << point.X << ", " << point.Y << ")");
    const std::size_t before = Seen.size();
    MoveTo(point);
    for (std::size_t i = before; i < Seen.size(); ++i) EXPECT_NE(Seen[i].Id, MouseMove);
    EXPECT_EQ(App->BaseAngle, 45);
  }
}

TEST_F(EventLoop, AReleaseOverTheWheelOrAnyRingEndsTheDrag) {
  for (int target = 0; target < 3; ++target) {
    SCOPED_TRACE(target);
    Grab(0);
    MoveTo(Wheel(100, 170));  // marker 0 to 90 degrees, marker 1 to 270
    const WindowPoint where = target == 0 ? OnCircle(225) : Ring(target - 1);
    MoveTo(where);
    Release(where);
    EXPECT_FALSE(Dragging());
    EXPECT_TRUE(GadgetEnabled(Marker(0).Selector));
    EXPECT_EQ(Pointer(), DefaultPointer);
    MoveTo(Wheel(20, 20));
    Press(Wheel(20, 20));
    Release(Wheel(20, 20));
    UpdateMarkers(*App, App->BaseAngle = 0);
  }
}

TEST_F(EventLoop, AnUnreportedReleaseLeavesTheDragOnUntilAReportedOne) {
  Grab(0);
  const WindowPoint button = Corner(App->WheelButtons[1]) + WindowPoint{30, 8};
  MoveTo(button);
  Release(button);
  EXPECT_TRUE(Dragging());
  EXPECT_EQ(App->CurrentWheel, App->MunsellWheel.get());  // the button saw no click
  // With the button up, the markers still follow the pointer over the wheel.
  MoveTo(OnCircle(45));
  EXPECT_EQ(App->BaseAngle, 45);
  MoveTo(OnCircle(135));
  EXPECT_EQ(App->BaseAngle, 135);
  // A press on another ring drags that one instead; the first stays disabled.
  const WindowPoint ring1 = Ring(1);
  MoveTo(ring1);
  Press(ring1);
  EXPECT_EQ(App->DraggedMarker, 1);
  EXPECT_FALSE(GadgetEnabled(Marker(0).Selector));
  EXPECT_FALSE(GadgetEnabled(Marker(1).Selector));
  // Released outside the window: still on. A press and release on the wheel ends it.
  MoveTo(Outside[1]);
  Release(Outside[1]);
  EXPECT_EQ(App->DraggedMarker, 1);
  MoveTo(OnCircle(100));
  Press(OnCircle(100));
  Release(OnCircle(100));
  EXPECT_FALSE(Dragging());
  EXPECT_TRUE(GadgetEnabled(Marker(1).Selector));
  EXPECT_FALSE(GadgetEnabled(Marker(0).Selector));
  // The disabled ring lets input through to the wheel until a harmony button enables it.
  Press(Ring(0));
  EXPECT_FALSE(Dragging());
  Release(Ring(0));
  Click(App->HarmonyButtons[0]);
  EXPECT_TRUE(GadgetEnabled(Marker(0).Selector));
}

// Each press over a reporting panel captures the pointer for that panel, also with another button
// held, and each release ends the capture.
TEST_F(EventLoop, APressWithAnotherButtonHeldCapturesForThePanelUnderIt) {
  Press(Ring(0));
  MoveTo(Wheel(150, 150));
  ASSERT_EQ(App->BaseAngle, 45);
  Press(Wheel(150, 150), RightButton);
  MoveTo(Wheel(120, 86));  // over the mode buttons' group, reported by the wheel that holds the capture
  EXPECT_EQ(App->BaseAngle, -34);
  MoveTo(Wheel(320, 243));  // outside the window
  EXPECT_EQ(App->BaseAngle, 33);
  Release(Wheel(320, 243), RightButton);
  Release(Wheel(320, 243));
  EXPECT_TRUE(Dragging());  // neither release was over a reporting panel
}

// The same when the first button went down over nobody's gadget: the panel pressed next holds the
// pointer, outside the window too, until its button comes up.
TEST_F(EventLoop, APanelPressedWithAnotherButtonHeldKeepsThePointerOutsideTheWindow) {
  Press({205, 70});  // the window's own background
  Press(Ring(0), RightButton);
  Seen.clear();
  MoveTo(Outside[2]);
  ASSERT_FALSE(Seen.empty());
  EXPECT_EQ(Seen.back().Id, MouseMove);
  EXPECT_EQ(Seen.back().Source, Marker(0).Selector);
  Release(Outside[2], RightButton);
  ASSERT_FALSE(Seen.empty());
  EXPECT_EQ(Seen.back().Id, MouseUp);
  EXPECT_EQ(Seen.back().Source, Marker(0).Selector);
  Release(Outside[2]);
  // The capture is over: the wheel reports what happens over it.
  MoveTo(Wheel(150, 150));
  ASSERT_FALSE(Seen.empty());
  EXPECT_EQ(Seen.back().Id, MouseMove);
  EXPECT_EQ(Seen.back().Source, App->WheelPanel);
}

TEST_F(EventLoop, ARightPressOnAnotherRingDuringADragHoldsTheMarkersStill) {
  Press(Ring(0));
  MoveTo(Wheel(150, 150));
  Press(Ring(1), RightButton);
  MoveTo(Wheel(60, 150));
  MoveTo(Wheel(150, 60));
  EXPECT_EQ(App->BaseAngle, 45);
  EXPECT_EQ(Pointer(), HandPointer);
}

TEST_F(EventLoop, ASecondButtonsReleaseEndsTheCaptureAndLeavesTheDragOn) {
  Press(Ring(0));
  MoveTo(Wheel(150, 150));
  Release(Wheel(110, 90));  // over the mode buttons' group: not reported
  ASSERT_TRUE(Dragging());
  Press(Wheel(150, 150));
  Press(Wheel(150, 150), RightButton);
  Release(Wheel(150, 150), RightButton);
  Seen.clear();
  MoveTo(Wheel(110, 90));
  Release(Wheel(110, 90));
  for (const Event& event : Seen) EXPECT_NE(event.Id, MouseUp);
  for (const Event& event : Seen) EXPECT_NE(event.Id, MouseMove);
  EXPECT_TRUE(Dragging());
}

TEST_F(EventLoop, AHarmonyButtonDuringADragEnablesTheDraggedRing) {
  Grab(0);
  const WindowPoint button = Corner(App->WheelButtons[0]) + WindowPoint{30, 8};
  MoveTo(button);
  Release(button);
  ASSERT_TRUE(Dragging());
  Click(App->HarmonyButtons[5]);  // "3-2"
  EXPECT_TRUE(Dragging());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(GadgetEnabled(Marker(i).Selector)) << i;
}

TEST_F(EventLoop, HoveringARingShowsTheHandUntilItIsLeft) {
  MoveTo(Wheel(150, 150));
  EXPECT_EQ(Pointer(), DefaultPointer);
  MoveTo(Ring(0));
  EXPECT_EQ(Pointer(), HandPointer);
  MoveTo(Ring(0) + WindowPoint{1, 1});
  EXPECT_EQ(Pointer(), HandPointer);
  Seen.clear();
  MoveTo(Wheel(150, 151));
  EXPECT_EQ(Pointer(), DefaultPointer);
  EXPECT_EQ(Ids(), (std::vector<int>{MouseLeave, MouseEnter, MouseMove}));
  EXPECT_EQ(Seen[0].Source, Marker(0).Selector);
}

// Out of the client area over the window's own frame (its title bar) is out of the window too.
TEST_F(EventLoop, LeavingARingForTheTitleBarShowsTheDefaultPointerAgain) {
  MoveTo(Ring(0));
  ASSERT_EQ(Pointer(), HandPointer);
  Seen.clear();
  MoveTo({Ring(0).X, -5});
  AwaitLeave();
  ASSERT_FALSE(Seen.empty());
  EXPECT_EQ(Seen.back().Id, MouseLeave);
  EXPECT_EQ(Seen.back().Source, Marker(0).Selector);
  EXPECT_EQ(Pointer(), DefaultPointer);
}

// The window holds the pointer during a drag; dragged out over the title bar and released there,
// the pointer has left the window, whether the leave comes with the move or after the release.
TEST_F(EventLoop, ADragReleasedOutsideTheWindowLeavesIt) {
  Grab(0);
  Seen.clear();
  MoveTo({Ring(0).X, -5});
  Release({Ring(0).X, -5});
  AwaitLeave();
  ASSERT_FALSE(Seen.empty());
  EXPECT_EQ(Seen.back().Id, MouseLeave);
}

TEST_F(EventLoop, NoMoveIsReportedTwiceForOnePosition) {
  MoveTo(Wheel(150, 150));
  Seen.clear();
  MoveTo(Wheel(150, 150));
  EXPECT_TRUE(Seen.empty());
  // Markers moving under a still pointer make no move either.
  Grab(0);
  MoveTo(Wheel(40, 100));  // marker 0 turns to 180 degrees, marker 1 to the wheel's right
  Seen.clear();
  MoveTo(Wheel(40, 100));
  EXPECT_TRUE(Seen.empty());
}

#ifdef ZIRKELTON_TEST_QT
// Qt only: Windows itself merges the mouse moves that queue up before the program reads them, so
// real input there never queues a hundred moves.
TEST_F(EventLoop, EveryQueuedMoveIsHandled) {
  QWindow* handle = WidgetOf(App->MainWindow)->windowHandle();
  EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents));
  Grab(0);
  int moves = 0;
  SetEventHandler([&](const Event& event) {
    moves += event.Id == MouseMove;
    HandleEvent(*App, event);
  });
  // Queued all at once, as a fast mouse would; each is handled in turn.
  for (int i = 0; i < 100; ++i) {
    const QPointF local(OnCircle(i).X, OnCircle(i).Y);
    QCoreApplication::postEvent(handle, new QMouseEvent(QEvent::MouseMove, local, handle->mapToGlobal(local),
                                                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(moves, 100);
  EXPECT_EQ(App->BaseAngle, DragAngle(OnCircle(99).X, OnCircle(99).Y, 0, 0));
}
#endif

TEST_F(EventLoop, RadioButtonsTakeEffectAtOnceInPlace) {
  Click(App->WheelButtons[1]);  // "Itten"
  EXPECT_EQ(App->CurrentWheel, App->IttenWheel.get());
  TColor converter;
  EXPECT_EQ(GadgetText(Marker(0).TextField), std::to_string(HueText(converter, App->IttenWheel->ReadPixel(190, 100))));
  EXPECT_EQ(GadgetText(Marker(1).TextField), std::to_string(HueText(converter, App->IttenWheel->ReadPixel(10, 100))));
  // The wheel panel shows the new wheel, and the rings show it through.
  EXPECT_EQ(Picture().At(100, 20), 0xFF000000u | App->IttenWheel->ReadPixel(100, 20));
  EXPECT_EQ(Picture().At(190, 100), 0xFF000000u | App->IttenWheel->ReadPixel(190, 100));

  Click(App->ModeButtons[1]);  // "Web"
  EXPECT_EQ(App->DisplayMode, 1);
  EXPECT_EQ(GadgetText(Marker(0).TextField), "ea5f1f");
  EXPECT_EQ(GadgetText(Marker(1).TextField), "0994bb");

  Click(App->HarmonyButtons[5]);  // "3-2"
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(GadgetShown(Marker(i).Selector)) << i;
  EXPECT_EQ(Marker(2).Color, App->IttenWheel->ReadPixel(177, 54));  // 330 degrees
  EXPECT_EQ(GadgetText(Marker(2).TextField), "f18d1c");

  Click(App->ModeButtons[0]);  // "Hue"
  EXPECT_EQ(App->DisplayMode, 0);
  EXPECT_EQ(GadgetText(Marker(0).TextField), std::to_string(HueText(converter, App->IttenWheel->ReadPixel(190, 100))));
  Click(App->WheelButtons[2]);  // "Küppers"
  EXPECT_EQ(Marker(0).Color, 0xFFFF0083u);
}

// A click anywhere in a button's rectangle selects it and is reported, not only on its mark and
// text: at its left end, its middle and its right end ("Komplement." ends where its group does).
TEST_F(EventLoop, EveryButtonTakesAClickAnywhereInItsRectangle) {
  std::vector<Gadget*> buttons(App->WheelButtons.begin(), App->WheelButtons.end());
  buttons.insert(buttons.end(), App->HarmonyButtons.begin(), App->HarmonyButtons.end());
  buttons.insert(buttons.end(), App->ModeButtons.begin(), App->ModeButtons.end());
  for (Gadget* button : buttons) {
    const GadgetRect shape = GadgetShape(button);
    const int visibleWidth = std::min(shape.Width, GadgetShape(GadgetParent(button)).Width - shape.X);
    for (const int x : {0, visibleWidth / 2, visibleWidth - 1}) {
      SCOPED_TRACE(GadgetText(button) + " at x " + std::to_string(x));
      // Another button of the group selected first, so that a click that misses shows.
      for (Gadget* sibling : Children(GadgetParent(button)))
        if (sibling != button) SelectButton(sibling, 1);
      ASSERT_FALSE(Checked(button));
      Seen.clear();
      ClickAt(Corner(button) + WindowPoint{x, shape.Height / 2});
      EXPECT_TRUE(Checked(button));
      ASSERT_EQ(Seen.size(), 1u);
      EXPECT_EQ(Seen[0].Id, GadgetAction);
      EXPECT_EQ(Seen[0].Source, button);
    }
  }
}

TEST_F(EventLoop, ClickingTheSelectedButtonAgainChangesNothingVisible) {
  const WindowImage before = Picture();
  const std::vector<std::string> texts = Texts();
  for (const Gadget* button : {App->WheelButtons[0], App->HarmonyButtons[0], App->ModeButtons[0]}) {
    Seen.clear();
    Click(button);
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Id, GadgetAction);
    EXPECT_EQ(Seen[0].Source, button);
  }
  EXPECT_EQ(Texts(), texts);
  // Wine's radio buttons draw a focus frame round the text of the one clicked last, whatever the
  // window's keyboard-cue state says.
  if (UnderWine()) return;
  EXPECT_EQ(Picture(), before);
}

TEST_F(EventLoop, TypingIntoAFieldIsIgnoredUntilTheNextPlacement) {
  ClickAt(Corner(Marker(1).TextField) + WindowPoint{40, 9});
  Seen.clear();
  TypeText("xy");
  EXPECT_EQ(GadgetText(Marker(1).TextField), "164xy");
  ASSERT_FALSE(Seen.empty());
  EXPECT_EQ(Seen[0].Id, GadgetAction);
  EXPECT_EQ(Seen[0].Source, Marker(1).TextField);
  EXPECT_EQ(App->BaseAngle, 0);
  Grab(0);
  MoveTo(Wheel(190, 101));
  EXPECT_EQ(GadgetText(Marker(1).TextField), std::to_string(HueText(*App->ColorConverter, Marker(1).Color)));
}

// The keyboard walks the controls as a desktop user expects: Tab goes from field to field and
// into each group at its selected button, selecting nothing on the way; an arrow key selects the
// next button of the group, one action, whose effect shows at once.
TEST_F(EventLoop, TabWalksTheControlsAndAnArrowKeySelectsTheNextButton) {
  const auto tab = [] {
    PressKey(Key::Tab);
    ReleaseKey(Key::Tab);
  };
  Click(App->WheelButtons[1]);  // "Itten", so that the group's selected button is not its first
  ClickAt(Corner(Marker(0).TextField) + WindowPoint{40, 9});
  ASSERT_EQ(Focused(), Marker(0).TextField);
  Seen.clear();
  const Gadget* const walk[] = {Marker(1).TextField, App->WheelButtons[1], App->HarmonyButtons[0], App->ModeButtons[0],
                                Marker(0).TextField};
  for (const Gadget* next : walk) {
    tab();
    EXPECT_EQ(Focused(), next) << GadgetText(next);
  }
  EXPECT_TRUE(Seen.empty());
  EXPECT_EQ(App->CurrentWheel, App->IttenWheel.get());

  for (int i = 0; i < 3; ++i) tab();
  ASSERT_EQ(Focused(), App->HarmonyButtons[0]);
  PressKey(Key::Down);
  ReleaseKey(Key::Down);
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_EQ(Seen[0].Id, GadgetAction);
  EXPECT_EQ(Seen[0].Source, App->HarmonyButtons[1]);
  EXPECT_TRUE(Checked(App->HarmonyButtons[1]));
  EXPECT_TRUE(GadgetShown(Marker(2).Selector));
}

TEST_F(EventLoop, ClosingTheWindowEndsTheProcessWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Grab(0);
        MoveTo(Wheel(150, 150));
        CloseBox();
        std::_Exit(3);  // not reached
      },
      ::testing::ExitedWithCode(0), "");
}
