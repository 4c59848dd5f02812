#include "recorder.h"

#include <charconv>
#include <cmath>

#include "shell/ads.h"
#include "shell/host.h"
#include "state/field_value.h"

namespace velmora::app {

namespace {

// The shortest text that reads back as the same double, so that a replay
// presses exactly where the stage was pressed.
std::string number(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

bool isPointer(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return true;
    default:
      return false;
  }
}

// Events that can send the app to the background or bring it back.
bool isLifecycle(const SDL_Event& e) {
  if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERFOREGROUND) return true;
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_SHOWN:
      return true;
    default:
      return false;
  }
}

bool isMove(const SDL_Event& e) { return e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERMOTION; }

}  // namespace

Recorder::Recorder(std::ostream& out, const rt::Scheduler& clock, rt::AppLifecycle& lifecycle)
    : out_(out), clock_(clock), lifecycle_(lifecycle) {
  lifecycle_.deactivated.connect(rt::ListenerKey::named(this, "record"), [this] {
    waitUntilNow();
    line("app background");
  });
  lifecycle_.activated.connect(rt::ListenerKey::named(this, "record"), [this] {
    waitUntilNow();
    line("app foreground");
  });
}

Recorder::~Recorder() {
  lifecycle_.deactivated.disconnect(rt::ListenerKey::named(this, "record"));
  lifecycle_.activated.disconnect(rt::ListenerKey::named(this, "record"));
}

void Recorder::begin(const std::string& comment, const std::string& architecture, bool online) {
  for (std::size_t at = 0; at <= comment.size();) {
    std::size_t nl = comment.find('\n', at);
    if (nl == std::string::npos) nl = comment.size();
    line("# " + comment.substr(at, nl - at));
    at = nl + 1;
  }
  // The window had no ad extensions; the runner's fakes are switched off to
  // match and the game started again, reading them afresh.
  line("arch " + architecture);
  line("ads supported off");
  line("video supported off");
  line(std::string("network ") + (online ? "on" : "off"));
  line("restart");
  replayAt_ = clock_.now();
}

bool Recorder::hold(const SDL_Event& e) {
  if (finished_ || (!isPointer(e) && !isLifecycle(e))) return false;
  if (held_.empty() && clock_.now() >= replayAt_) return false;
  if (isMove(e) && !held_.empty() && held_.back().type == e.type) {
    held_.back() = e;  // only where the pointer got to counts
  } else {
    held_.push_back(e);
  }
  return true;
}

std::vector<SDL_Event> Recorder::due() {
  std::vector<SDL_Event> out;
  // Each pointer step handed on moves replayAt_ to the next frame, which
  // stops the rest until that frame has run.
  if (!held_.empty() && clock_.now() >= replayAt_) {
    out.push_back(held_.front());
    held_.pop_front();
    // Lifecycle events do not move the runner's clock: the ones right
    // behind can go on at the same instant.
    while (!held_.empty() && isLifecycle(out.back())) {
      out.push_back(held_.front());
      held_.pop_front();
    }
  }
  return out;
}

bool Recorder::ready() const { return held_.empty() && clock_.now() >= replayAt_; }

void Recorder::line(const std::string& text) {
  if (finished_) return;
  out_ << text << '\n';
  out_.flush();
}

void Recorder::waitUntilNow() {
  const rt::Micros now = clock_.now();
  if (now > replayAt_) {
    const rt::Micros gap = now - replayAt_;
    // Milliseconds with the microseconds after the point, read back exactly.
    std::string ms = std::to_string(gap / 1000);
    if (gap % 1000) {
      char frac[8];
      std::snprintf(frac, sizeof frac, ".%03d", static_cast<int>(gap % 1000));
      ms += frac;
    }
    line("wait " + ms);
    replayAt_ = now;
  }
}

void Recorder::pointer(PointerStep step, rt::Point at) {
  if (finished_) return;
  waitUntilNow();
  const std::string where = number(at.x) + " " + number(at.y);
  switch (step) {
    case PointerStep::Press:
      line("press " + where);
      break;
    case PointerStep::Move:
      line("move " + where);
      break;
    case PointerStep::Release:
      line("release " + where);
      break;
  }
  // The runner runs the next frame after a pointer command.
  replayAt_ = clock_.nextFrameAt();
}

void Recorder::network(bool online) {
  waitUntilNow();
  line(std::string("network ") + (online ? "on" : "off"));
}

void Recorder::finish(GameHost& host) {
  if (finished_) return;
  waitUntilNow();
  Ads& ads = host.ads();
  line("");
  line("# Where the game was when the recording ended.");
  const std::string scene = ads.currentLabel();
  if (!scene.empty()) line("expect scene " + scene);
  for (const char* field : {"array", "score"}) {
    if (auto v = Ads::fields().get(ads, field)) line(std::string("expect var Ads.") + field + " " + state::formatValue(*v));
  }
  finished_ = true;
}

}  // namespace velmora::app
