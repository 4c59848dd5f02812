/*
 * Plays script lines by putting SDL mouse events in the queue and then letting time pass so that
 * the frame loop can handle them. play picks the move from the first word; the moves look clips up
 * by path, take the centres of their bounds on the stage and send them through push, which
 * converts to window coordinates. A move that fails returns false with the reason in error, and
 * events already pushed by then stay pushed.
 */
#include "window_player.h"

#include <cmath>
#include <cstdlib>

namespace velmora::app {

WindowPlayer::WindowPlayer(std::function<void(double)> run, std::function<rt::Clip*(const std::string&)> find,
                           std::function<Letterbox()> box)
    : run_(std::move(run)), find_(std::move(find)), box_(std::move(box)) {}

bool WindowPlayer::play(const std::vector<std::string>& w, std::string& error) {
  if (w.empty()) return true;
  const std::string& what = w[0];
  if (what == "expect" || what == "shot") return true;
  if (what == "wait" && w.size() == 2) {
    char* end = nullptr;
    const double ms = std::strtod(w[1].c_str(), &end);
    // Refuses text with no number, text after the number, negative values and NaN, which the
    // negated comparison catches.
    if (end == w[1].c_str() || *end != '\0' || !(ms >= 0)) {
      error = "wait needs milliseconds, not " + w[1];
      return false;
    }
    run(ms);
    return true;
  }
  // "tap door x3" clicks three times, each click looking the clip up again and running 150 ms, so
  // 450 ms in all.
  if (what == "tap" && (w.size() == 2 || (w.size() == 3 && w[2].size() > 1 && w[2][0] == 'x'))) {
    const int times = w.size() == 3 ? std::atoi(w[2].c_str() + 1) : 1;
    for (int i = 0; i < times; ++i) {
      if (!click(w[1], error)) return false;
    }
    return true;
  }
  if (what == "drag" && w.size() == 3) return drag(w[1], w[2], error);
  if ((what == "press" || what == "move") && w.size() == 2) return step(what, w[1], error);
  if (what == "release" && w.size() == 1) return step(what, "", error);
  if (what == "reveal" && w.size() == 2) return reveal(w[1], error);
  error = "the window cannot play this line (it plays wait, tap, drag, press, move, release at a clip and reveal)";
  return false;
}

rt::Clip* WindowPlayer::at(const std::string& path, std::string& error) {
  rt::Clip* c = find_(path);
  if (!c) error = "no clip " + path + " on the screen";
  return c;
}

bool WindowPlayer::click(const std::string& path, std::string& error) {
  rt::Clip* c = at(path, error);
  if (!c) return false;
  const rt::Point p = c->stageBounds().centre();
  push(SDL_MOUSEMOTION, p);
  push(SDL_MOUSEBUTTONDOWN, p);
  push(SDL_MOUSEBUTTONUP, p);
  run(150);
  return true;
}

bool WindowPlayer::drag(const std::string& from, const std::string& to, std::string& error) {
  rt::Clip* a = at(from, error);
  rt::Clip* b = a ? at(to, error) : nullptr;
  if (!b) return false;
  // Both centres are read before any time passes, so the path stays the same even if a clip moves
  // during the drag.
  const rt::Point p = a->stageBounds().centre(), q = b->stageBounds().centre();
  push(SDL_MOUSEMOTION, p);
  push(SDL_MOUSEBUTTONDOWN, p);
  run(40);
  // From x 100 to x 200 the moves go to 120, 140, 160, 180 and 200, ending on the target before
  // the release.
  for (int i = 1; i <= 5; ++i) {
    push(SDL_MOUSEMOTION, {p.x + (q.x - p.x) * i / 5, p.y + (q.y - p.y) * i / 5});
    run(40);
  }
  push(SDL_MOUSEBUTTONUP, q);
  run(150);
  return true;
}

bool WindowPlayer::step(const std::string& what, const std::string& path, std::string& error) {
  if (what == "release") {
    // The release goes to the last stage point pushed; path is not used.
    push(SDL_MOUSEBUTTONUP, last_);
  } else {
    rt::Clip* c = at(path, error);
    if (!c) return false;
    push(SDL_MOUSEMOTION, c->stageBounds().centre());
    if (what == "press") push(SDL_MOUSEBUTTONDOWN, c->stageBounds().centre());
  }
  run(40);
  return true;
}

bool WindowPlayer::reveal(const std::string& path, std::string& error) {
  rt::Clip* item = at(path, error);
  // Each lookup depends on the one before, so error names the first clip that is missing.
  rt::Clip* up = item ? at("pannals.Up_Arr", error) : nullptr;
  rt::Clip* down = up ? at("pannals.Down_Arr", error) : nullptr;
  if (!down) return false;
  run(1500);  // an item just taken flies to its slot first
  for (int taps = 0; taps < 10; ++taps) {
    // Read again on each pass, since a click moves the page.
    const rt::Rect it = item->stageBounds();
    if (it.y >= up->stageBounds().bottom() && it.bottom() <= down->stageBounds().y) return true;
    // Stage y grows downwards: with the down arrow's top at 400, an item ending at 430 is too low
    // and gets Up_Arr; otherwise it is too high and gets Down_Arr.
    if (!click(it.bottom() > down->stageBounds().y ? "pannals.Up_Arr" : "pannals.Down_Arr", error)) return false;
    run(1500);  // the page slides under the input lock
  }
  error = path + " was not brought into view";
  return false;
}

void WindowPlayer::push(Uint32 type, rt::Point stage) {
  // Kept in stage coordinates, so a later release still fits if the letterbox has changed
  // meanwhile.
  last_ = stage;
  const Letterbox box = box_();
  // With scale 1.5 and offset (0, 40), stage point (100, 50) becomes window point (150, 115),
  // rounded to the nearest whole unit.
  const int x = static_cast<int>(std::lround(stage.x * box.scale + box.x));
  const int y = static_cast<int>(std::lround(stage.y * box.scale + box.y));
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  // SDL copies the event into its queue, so a local variable is enough.
  SDL_PushEvent(&e);
}

}  // namespace velmora::app
