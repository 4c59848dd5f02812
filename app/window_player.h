#pragma once
// Plays the moves of a playtest script in the window, as a player's mouse
// would: each tap a click on the centre of the clip the script names, each
// drag a press there, five moves and a release on the other clip, all as
// SDL events in window coordinates through the letterbox the window's size
// makes, handed to the frame loop like the ones the window system sends.
// The window app plays a script with it (--play), and the recording test
// plays the walkthrough through it.
//
// The moves it plays: wait, tap (with xN), drag, press/move/release at a
// clip or where the pointer is, and reveal (the bar's arrows clicked until
// the held item is between them). `expect` and `shot` lines check or
// picture the headless game and are passed over.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "window_input.h"

namespace velmora::app {

class WindowPlayer {
 public:
  // `run(ms)` lets ms of time pass with the frame loop stepping; `find`
  // resolves a script's clip path in the game; `box()` is where the picture
  // sits in the window now.
  WindowPlayer(std::function<void(double ms)> run, std::function<rt::Clip*(const std::string&)> find,
               std::function<Letterbox()> box);

  // Plays one script line's words; false with `error` set for a move that
  // cannot be played (an unknown command, a clip that is not there).
  bool play(const std::vector<std::string>& words, std::string& error);

  // A click on the centre of a clip: motion, press and release in one batch.
  bool click(const std::string& path, std::string& error);
  // Down on one clip, five moves to the other, up there.
  bool drag(const std::string& from, const std::string& to, std::string& error);
  // One step at a time: "press" or "move" at a clip, "release" where the pointer is.
  bool step(const std::string& what, const std::string& path, std::string& error);
  // Clicks the bar's arrows until the held item at `path` is between them.
  bool reveal(const std::string& path, std::string& error);
  void run(double ms) { run_(ms); }

 private:
  rt::Clip* at(const std::string& path, std::string& error);
  void push(Uint32 type, rt::Point stage);

  std::function<void(double)> run_;
  std::function<rt::Clip*(const std::string&)> find_;
  std::function<Letterbox()> box_;
  rt::Point last_;
};

}  // namespace velmora::app
