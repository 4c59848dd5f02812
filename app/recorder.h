#pragma once
// Records what is played in the window as a playtest script that
// velmora-playtest replays to the same state: every pointer step the stage
// gets, at its stage coordinates, with the game time between steps; the
// app going to the background and back; the network going on and off; and
// at the end `expect` lines for the scene, the held list and the score.
//
// The runner runs one frame after each pointer command, so a replay is
// exact only when no two of them fall within one frame. The recorder holds
// back what would: a pointer or lifecycle event that comes before the next
// frame after the last pointer step waits in a queue (a move is merged into
// a move waiting before it) and the loop hands it on once that frame has
// run, at most a frame (33 ms) late.
#include <SDL.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/geom.h"
#include "runtime/scheduler.h"
#include "runtime/services.h"
#include "window_input.h"

namespace velmora {
class GameHost;
}

namespace velmora::app {

class Recorder {
 public:
  // Writes to `out`, timing by `clock`; `lifecycle` is watched for the app
  // going to the background and back.
  Recorder(std::ostream& out, const rt::Scheduler& clock, rt::AppLifecycle& lifecycle);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // The opening lines: a comment, then the device the runner is to be (its
  // architecture, online or not, no ad extensions) and a new game on it.
  // Call before the game has run a frame.
  void begin(const std::string& comment, const std::string& architecture, bool online);

  // True when `e` is held back to be handled later (see above); false when
  // it is to be handled now.
  bool hold(const SDL_Event& e);
  // The held events whose time has come, in order; call after each clock
  // advance and handle them as they come.
  std::vector<SDL_Event> due();
  // Nothing is held and a step now would replay exactly: the time to poll
  // something that changes the game outside the events (the network).
  bool ready() const;

  // What the stage got, as the runner will give it.
  void pointer(PointerStep step, rt::Point at);
  void network(bool online);

  // The last wait and the expectations for the state `host` is in. Later
  // calls write nothing.
  void finish(GameHost& host);

 private:
  void line(const std::string& text);
  void waitUntilNow();

  std::ostream& out_;
  const rt::Scheduler& clock_;
  rt::AppLifecycle& lifecycle_;
  rt::Micros replayAt_ = 0;  // where the runner's clock stands after the lines so far
  std::deque<SDL_Event> held_;
  bool finished_ = false;
};

}  // namespace velmora::app
