// Pointer events: targets, bubbling, the input lock, keyed subscriptions,
// changes to the tree during a dispatch, clicks, dragging and the cursor.
#include <gtest/gtest.h>

#include "runtime_fixtures.h"

namespace velmora::test {
namespace {

using rt::ListenerKey;
using rt::Point;
using rt::PointerEvent;
using rt::PointerType;
using rt::Rect;

// root (full canvas) > panel (100..300) > button (150..200); a sibling
// "cover" over the button's right half, hidden unless a test shows it.
class EventsTest : public ::testing::Test, public RuntimeFixture {
 public:
  Journal journal;
  // The stage gets a shared pointer to this clip as well. The three raw pointers below own nothing
  // and stay valid only while their clips hang in the tree.
  std::shared_ptr<Probe> root;
  Clip* panel = nullptr;
  Clip* button = nullptr;
  Clip* cover = nullptr;

  // The table test calls this again for each case, so it builds a whole new tree, replaces the
  // stage's root and points all four members at the new clips.
  void SetUp() override {
    root = makeProbe({"root", frames(1), {}, Rect::of(0, 0, 800, 480)}, &journal);
    stage.setRoot(root);
    panel = root->addChild(makeProbe({"panel", frames(1), {}, Rect::of(0, 0, 200, 200)}, &journal));
    panel->x = panel->y = 100;
    button = panel->addChild(makeProbe({"button", frames(1), {}, Rect::of(0, 0, 50, 50)}, &journal));
    button->x = button->y = 50;  // stage 150..200
    // The cover stays at (0, 0) and its rectangle carries the offset, so it spans 175..275 by
    // 150..200 on the stage. It is added after the panel and so lies above the button.
    cover = root->addChild(makeProbe({"cover", frames(1), {}, Rect::of(175, 150, 100, 50)}, &journal));
    cover->visible = false;
    // The root gets no instance name here, which is why the recorder below writes "root" for a
    // clip with an empty name.
    panel->setName("panel");
    button->setName("button");
    cover->setName("cover");
  }

  // Records "<listener>:<target>" for every event of `type` heard.
  std::vector<std::string> heard;
  // Can be called for several types in one test; all of them append to the same list, in the order
  // heard. One key serves for every clip because each connection is to a different signal.
  void listen(PointerType type) {
    for (Clip* c : {static_cast<Clip*>(root.get()), panel, button, cover}) {
      c->on(type).connect(ListenerKey::named(this, "rec"), [this, c](const PointerEvent& e) {
        // The current target changes with each clip on the way up, while the target stays the clip
        // that was hit.
        EXPECT_EQ(e.currentTarget, c);
        heard.push_back(c->name().empty() ? "root" : c->name());
        // A null target means that no clip took the pointer, and it is written as "stage".
        heard.back() += ":" + (e.target ? (e.target->name().empty() ? "root" : e.target->name()) : "stage");
      });
    }
    stage.on(type).connect(ListenerKey::named(this, "rec"), [this](const PointerEvent& e) {
      heard.push_back("stage:" + (e.target ? (e.target->name().empty() ? "root" : e.target->name()) : "stage"));
    });
  }
};

TEST_F(EventsTest, EventBubblesFromTargetThroughAncestorsToStage) {
  listen(PointerType::Down);
  // (160, 160) lies in the button's 150..200 square, and the hidden cover takes no part.
  stage.pointerDown({160, 160});
  EXPECT_EQ(heard, (std::vector<std::string>{"button:button", "panel:button", "root:button", "stage:button"}));
}

TEST_F(EventsTest, TargetFollowsVisibilityAndMouseFlags) {
  struct Case {
    const char* what;
    std::function<void(EventsTest&)> arrange;
    Point at;
    const char* target;  // instance name, "root" or "stage"
  };
  // Two points do most of the work: (190, 160) lies in both the button and the cover, while (160,
  // 160) is left of the cover's edge at 175. The zero-scale cases have no inverse mapping to rely
  // on; the button's is probed at (700, 400) to show that a flattened clip does not catch a
  // distant point.
  const std::vector<Case> cases = {
      {"plain hit", [](EventsTest&) {}, {160, 160}, "button"},
      {"visible cover on top", [](EventsTest& t) { t.cover->visible = true; }, {190, 160}, "cover"},
      {"outside the cover", [](EventsTest& t) { t.cover->visible = true; }, {160, 160}, "button"},
      {"panel keeps children out", [](EventsTest& t) { t.panel->mouseChildren = false; }, {160, 160}, "panel"},
      {"button not mouse-enabled", [](EventsTest& t) { t.button->mouseEnabled = false; }, {160, 160}, "panel"},
      {"hidden button", [](EventsTest& t) { t.button->visible = false; }, {160, 160}, "panel"},
      {"nothing but the root", [](EventsTest&) {}, {700, 400}, "root"},
      {"input lock", [](EventsTest& t) { t.root->mouseEnabled = t.root->mouseChildren = false; }, {160, 160},
       "stage"},
      {"panel scaled to nothing", [](EventsTest& t) { t.panel->scaleX = 0; }, {160, 160}, "root"},
      {"button scaled to nothing", [](EventsTest& t) { t.button->scaleY = 0; }, {700, 400}, "root"},
      {"cover the pointer passes through",
       [](EventsTest& t) {
         t.cover->visible = true;
         t.cover->pointerThrough = true;
       },
       {190, 160}, "button"},
      {"panel the pointer passes through, with its children",
       [](EventsTest& t) { t.panel->pointerThrough = true; }, {160, 160}, "root"},
  };
  for (const auto& c : cases) {
    // The cases change flags and scales on the clips, so each needs a fresh tree.
    SetUp();
    c.arrange(*this);
    Clip* t = stage.targetAt(c.at);
    std::string got = !t ? "stage" : t == root.get() ? "root" : t->name();
    EXPECT_EQ(got, c.target) << c.what;
  }
}

// With both flags off the root and all below it are out of hit testing, so each event has a null
// target and only the stage's listener runs. The third entry is the click: down and up both found
// no clip, which counts as the same target.
TEST_F(EventsTest, LockedRootStillLetsTheStageHearEverything) {
  root->mouseEnabled = root->mouseChildren = false;
  listen(PointerType::Down);
  listen(PointerType::Up);
  listen(PointerType::Click);
  stage.pointerDown({160, 160});
  stage.pointerUp({160, 160});
  EXPECT_EQ(heard, (std::vector<std::string>{"stage:stage", "stage:stage", "stage:stage"}));
}

TEST_F(EventsTest, SubscribingTwiceRunsTheHandlerOnce) {
  int runs = 0;
  auto key = ListenerKey::named(this, "once");
  EXPECT_TRUE(button->on(PointerType::Down).connect(key, [&](const PointerEvent&) { ++runs; }));
  // The refused connect returns false and leaves one handler under the key, so callers may
  // subscribe again without counting.
  EXPECT_FALSE(button->on(PointerType::Down).connect(key, [&](const PointerEvent&) { ++runs; }));
  stage.pointerDown({160, 160});
  EXPECT_EQ(runs, 1);
}

// The first handler removes itself and the one due after it. The first press must therefore skip
// "second", and the second press finds neither, which leaves a single entry for two presses.
TEST_F(EventsTest, HandlersRemovedDuringDispatchDoNotRun) {
  auto& sig = button->on(PointerType::Down);
  std::vector<std::string> ran;
  sig.connect(ListenerKey::named(this, "first"), [&](const PointerEvent&) {
    ran.push_back("first");
    button->on(PointerType::Down).disconnect(ListenerKey::named(this, "first"));
    button->on(PointerType::Down).disconnect(ListenerKey::named(this, "second"));
  });
  sig.connect(ListenerKey::named(this, "second"), [&](const PointerEvent&) { ran.push_back("second"); });
  stage.pointerDown({160, 160});
  stage.pointerDown({160, 160});
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
}

// The panel and the stage come after the button in the bubbling order, yet handlers they gain
// while the button's handler runs must miss that event. The second press runs the adder again, but
// its keys are already connected, so each counter goes to 1 and not 2.
TEST_F(EventsTest, HandlersAddedDuringDispatchFirstHearTheNextEvent) {
  int ancestor = 0, onStage = 0;
  button->on(PointerType::Down).connect(ListenerKey::named(this, "adder"), [&](const PointerEvent&) {
    panel->on(PointerType::Down).connect(ListenerKey::named(this, "late"), [&](const PointerEvent&) { ++ancestor; });
    stage.on(PointerType::Down).connect(ListenerKey::named(this, "late"), [&](const PointerEvent&) { ++onStage; });
  });
  stage.pointerDown({160, 160});
  EXPECT_EQ(ancestor, 0);
  EXPECT_EQ(onStage, 0);
  stage.pointerDown({160, 160});
  EXPECT_EQ(ancestor, 1);
  EXPECT_EQ(onStage, 1);
}

TEST_F(EventsTest, ClipsRemovedDuringDispatchAreSkipped) {
  listen(PointerType::Down);
  // A weak pointer observes the panel's lifetime without prolonging it.
  std::weak_ptr<Clip> watch = panel->self();
  // Connected after the recorder on the same signal, so "button:button" is noted before the panel
  // goes. The panel's own listener is then skipped, but the root and the stage still read the
  // target's name, so the button has to live until the dispatch ends.
  button->on(PointerType::Down).connect(ListenerKey::named(this, "remover"), [this](const PointerEvent&) {
    root->removeChild(panel);  // takes the button with it
  });
  stage.pointerDown({160, 160});
  EXPECT_EQ(heard, (std::vector<std::string>{"button:button", "root:button", "stage:button"}));
  // The dispatch must have dropped its own references by the time the press returns. From here on
  // the raw panel and button pointers dangle.
  EXPECT_TRUE(watch.expired()) << "nothing else holds the removed panel";
}

TEST_F(EventsTest, ClickNeedsDownAndUpOnTheSameTarget) {
  listen(PointerType::Click);
  stage.pointerDown({160, 160});
  // (260, 260) is inside the panel's 100..300 but outside the button, so the two targets differ
  // and not even the common ancestor gets a click.
  stage.pointerUp({260, 260});  // up on the panel
  EXPECT_TRUE(heard.empty());
  stage.pointerDown({160, 160});
  // Movement between down and up does not cancel a click as long as both ends hit the button.
  stage.pointerMove({190, 190});
  stage.pointerUp({170, 170});
  EXPECT_EQ(heard, (std::vector<std::string>{"button:button", "panel:button", "root:button", "stage:button"}));
}

TEST_F(EventsTest, DraggedClipKeepsItsOriginOnThePointer) {
  panel->scaleX = 2;  // the button's parent is scaled: positions are in its coordinates
  stage.pointerMove({300, 200});
  // The button jumps to the pointer at once, before any further move. Its local x becomes (300 -
  // 100) / 2 = 100, and at stage x 420 it is 160.
  stage.startDrag(button);
  EXPECT_DOUBLE_EQ(button->localToStage({0, 0}).x, 300);
  stage.pointerMove({420, 260});
  EXPECT_DOUBLE_EQ(button->localToStage({0, 0}).x, 420);
  EXPECT_DOUBLE_EQ(button->localToStage({0, 0}).y, 260);
  stage.stopDrag();
  // After the stop the button stays where the last dragged move put it.
  stage.pointerMove({10, 10});
  EXPECT_DOUBLE_EQ(button->localToStage({0, 0}).x, 420);
}

TEST_F(EventsTest, HandCursorOverControlsOnlyWhileThePointerShows) {
  panel->handCursor = true;
  // The flag is on the panel and the pointer is over the button, so the search has to go up
  // through the ancestors.
  stage.pointerMove({160, 160});
  EXPECT_TRUE(stage.handCursor()) << "the button is inside a control";
  // No move follows, so hiding the pointer alone must turn the hand off.
  stage.setPointerVisible(false);
  EXPECT_FALSE(stage.handCursor());
  stage.setPointerVisible(true);
  stage.pointerMove({700, 400});
  EXPECT_FALSE(stage.handCursor());
  root->mouseEnabled = root->mouseChildren = false;
  stage.pointerMove({160, 160});
  EXPECT_FALSE(stage.handCursor()) << "locked input shows no hand";
}

}  // namespace
}  // namespace velmora::test
