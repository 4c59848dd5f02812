#pragma once
// Opening the window system. SDL on its own falls back to a driver that
// draws nowhere (offscreen) when no display opens, lets Wayland's client
// library print its own complaint first, and never says which display it
// tried. Here each of SDL's drivers that can show a window is tried in
// SDL's order, and a failure says what was tried and why.
#include <string>
#include <vector>

namespace velmora::app {

struct DisplayAttempt {
  bool opened = false;
  std::string driver;               // the driver that opened, when one did
  std::vector<std::string> tried;   // "x11: ..." one line per driver not used
};

// Starts SDL's video subsystem on the first driver that opens a real
// display. Call after SDL_Init(SDL_INIT_EVENTS), before any window.
DisplayAttempt openDisplay();

// What the player reads when no display opened: that no window can be
// shown, what was tried, and the headless runner's command with paths that
// work from any folder. `programDir` is the folder the program runs from.
std::string noDisplayMessage(const DisplayAttempt& attempt, const std::string& programDir);

}  // namespace velmora::app
