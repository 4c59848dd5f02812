#include "rooms/relay.h"

#include <cmath>

#include "rooms/content.h"
#include "rooms/room_art.h"
#include "rooms/room_view.h"
#include "art/art.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::Rect;

namespace {

// A receiver box on the wall, drawn around the origin: an antenna that
// catches the signal coming from the right, a lamp that turns green and a
// cable that carries a spark away to the left.
void wallReceiver(rt::Drawing& d, int frame, const RelayStep& step) {
  const bool resting = frame >= step.rest;
  // Art runs on t from 0 (waiting) to 1 (resting), so it keeps its shape if a step's frame numbers
  // change.
  const double t = frame == 1 ? 0 : resting ? 1 : rooms::progress(frame, 2, step.release);
  const Color cable = Color::rgb(0x343a40);
  d.line({{-30, 8}, {-150, 8}, {-150, 40}}, rt::Stroke{cable, 5});
  if (t > 0.5) {
    // The spark uses the second half of t: at t 0.75, s is 0.5 and the spark is at x -90. At s 1
    // it is gone and only the lit cable stays.
    const double s = std::min(1.0, (t - 0.5) * 2);
    d.line({{-30, 8}, {-30 - 120 * s, 8}}, rt::Stroke{Color::rgb(0x8ce99a), 3});
    if (s < 1) d.circle({-30 - 120 * s, 8}, 6, Color::rgb(0xfff3bf), rt::Stroke{art::kGold, 2});
  }
  d.line({{14, -22}, {24, -46}}, rt::Stroke{Color::rgb(0x868e96), 3});
  d.circle({24, -46}, 4, Color::rgb(0xadb5bd));
  if (t > 0 && t < 0.6) {
    for (int i = 0; i < 3; ++i) {
      // The rings grow by up to 14 and snap back, six cycles per unit of t. At t 0.25 the radii
      // are 17, 27 and 37.
      const double r = 10 + 10 * i + 14 * std::fmod(t * 6, 1.0);
      d.ellipse({24, -46}, r, r * 0.8, std::nullopt, rt::Stroke{Color::rgb(0x74c0fc, 0.8 - 0.2 * i), 2});
    }
  }
  d.roundRect(Rect::of(-30, -22, 60, 44), 6, Color::rgb(0x495057), rt::Stroke{Color::rgb(0x212529), 2});
  d.rect(Rect::of(-22, -14, 26, 6), Color::rgb(0x212529));
  d.rect(Rect::of(-22, -4, 26, 6), Color::rgb(0x212529));
  const Color lamp = t >= 0.5 ? Color::rgb(0x51cf66) : t > 0 ? Color::rgb(0xffd43b) : Color::rgb(0x862e2e);
  if (t >= 0.5) d.circle({16, 0}, 13, Color::rgb(0x51cf66, 0.35));
  d.circle({16, 0}, 8, lamp, rt::Stroke{Color::rgb(0x212529), 2});
}

// The shutter in front of the egg niche of scene "main" (x 556..654, y 96..204
// in room coordinates), with its motor box and lamp above. The relay rolls it
// up into the box.
void nicheShutter(rt::Drawing& d, int frame, const RelayStep& step) {
  const Rect niche = Rect::of(556, 96, 98, 108);
  const bool resting = frame >= step.rest;
  const double t = frame == 1 ? 0 : resting ? 1 : rooms::progress(frame, 2, step.release);
  // The first quarter of t is left to the signal, then the shutter moves. At t 0.625 it is half
  // open and h is 54.
  const double open = std::clamp((t - 0.25) / 0.75, 0.0, 1.0);
  const double h = niche.h * (1 - open);
  if (h > 0.5) {
    d.rect(Rect::of(niche.x, niche.y, niche.w, h), Color::rgb(0x868e96), rt::Stroke{Color::rgb(0x343a40), 2});
    // Slats are spaced from the fixed top edge, so they stay put and vanish from the bottom as h
    // shrinks.
    for (double y = niche.y + 9; y < niche.y + h; y += 10) {
      d.line({{niche.x + 2, y}, {niche.right() - 2, y}}, rt::Stroke{Color::rgb(0x495057), 2});
    }
  }
  d.rect(Rect::of(niche.x - 6, niche.y - 20, niche.w + 12, 20), Color::rgb(0x495057),
         rt::Stroke{Color::rgb(0x212529), 2});
  const Color lamp = t >= 0.25 ? Color::rgb(0x51cf66) : t > 0 ? Color::rgb(0xffd43b) : Color::rgb(0x862e2e);
  if (t >= 0.25) d.circle({niche.right() - 8, niche.y - 10}, 10, Color::rgb(0x51cf66, 0.35));
  d.circle({niche.right() - 8, niche.y - 10}, 6, lamp, rt::Stroke{Color::rgb(0x212529), 1.5});
  if (t > 0 && t < 0.3) {
    for (int i = 0; i < 3; ++i) {
      const double r = 8 + 8 * i + 10 * std::fmod(t * 12, 1.0);
      d.ellipse({niche.right() - 8, niche.y - 10}, r, r * 0.8, std::nullopt,
                rt::Stroke{Color::rgb(0x74c0fc, 0.8 - 0.2 * i), 2});
    }
  }
}

// The steps are linked only through shared flags: the `own` of one is the `waitsFor` of the next.
// ReachRelay keeps a reference to its step, so these must outlive the clips.
const RelayStep kF2Step{"F2ReachRelay", &MyVar::remote_hit, &MyVar::reach1, 87, 88, false, wallReceiver};
const RelayStep kF1Step{"F1ReachRelay", &MyVar::reach1, &MyVar::reach2, 87, 88, false, wallReceiver};
const RelayStep kMainStep{"MainReachRelay", &MyVar::reach2, &MyVar::reach3, 97, 98, true, nicheShutter};

}  // namespace

// Two frames a tick: the longest relay holds the input for 1.6 s.
ReachRelay::ReachRelay(const RelayStep& step)
    : Clip(rt::Timeline{.frames = step.rest, .framesPerTick = 2}.label(step.rest, rooms::kRestLabel)), step_(step) {
  // It takes no input: a press on it goes to what lies under it (the egg
  // niche of "main" lies under the last step's signal).
  pointerThrough = true;
}

void ReachRelay::setup() {
  addFrameScript(1, [this] {
    stop();
    // This test must come first: the awaited flag is not cleared here, so testing it first would
    // replay the animation on every entry.
    if (rooms::restIfSolved(*this, *step_.own)) return;
    // The step's own flag is set before playing, so it counts as done even if the animation is cut
    // short.
    if (*step_.waitsFor) {
      *step_.own = true;
      gotoAndPlay(2);
    }
  });
  rooms::addTimedSpan(*this, {.lock = 2, .sound = Sfx::Signal, .release = step_.release, .rest = step_.rest, .onRelease = [this] {
                                if (!step_.rearmsRoom) return;
                                // The own flag was already set at frame 1, so the hotspots are
                                // re-armed with the new state.
                                if (RoomView* view = roomViewOf(*this)) view->clipFun1();
                              }});
}

void ReachRelay::drawFrame(int frame, rt::Drawing& d) {
  if (step_.art) step_.art(d, frame, step_);
}

F2ReachRelay::F2ReachRelay() : ReachRelay(kF2Step) {}
F1ReachRelay::F1ReachRelay() : ReachRelay(kF1Step) {}
MainReachRelay::MainReachRelay() : ReachRelay(kMainStep) {}

}  // namespace velmora
