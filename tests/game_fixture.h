#pragma once
// The whole game on fake services and a virtual clock, for unit tests that
// need the real root and its screens.
#include <string>

#include "runtime/fakes.h"
#include "runtime/runtime.h"
#include "shell/host.h"

namespace velmora::test {

struct Game {
  rt::FakeServices fakes;
  rt::Runtime runtime{fakes.log, &fakes.tasks};
  GameHost host{runtime, fakes.services()};
  // The feed address the tests answer on the fake web.
  static constexpr const char* kNewsFeed = "https://velmora.example/myfile.php";
  Game() {
    host.context().newsFeed = kNewsFeed;
    host.start();
  }
  Ads& ads() { return host.ads(); }

  // Press and release at the centre of a clip, through hit testing.
  void click(rt::Clip* c) {
    rt::Point at = c->stageBounds().centre();
    runtime.stage.pointerDown(at);
    runtime.stage.pointerUp(at);
  }
  // The clip at a dotted path of instance names from the root.
  rt::Clip* at(const std::string& path) { return ads().find(path); }
  void wait(double ms) { runtime.clock.advanceMs(ms); }
  // From the splash through the title and the instructions to "main".
  void toFirstScene() {
    runtime.clock.advanceMs(14100);
    ads().playNow1({});
    ads().nxtpage({});
  }
};

}  // namespace velmora::test
