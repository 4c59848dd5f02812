#pragma once
// The game on fakes, sent straight to a scene with the bar armed, plus
// small stand-ins for the room targets that the drop table names: plain
// clips of ten frames (stopped at frame 1, "a3" at frame 3, "a4" at frame
// 5) built along a dotted path from the root.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "inventory/bar_layout.h"
#include "runtime_fixtures.h"
#include "state/my_var.h"

namespace velmora::test {

// Where the stand-in drop areas lie on the stage.
inline constexpr rt::Point kTargetAt{300, 220};

inline rt::Timeline stubTimeline() {
  rt::Timeline t = frames(10);
  t.label(3, "a3").label(5, "a4");
  return t;
}

struct InventoryGame : Game {
  explicit InventoryGame(const char* scene = "main") {
    ads().gotoAndStop(scene);
    ads().inventrys();
  }
  rt::Stage& stage() { return runtime.stage; }

  rt::Clip* item(int id) { return ads().find("pannals.content.md" + std::to_string(id)); }
  rt::Clip* marker(int k) { return ads().find("pannals.content.nn" + std::to_string(k)); }
  rt::Clip* content() { return ads().find("pannals.content"); }
  rt::Clip* proxy() { return ads().child("called"); }
  rt::Clip* panel() { return ads().child("panel"); }
  bool locked() { return ads().inputLocked(); }

  // Takes an item and waits until its fly-in and slide are over.
  void take(int id) {
    ads().subtakeInv(id);
    wait(1500);
  }
  // Where an item sits on the stage (the centre of its picture).
  rt::Point at(rt::Clip* c) { return c->stageBounds().centre(); }
  // A pointer press on a clip, through hit testing, without the release.
  void press(rt::Clip* c) {
    rt::Point p = at(c);
    stage().pointerMove(p);
    stage().pointerDown(p);
  }
  // A tap: a press on a clip released where it went down.
  void tap(rt::Clip* c) {
    press(c);
    stage().pointerUp(stage().pointer());
  }
  // A drag of a bar item to a stage point, released there.
  void dragTo(int id, rt::Point to) {
    press(item(id));
    stage().pointerMove(to);
    stage().pointerUp(to);
  }
  // One frame tick.
  void tick() { runtime.clock.advanceFrames(1); }
  // Frame ticks until `done` holds; the milliseconds that took, or -1 when
  // it did not happen within `maxMs`.
  template <class F>
  double tickUntil(F done, double maxMs = 3000) {
    const double start = runtime.clock.nowSeconds();
    while (!done()) {
      if ((runtime.clock.nowSeconds() - start) * 1000 > maxMs) return -1;
      tick();
    }
    return (runtime.clock.nowSeconds() - start) * 1000;
  }

  // The clip at `path` from the root, making the missing ones as stubs
  // (replacing a room frame of the same name that a scene placed). The
  // last one named `hit` gets a 60 x 60 drop area at kTargetAt.
  rt::Clip* build(const std::string& path) {
    rt::Clip* at = &ads();
    std::size_t start = 0;
    while (true) {
      std::size_t dot = path.find('.', start);
      std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      rt::Clip* next = at->child(name);
      if (next && next->className() != std::string("Clip") && at == &ads() && name.rfind("dor", 0) == 0) {
        ads().removeChild(next);
        next = nullptr;
      }
      if (!next) {
        rt::Rect box = name == "hit" ? rt::Rect::of(kTargetAt.x - 30, kTargetAt.y - 30, 60, 60) : rt::Rect{};
        auto stub = makeProbe({.tag = name, .timeline = stubTimeline(), .scripts = {{1, [](Probe& p) { p.stop(); }}},
                               .box = box},
                              nullptr);
        stub->setName(name);
        next = at->addChild(stub);
      }
      at = next;
      if (dot == std::string::npos) return at;
      start = dot + 1;
    }
  }
};

}  // namespace velmora::test
