// Where a dial lock's answers stand: "Not the code" and "It doesn't budge.
// Something else must tell you more." each cover no other text of the
// screen (the lock's instruction line, the close-up's title, the Back
// button) on any dial lock of the game, whole, as the stage draws them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/answers.h"
#include "art/art.h"
#include "game_fixture.h"
#include "rooms/f2/f2_contents.h"
#include "rooms/f4/f4_contents.h"
#include "rooms/main/main_contents.h"
#include "runtime/recording_renderer.h"
#include "runtime/render_tree.h"
#include "state/my_var.h"

namespace velmora {
namespace {

struct LockCase {
  const char* scene;
  const char* spot;  // the hotspot's path
  const DialLockSpec& (*spec)();
};

const LockCase kLocks[] = {
    {"main", "dor1.dor.m3", mainDialSpec}, {"f2", "dor3.dor.m1", f2GreenSpec}, {"f2", "dor3.dor.m2", f2ShapeSpec},
    {"f2", "dor3.dor.m5", f2SnakeSpec},    {"f4", "dor5.dor.m1", f4NumberSpec},
};

rt::Rect onStage(const rt::Rect& r, const rt::Matrix& m) {
  const rt::Point a = m.apply({r.x, r.y}), b = m.apply({r.right(), r.bottom()});
  return rt::Rect::of(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

struct Drawn {
  rt::Rect pill;                   // the answer's own pill
  std::vector<std::pair<std::string, rt::Rect>> texts;  // every other text, with its box
};

// The stage as drawn: the answer word's pill and the other texts' boxes.
Drawn draw(test::Game& g, const rt::Clip* word) {
  rt::RecordingRenderer rec;
  rt::renderStage(g.runtime.stage, rec);
  Drawn out;
  for (const rt::RecordedEntry& e : rec.entries()) {
    if (e.kind != rt::RecordedEntry::Kind::Draw || e.alpha < 0.05) continue;
    if (e.clip == word) {
      if (const auto* r = std::get_if<rt::RectCmd>(&e.command)) out.pill = onStage(r->rect, e.matrix);
    } else if (const auto* t = std::get_if<rt::TextCmd>(&e.command); t && !t->text.empty()) {
      out.texts.emplace_back(t->text, onStage(t->box, e.matrix));
    }
  }
  return out;
}

struct LockGame : test::Game {
  rt::Clip* box = nullptr;
  explicit LockGame(const LockCase& c) {
    toFirstScene();
    MyVar::reset_fun();
    MyVar::box_taken = true;
    ads().gotoAndStop("f6");  // the scene entered afresh, its hotspots armed
    ads().gotoAndStop(c.scene);
    wait(20);
    click(at(c.spot));
    wait(10);
    box = at(std::string(c.spot) + ".box");
    if (box) click(box->child("cc"));
  }
  // Turns dial k (0-based) on to picture `to`.
  void turn(std::size_t k, int to) {
    rt::Clip* dial = box->child(rt::numberedName("d", static_cast<int>(k + 1)));
    while (dial->currentFrame() < to) click(dial);
  }
};

TEST(DialAnswers, EachAnswerOfADialLockCoversNoOtherText) {
  struct Answer {
    const char* what;
    bool rightCode;  // the code set while the lock waits for more, else a wrong one
    const char* text;
  };
  const Answer answers[] = {{"the right code too soon", true, "It doesn't budge"},
                            {"a wrong code", false, "Not the code"}};
  for (const LockCase& c : kLocks) {
    for (const Answer& a : answers) {
      SCOPED_TRACE(std::string(c.spot) + ", " + a.what);
      LockGame g(c);
      ASSERT_NE(g.box, nullptr);
      ASSERT_EQ(g.box->currentFrame(), 2);
      const std::vector<int>& targets = c.spec().targets;
      for (std::size_t k = 0; k < targets.size(); ++k) {
        // A wrong code: the first dial one past its target (or one short).
        const int wrong = targets[k] < c.spec().pictures ? targets[k] + 1 : targets[k] - 1;
        g.turn(k, a.rightCode || k > 0 ? targets[k] : wrong);
      }
      g.wait(a.rightCode ? 50 : 1000);
      auto* word = g.ads().find("answers.word");
      auto* field = dynamic_cast<AnswerWord*>(word);
      ASSERT_NE(field, nullptr);
      ASSERT_TRUE(field->visible);
      ASSERT_NE(field->text().find(a.text), std::string::npos) << field->text();
      EXPECT_FALSE(*c.spec().solved);
      const Drawn d = draw(g, word);
      ASSERT_FALSE(d.pill.empty);
      EXPECT_TRUE(art::kPlayArea.contains({d.pill.x, d.pill.y}) && art::kPlayArea.contains({d.pill.right(), d.pill.bottom()}))
          << "whole in the play area";
      for (const auto& [text, box] : d.texts) {
        EXPECT_FALSE(box.intersects(d.pill)) << "over \"" << text << "\" at " << box.x << "," << box.y << " "
                                             << box.w << "x" << box.h << "; the answer's pill at " << d.pill.x << ","
                                             << d.pill.y << " " << d.pill.w << "x" << d.pill.h;
      }
      // The dials stay in sight.
      for (std::size_t k = 0; k < targets.size(); ++k) {
        const rt::Rect dial = g.box->child(rt::numberedName("d", static_cast<int>(k + 1)))->stageBounds();
        EXPECT_FALSE(dial.intersects(d.pill)) << "over d" << k + 1;
      }
    }
  }
}

}  // namespace
}  // namespace velmora
