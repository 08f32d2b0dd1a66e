// The honey drag puzzle and the drag pieces, played through the input layer on small scenes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_events.h"
#include "game/input/interactives_input_manager.h"
#include "game/persistence/drag_puzzle_save_load_manager.h"
#include "game/puzzles/drag_controller.h"
#include "game/puzzles/drag_stretch.h"
#include "support/world_harness.h"

namespace puzzletest {
namespace {

using beehive::InteractivesInputManager;

// Input managers, a camera showing -8.9..8.9 by -5..5, and an open interaction gate.
constexpr const char* kInputObjects = R"(
    {"name": "InputManager", "behaviours": [{"type": "InputManager"}]},
    {"name": "Camera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "PlayerInputManager", "behaviours": [{"type": "PlayerInputManager"}]},
    {"name": "InputReader", "behaviours": [{"type": "InputReader"}]},
    {"name": "InteractivesInputManager", "behaviours": [{"type": "InteractivesInputManager"}]},
    {"name": "UIManager", "behaviours": [{"type": "UIManager", "isGameInteractionAllowed": true}]},)";

// Two horizontal blobs and a vertical one between end markers at x = -6 and 6, the key, its reset
// button, the left click barrier and the puzzle's save manager.
std::string PuzzleScene() {
  // Builds the JSON of one piece. The name serves twice, as the object's name and as the reference
  // from its DragBetweenPointsBehaviour to its own DragController. The text ends in a comma, so
  // another object has to follow it.
  auto blob = [](const char* name, int id, const char* dir, float x, float y) {
    return std::string(R"({"name": ")") + name + R"(", "tag": "Drag", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "behaviours": [
        {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "SpriteRenderer", "size": [1, 1]},
        {"type": "DragController", "id": )" + std::to_string(id) + R"(, "dragDirection": ")" + dir +
           R"(", "dragSpeed": 50},
        {"type": "DragBetweenPointsBehaviour", "pointLeft": "Left", "pointRight": "Right", "dragController": ")" +
           name + R"("}]},)";
  };
  // The input objects and the blobs each end in a comma, so they can be chained in front of the
  // rest. The last object, Saves, closes the list without one.
  return std::string(R"({"objects": [)") + kInputObjects + R"(
    {"name": "Left", "position": [-6, 0]},
    {"name": "Right", "position": [6, 0]},)" +
         blob("BlobA", 11, "Horizontal", -3, 0) + blob("BlobB", 12, "Horizontal", 0, 2) +
         blob("BlobC", 13, "Vertical", 3, -2) + R"(
    {"name": "Key", "position": [-5, -4]},
    {"name": "Barrier", "tag": "ClickBarrier"},
    {"name": "ResetBtn", "tag": "Reset", "position": [6, -4], "behaviours": [
        {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "InGameBtn", "id": 5}]},
    {"name": "Puzzle", "behaviours": [{"type": "DragPuzzleManager",
        "DragPuzzleItems": ["BlobA", "BlobB", "BlobC"], "puzzleKey": "Key", "resetBtn": "ResetBtn"}]},
    {"name": "Saves", "behaviours": [{"type": "DragPuzzleSaveLoadManager",
        "dragPuzzleManager": "Puzzle", "dragPuzzleLeftClickBarrier": "Barrier"}]}
  ]})";
}

// Writes different events into one list of short lines, such as "start 11" or "keyOnPlate true",
// so a test can ask for one by its text or check that nothing was raised at all.
struct DragLog {
  std::vector<std::string> lines;
  void Start(int id, eng::Vec3) { lines.push_back("start " + std::to_string(id)); }
  void End(int id) { lines.push_back("end " + std::to_string(id)); }
  void KeyOnPlate(bool on) { lines.push_back(std::string("keyOnPlate ") + (on ? "true" : "false")); }
  // Compares whole lines, so "start 1" does not match "start 11".
  bool Has(const std::string& l) const { return std::find(lines.begin(), lines.end(), l) != lines.end(); }
};

class DragPuzzle : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything, "", beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    ASSERT_NE(harness->LoadText("Puzzle", PuzzleScene()), nullptr);
    harness->Frames(2);
    auto* hub = beehive::GameEvents::current();
    // Subscribed after loading and two frames, so an empty log means that the test's own input
    // raised nothing.
    hub->onStartDrag.Subscribe(&log, &DragLog::Start);
    hub->onEndDrag.Subscribe(&log, &DragLog::End);
    hub->onDragPuzzleDataUpdate.Subscribe(&log, &DragLog::KeyOnPlate);
  }
  void TearDown() override {
    // The hub holds a pointer to the log, so it is unsubscribed while the hub exists, and the
    // world is destroyed after that. The null check covers a SetUp that stopped early.
    if (auto* hub = beehive::GameEvents::registered()) {
      hub->onStartDrag.Unsubscribe(&log, &DragLog::Start);
      hub->onEndDrag.Unsubscribe(&log, &DragLog::End);
      hub->onDragPuzzleDataUpdate.Unsubscribe(&log, &DragLog::KeyOnPlate);
    }
    harness.reset();
  }
  // Dereferences the lookup unchecked, so the path has to name an object of the scene.
  eng::Vec3 At(const char* path) { return harness->Find(path)->position(); }
  beehive::DragController* Piece(const char* path) { return harness->Get<beehive::DragController>(path); }
  // A drag, then frames for the pieces to settle.
  // Slow enough for a piece to stay under the finger.
  void DragAndSettle(eng::Vec2 from, eng::Vec2 to) {
    // Sixty steps make a move of 1.5 units advance 0.025 a frame. The ten frames afterwards run
    // with the finger already lifted.
    harness->Drag(from, to, 60);
    harness->Frames(10);
  }

  std::unique_ptr<beehive_test::TestWorld> harness;
  DragLog log;
};

// One row of the axis test. The name becomes part of the test's name, so it has to be unique and
// made of characters gtest accepts there.
struct AxisCase {
  const char* name;
  const char* piece;
  eng::Vec2 move;      // finger travel
  eng::Vec2 expected;  // piece travel
};

// Adds the parameter to the fixture, so each case runs on a freshly loaded scene and a piece used
// twice starts from its scene position both times.
class DragAxes : public DragPuzzle, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(DragAxes, APieceFollowsTheFingerAlongItsOwnAxisOnly) {
  const AxisCase& c = GetParam();
  const eng::Vec3 before = At(c.piece);
  DragAndSettle({before.x, before.y}, {before.x + c.move.x, before.y + c.move.y});
  const eng::Vec3 after = At(c.piece);
  // The tolerance of 0.15 is well below the 0.4 of sideways travel in the cases that test it, so a
  // piece that followed the wrong axis would fail here.
  EXPECT_NEAR(after.x - before.x, c.expected.x, 0.15f);
  EXPECT_NEAR(after.y - before.y, c.expected.y, 0.15f);
  EXPECT_TRUE(Piece(c.piece)->isDragEnd);
  EXPECT_FALSE(InteractivesInputManager::CurrentlyDraggedId) << "the lifted finger frees the drag";
}

// The sideways travel of 0.4 is less than half the collider's size of 1, so the finger stays over
// the piece while it drifts off the axis.
INSTANTIATE_TEST_SUITE_P(
    Pieces, DragAxes,
    ::testing::Values(AxisCase{"HorizontalRight", "BlobA", {1.5f, 0}, {1.5f, 0}},
                      AxisCase{"HorizontalIgnoresTheVertical", "BlobA", {1, 0.4f}, {1, 0}},
                      AxisCase{"HorizontalLeft", "BlobB", {-2, 0}, {-2, 0}},
                      AxisCase{"VerticalIgnoresTheHorizontal", "BlobC", {0.4f, 1.5f}, {0, 1.5f}},
                      AxisCase{"VerticalDown", "BlobC", {0, -1}, {0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragPuzzle, APiecePushedIntoAnEndMarkerIsNudgedBackAndStopsUntilANewDrag) {
  // From -3 towards the left marker at -6: the drag is cut off at the end.
  DragAndSettle({-3, 0}, {-7.5f, 0});
  const float stopped = At("BlobA").x;
  // The finger asks for -7.5, but the marker is at -6 and the piece is half a unit wide to each
  // side, which puts its centre near -5.5. The accepted range is -5.7 to -4.5.
  EXPECT_GT(stopped, -6 + 0.5f - 0.2f);
  EXPECT_LT(stopped, -4.5f);
  EXPECT_TRUE(Piece("BlobA")->isDragEnd);
  // Following the finger on, after the cut, moves nothing.
  harness->Frames(10);
  EXPECT_EQ(At("BlobA").x, stopped);
  // New drags pull it out again (the first one may only nudge it inside the markers' band).
  DragAndSettle({stopped, 0}, {stopped + 1, 0});
  const float next = At("BlobA").x;
  // The drag asks for a whole unit, yet just the nudge of 0.1 is required of it. The 1e-4 allows
  // for float rounding.
  EXPECT_GE(next, stopped + 0.1f - 1e-4f);
  // Starts where the first drag left the piece, now inside the markers' band, so most of the
  // finger's travel has to arrive this time.
  DragAndSettle({next, 0}, {next + 1, 0});
  EXPECT_GT(At("BlobA").x, next + 0.5f);
}

TEST_F(DragPuzzle, ADragOverAnotherPieceKeepsTheFirstPiecesIdAndLeavesTheOtherAlone) {
  const eng::Vec3 b = At("BlobB");
  // A up and across B's row: the finger passes over B, whose id never goes out.
  harness->Press({-3, 0});
  harness->Frame();
  // The finger leaves A's collider in one step, and A, being horizontal, does not follow it up.
  // The id must stay 11 all the same: the drag belongs to the piece that began it, not to whatever
  // is under the finger.
  harness->Move({-3, 2});
  harness->Frame();
  EXPECT_EQ(InteractivesInputManager::CurrentlyDraggedId, 11);
  // Ends on the very centre of B, where a press would have picked B up.
  harness->Move({0, 2});
  harness->Frames(3);
  harness->Release({0, 2});
  harness->Frames(10);
  EXPECT_EQ(At("BlobB").x, b.x);
  EXPECT_EQ(At("BlobB").y, b.y);
  EXPECT_FALSE(log.Has("start 12"));
  EXPECT_TRUE(log.Has("start 11"));
}

TEST_F(DragPuzzle, ADragStartWhileAnotherPieceHoldsTheDragIsIgnored) {
  // No piece in the scene has this id, so none of them can mistake the running drag for its own.
  InteractivesInputManager::CurrentlyDraggedId = 99;  // a mini hive's drag still running
  const eng::Vec3 a = At("BlobA");
  harness->Press({-3, 0});
  harness->Frame();
  harness->Move({-2, 0});
  harness->Frames(5);
  EXPECT_TRUE(log.lines.empty()) << "no drag start at all";
  EXPECT_TRUE(Piece("BlobA")->isDragEnd);
  harness->Release({-2, 0});
  harness->Frames(10);
  EXPECT_EQ(At("BlobA").x, a.x);
}

TEST_F(DragPuzzle, DragEventsWithAnotherIdLeaveEveryPieceIdle) {
  auto* hub = beehive::GameEvents::current();
  const eng::Vec3 a = At("BlobA");
  // Sent on the hub directly, so the pieces have to turn the foreign id away themselves. As the
  // check below shows, such a start does not become the current drag either.
  hub->StartDrag(77, eng::Vec3{-3, 0, 0});
  hub->PerformDrag(77, eng::Vec3{0, 0, 0});
  harness->Frames(5);
  for (const char* p : {"BlobA", "BlobB", "BlobC"}) EXPECT_TRUE(Piece(p)->isDragEnd) << p;
  EXPECT_FALSE(InteractivesInputManager::CurrentlyDraggedId);
  // A piece's own drag end only counts while it holds the drag.
  hub->StartDrag(11, eng::Vec3{-3, 0, 0});
  // While 11 holds the drag, the end of another id must neither free the drag nor stop the piece.
  hub->EndDrag(12);
  EXPECT_EQ(InteractivesInputManager::CurrentlyDraggedId, 11);
  EXPECT_FALSE(Piece("BlobA")->isDragEnd);
  hub->EndDrag(11);
  EXPECT_TRUE(Piece("BlobA")->isDragEnd);
  // A start and an end with no drag step between them leave the piece where it was.
  EXPECT_EQ(At("BlobA").x, a.x);
}

TEST_F(DragPuzzle, AReleaseOffEveryPieceRaisesNoEndButFreesTheDrag) {
  harness->Press({-3, 0});
  harness->Frame();
  harness->Move({-3, 4.5f});  // off every collider: a vertical move of a horizontal piece
  harness->Frames(3);
  harness->Release({-3, 4.5f});
  harness->Frame();
  EXPECT_TRUE(log.Has("start 11"));
  EXPECT_FALSE(log.Has("end 11"));
  // The drag is freed without an end event having been raised, so a listener cannot count on each
  // start being followed by an end.
  EXPECT_FALSE(InteractivesInputManager::CurrentlyDraggedId);
}

TEST_F(DragPuzzle, TheResetButtonPutsThePiecesAndAHiddenKeyBack) {
  const eng::Vec3 a = At("BlobA"), c = At("BlobC"), key = At("Key");
  // Each piece is pulled along its own axis, A sideways and C upwards, so both really leave their
  // places and the reset has something to undo.
  DragAndSettle({-3, 0}, {-1.5f, 0});
  DragAndSettle({3, -2}, {3, -0.5f});
  harness->Find("Key")->SetPosition({2, 2, 0});
  harness->Find("Key")->SetActive(false);
  // Without this a drag that had failed would let the position checks below pass with no reset at
  // all.
  ASSERT_GT(At("BlobA").x, a.x + 1);
  // Opened after the drags, so it holds what the tap on the button logs and nothing from before.
  eng::log::Capture cap;
  harness->TapObject("ResetBtn");
  harness->Seconds(0.5f);
  EXPECT_TRUE(cap.Contains("ResetBtn clicked"));
  EXPECT_EQ(At("BlobA").x, a.x);
  EXPECT_EQ(At("BlobC").y, c.y);
  EXPECT_TRUE(harness->Find("Key")->activeSelf());
  EXPECT_EQ(At("Key").x, key.x);
  for (const char* p : {"BlobA", "BlobB", "BlobC"}) EXPECT_TRUE(Piece(p)->isDragEnd) << p;
}

TEST_F(DragPuzzle, TheSaveManagerReadsAndAppliesTheLivePuzzle) {
  auto* saves = beehive::DragPuzzleSaveLoadManager::instance();
  ASSERT_NE(saves, nullptr);
  // The key and the barrier are changed in the live scene, so the saved values have to come from
  // there and not from what was loaded.
  harness->Find("Key")->SetPosition({1.5f, -3, 0});
  harness->Find("Barrier")->SetActive(false);
  beehive::HoneyDragPuzzleData saved;
  saves->Save(saved);
  EXPECT_EQ(saved.puzzleKeyPosition, (eng::Vec3{1.5f, -3, 0}));
  EXPECT_FALSE(saved.isDragPuzzleLeftClickBarrierActive);

  // No frame runs between the load and the checks: the key's position, the barrier and the
  // key-on-plate event all have to be in effect when Load returns.
  saves->Load({{-2, -3.5f, 0}, true, true});
  EXPECT_EQ(At("Key"), (eng::Vec3{-2, -3.5f, 0}));
  EXPECT_TRUE(harness->Find("Barrier")->activeSelf());
  EXPECT_TRUE(log.Has("keyOnPlate true"));
  // The load before switched the barrier on, so false has to switch it off again, and the event
  // must go out for false as well as for true.
  saves->Load({{-2, -3.5f, 0}, false, false});
  EXPECT_FALSE(harness->Find("Barrier")->activeSelf());
  EXPECT_TRUE(log.Has("keyOnPlate false"));
}

// The simple stretch pieces: DragDrop in its stretch mode grows only while the finger is above where it
// started, and snaps back on release.
TEST(DragDropStretch, GrowsOnlyAboveTheStartAndSnapsBackOnRelease) {
  beehive_test::TestWorld w(beehive_test::kEverything, "", beehive_test::ShippedContentDir());
  w.quitAtEnd = true;
  // DragController and DragDrop carry the same id, so one drag reaches both. The collider is 8
  // high, so the finger's whole range from -1.8 to 3 begins and stays over it.
  ASSERT_NE(w.LoadText("Stretch", std::string(R"({"objects": [)") + kInputObjects + R"(
    {"name": "Cap", "tag": "Drag", "behaviours": [{"type": "BoxCollider2D", "size": [2, 8]},
        {"type": "DragController", "id": 31},
        {"type": "DragDrop", "id": 31, "dragDropOption": "Stretch", "movementSpeed": 50, "maxHeight": 3}]}
  ]})"), nullptr);
  w.Frames(2);
  eng::Object* cap = w.Find("Cap");
  w.Press({0, 0});
  w.Frame();
  for (int i = 1; i <= 6; ++i) {
    w.Move({0, -0.3f * static_cast<float>(i)});
    w.Frame();
  }
  EXPECT_EQ(cap->localScale().y, 1) << "a finger below its start point grows nothing";
  // Still the same drag: the finger comes up from -1.8 and passes its start point at 0, and from
  // there on the piece may grow.
  for (int i = 1; i <= 6; ++i) {
    w.Move({0, 0.5f * static_cast<float>(i)});
    w.Frame();
  }
  EXPECT_GT(cap->localScale().y, 1.3f);
  // The bound lies 0.2 above the maxHeight of 3, so a last growth step that ends slightly past the
  // limit is accepted.
  EXPECT_LE(cap->localScale().y, 3.2f + 1e-4f);
  w.Release({0, 3});
  w.Frames(5);
  EXPECT_EQ(cap->localScale().y, 1) << "no growth step after the release";
}

}  // namespace
}  // namespace puzzletest

namespace puzzletest {
namespace {

// DragStretch grows by half the finger's upward travel up to its maxHeight, eases back after the release,
// and a new drag on a still stretched piece goes on from its current size.
TEST(DragStretchPiece, GrowsByHalfTheFingersTravelUpToItsLimitAndEasesBack) {
  beehive_test::TestWorld w(beehive_test::kEverything, "", beehive_test::ShippedContentDir());
  w.quitAtEnd = true;
  // The collider is 9 high, so the finger is over the piece at both ends of the longest pull, -3
  // and 3.
  ASSERT_NE(w.LoadText("Stretch", std::string(R"({"objects": [)") + kInputObjects + R"(
    {"name": "Column", "tag": "Drag", "behaviours": [{"type": "BoxCollider2D", "size": [2, 9]},
        {"type": "SpriteRenderer", "size": [1, 1]}, {"type": "DragController", "id": 41},
        {"type": "DragStretch", "id": 41, "maxHeight": 3}]}
  ]})"), nullptr);
  w.Frames(2);
  auto* stretch = w.Get<beehive::DragStretch>("Column");
  auto* sprite = w.Get<eng::SpriteRenderer>("Column");
  // Leaves the finger down after its 20 steps, so the size can be checked during the drag. Each
  // call has to be followed by a Release before the next press.
  auto pull = [&](float from, float to) {
    w.Press({0, from});
    w.Frame();
    for (int i = 1; i <= 20; ++i) {
      w.Move({0, from + (to - from) * static_cast<float>(i) / 20.f});
      w.Frame();
    }
  };
  pull(-3, -2);  // one unit up
  // One unit of travel counts half: 1 + 1 / 2 = 1.5. The sprite is checked for its direction
  // alone.
  EXPECT_NEAR(stretch->objScale.y, 1.5f, 0.06f);
  EXPECT_GT(sprite->size.y, 1.0f);
  w.Release({0, -2});
  w.Frames(30);
  // Read half a second after the release, while the piece is still easing back, to give the second
  // drag a stretched starting size.
  const float easing = sprite->size.y;
  EXPECT_TRUE(stretch->isStretchBack);

  pull(-3, 3);  // six units more: the limit holds it
  // Half of six units is 3, which on top of the size it already has would go past the limit. It
  // has to stop at 3 or within 0.2 above it.
  EXPECT_GE(stretch->objScale.y, 3.0f);
  EXPECT_LT(stretch->objScale.y, 3.2f);
  EXPECT_GT(sprite->size.y, easing) << "grown on from where it was, not from the start";
  w.Release({0, 3});
  // Easing back takes far longer than the 30 frames given to it above, so the end size is looked
  // at after six seconds.
  w.Seconds(6);
  EXPECT_LT(sprite->size.y, 1.2f) << "eased back on release";
}

}  // namespace
}  // namespace puzzletest
