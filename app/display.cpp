#include "display.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace velmora::app {

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Drivers that draw nowhere a player could see.
bool drawsNowhere(const std::string& driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Why a driver is not worth trying here; empty when it is. Wayland's client
// library prints an error of its own when it has no runtime folder, which
// reads as the cause of whatever follows, so it is not asked then.
std::string notTried(const std::string& driver) {
  if (driver == "x11" && env("DISPLAY").empty()) return "not tried: DISPLAY is not set";
  if (driver == "wayland" && env("XDG_RUNTIME_DIR").empty() && env("WAYLAND_DISPLAY").rfind('/', 0) != 0) {
    return "not tried: XDG_RUNTIME_DIR is not set, so there is no Wayland display to connect to";
  }
  return "";
}

std::string failure(const std::string& driver, const std::string& sdlError) {
  if (driver == "x11") return "the X display \"" + env("DISPLAY") + "\" did not open (SDL: " + sdlError + ")";
  if (driver == "wayland") {
    std::string name = env("WAYLAND_DISPLAY").empty() ? "wayland-0" : env("WAYLAND_DISPLAY");
    return "the Wayland display \"" + name + "\" did not open (SDL: " + sdlError + ")";
  }
  return "did not open (SDL: " + sdlError + ")";
}

std::string firstExisting(const std::vector<std::filesystem::path>& candidates, const std::string& otherwise) {
  for (const auto& p : candidates) {
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return p.lexically_normal().string();
  }
  return otherwise;
}

}  // namespace

DisplayAttempt openDisplay() {
  DisplayAttempt attempt;
  // A driver named by the user is the only one tried.
  if (const std::string chosen = env("SDL_VIDEODRIVER"); !chosen.empty()) {
    if (drawsNowhere(chosen)) {
      attempt.tried.push_back(chosen + ": chosen by SDL_VIDEODRIVER; it draws nowhere a player could see");
      return attempt;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      attempt.opened = true;
      attempt.driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : chosen;
    } else {
      attempt.tried.push_back(chosen + " (chosen by SDL_VIDEODRIVER): " + failure(chosen, SDL_GetError()));
    }
    return attempt;
  }
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string driver = SDL_GetVideoDriver(i);
    if (drawsNowhere(driver)) continue;
    if (std::string why = notTried(driver); !why.empty()) {
      attempt.tried.push_back(driver + ": " + why);
      continue;
    }
    // SDL_VideoInit with the driver's name keeps that driver's own error,
    // which starting the subsystem does not. What it starts stays started
    // (SDL_Quit ends it): closing it and starting the subsystem over it
    // now and then fails to reopen the X display.
    if (SDL_VideoInit(driver.c_str()) == 0) {
      attempt.opened = true;
      attempt.driver = driver;
      return attempt;
    }
    attempt.tried.push_back(driver + ": " + failure(driver, SDL_GetError()));
  }
  return attempt;
}

std::string noDisplayMessage(const DisplayAttempt& attempt, const std::string& programDir) {
  namespace fs = std::filesystem;
  const fs::path here = programDir.empty() ? fs::current_path() : fs::path(programDir);
  // Installed, the runner sits beside the program and an example script in
  // the game's shared folder; in the build tree both are where the build
  // and the sources keep them.
  const std::string runner = firstExisting(
      {here / "velmora-playtest", here / ".." / "tools" / "playtest" / "velmora-playtest"}, "velmora-playtest");
  const std::string script = firstExisting(
      {here / ".." / "share" / "velmora" / "play" / "start_and_title.play",
       fs::path(VELMORA_SOURCE_DIR) / "tests" / "play" / "start_and_title.play"},
      "start_and_title.play");
  std::ostringstream out;
  out << "velmora: no display could be opened, so there is no window to play in.\n";
  if (attempt.tried.empty()) out << "  (this SDL has no video driver that shows a window)\n";
  for (const auto& line : attempt.tried) out << "  " << line << "\n";
  out << "The game can still be played headless, from a scripted playthrough:\n"
      << "  " << runner << " --shots /tmp/velmora-shots " << script << "\n";
  return out.str();
}

}  // namespace velmora::app
