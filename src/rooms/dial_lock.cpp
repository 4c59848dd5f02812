/*
 * Runs a lock of clickable picture dials from one spec. The spec becomes a timeline with the dials
 * on frame 2 and the rewards on the rest frame, and frame scripts arm what the current frame
 * holds. The code being entered is stored nowhere else: after each click the dials' current frames
 * are read back and compared with the targets. A turn counter lets the delayed wrong-code answer
 * notice later clicks.
 */
#include "rooms/dial_lock.h"

#include <algorithm>
#include <string>

#include "rooms/content.h"
#include "art/answers.h"
#include "art/art.h"
#include "services/game_context.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Rect;

namespace dials {

// With 12 pictures, 11 gives 12 and 12 gives 12; turned() relies on that unchanged value to notice
// a dial at its end.
int nextPicture(int current, int pictures) { return std::min(current + 1, pictures); }

bool allOnTarget(std::span<const int> shown, std::span<const int> targets) {
  // Sizes are compared first because std::equal walks the whole of `shown` and would read past a
  // shorter `targets`.
  return shown.size() == targets.size() && std::equal(shown.begin(), shown.end(), targets.begin());
}

bool wrongCodeSet(std::span<const int> shown, std::span<const int> targets) {
  // none_of is true for an empty list, hence the separate test. With targets {3, 5}, {4, 1} is
  // unfinished, {4, 5} is wrong and {3, 5} is right.
  const bool allTurned = !shown.empty() && std::none_of(shown.begin(), shown.end(), [](int p) { return p <= 1; });
  return allTurned && !allOnTarget(shown, targets);
}

}  // namespace dials

namespace {

const rt::ListenerKey kTurnKey = rt::ListenerKey::named(nullptr, "rooms.dialTurn");

rt::Timeline lockTimeline(const DialLockSpec& spec) {
  rt::Timeline t;
  t.frames = spec.rest;
  t.label(spec.rest, rooms::kRestLabel);
  ZoomView::placeControls(t, spec.tapArea);
  const int pictures = spec.pictures;
  auto picture = spec.picture;
  for (std::size_t i = 0; i < spec.targets.size(); ++i) {
    const rt::Point at = i < spec.dialAt.size() ? spec.dialAt[i] : rt::Point{};
    t.place(
        rt::numberedName("d", i + 1), rt::factoryOf<Dial>(pictures, picture),
        2, 2, {.x = at.x, .y = at.y});
  }
  for (const DialReward& r : spec.rewards) t.place(r.name, r.make, spec.rest, spec.rest, r.at);
  return t;
}

}  // namespace

Dial::Dial(int pictures, void (*picture)(rt::Drawing&, int, rt::Point, double))
    : Clip(rt::Timeline{.frames = std::max(pictures, 1)}), picture_(picture) {}

void Dial::setup() {
  addFrameScript(1, [this] { stop(); });
}

void Dial::drawFrame(int frame, rt::Drawing& d) {
  const double r = kRadius;
  d.circle({0, 3}, r + 6, Color::rgb(0x000000, 0.35));
  d.circle({0, 0}, r + 6, Color::rgb(0x6b6f78), rt::Stroke{Color::rgb(0x2e3138), 2});
  d.circle({0, 0}, r, Color::rgb(0xf1ead8), rt::Stroke{Color::rgb(0x3b3f48), 2});
  if (picture_) picture_(d, frame, {0, 0}, r * 0.62);
  // How far round the dial is: one pip per picture, the shown one lit.
  const int n = totalFrames();
  // Pips stand 10 apart until the row is 78 wide: 6 pictures span 50, while 12 would need 110 and
  // are squeezed to about 7 apart.
  const double span = std::min(10.0 * (n - 1), 2.0 * r + 10);
  for (int k = 1; k <= n; ++k) {
    const double x = n > 1 ? -span / 2 + span * (k - 1) / (n - 1) : 0;
    d.circle({x, kPipsY}, k == frame ? 3.6 : 2.2, k == frame ? art::kGold : Color::rgb(0xc9ccd3, 0.7));
  }
}

// The spec is held by reference, so it must outlive the lock.
DialLock::DialLock(const DialLockSpec& spec) : ZoomView(lockTimeline(spec)), spec_(spec) {}

void DialLock::setup() {
  addFrameScript(1, [this] {
    stop();
    // `solved` is dereferenced unchecked, so a spec must set it; `extra` and `art` may stay null.
    if (rooms::restIfSolved(*this, *spec_.solved)) return;
    armTapArea();
  });
  addFrameScript(2, [this] {
    armBackButton();
    stop();
    if (rooms::restIfSolved(*this, *spec_.solved)) return;
    armDials(true);
  });
  rooms::addTimedSpan(*this, {.lock = spec_.lock, .sound = Sfx::LockOpen, .release = spec_.release, .rest = spec_.rest,
                              .onRest = [this] { armRewards(); }});
}

void DialLock::drawFrame(int frame, rt::Drawing& d) {
  if (spec_.art) spec_.art(d, frame, spec_);
}

void DialLock::armDials(bool armed) {
  for (std::size_t i = 0; i < spec_.targets.size(); ++i) {
    rt::Clip* dial = child(rt::numberedName("d", i + 1));
    if (!dial) continue;
    dial->handCursor = armed;
    if (armed) {
      dial->on(rt::PointerType::Click).connect(kTurnKey, [this, dial](const rt::PointerEvent&) { turned(*dial); });
    } else {
      dial->on(rt::PointerType::Click).disconnect(kTurnKey);
    }
  }
}

void DialLock::turned(rt::Clip& dial) {
  const int before = dial.currentFrame();
  dial.gotoAndStop(dials::nextPicture(before, dial.totalFrames()));
  playSound(*this, Sfx::DialStep);
  // Counts clicks on a dial that cannot move too, so these also postpone the wrong-code answer.
  ++turns_;
  std::vector<int> shown;
  std::vector<std::size_t> row;
  for (std::size_t i = 0; i < spec_.targets.size(); ++i) {
    rt::Clip* d = child(rt::numberedName("d", i + 1));
    shown.push_back(d ? d->currentFrame() : 0);
    row.push_back(i);
    if (d == &dial && dial.currentFrame() == before) shake({i}, 5);
  }
  if (dials::wrongCodeSet(shown, spec_.targets)) {
    const int seen = turns_;
    rooms::after(*this, dials::kSettleMs, [this, seen, row] {
      // With clicks at 0 and 500 ms, the check at 900 finds a newer turn and gives up, and the one
      // at 1400 answers. Leaving frame 2 also cancels it.
      if (seen != turns_ || currentFrame() != 2) return;
      shake(row, 9);
      if (AnswerLayer* answers = answersOf(*this)) answers->word(aboveDials(), rt::textKey("answer.not_the_code"));
    });
  }
  if (!dials::allOnTarget(shown, spec_.targets)) return;
  if (spec_.extra && !spec_.extra()) {
    // The code is right but something the lock waits for is not yet done:
    // the door strains against its bolt, and the player is told so.
    shake(row, 4);
    // Its pill is two lines high: under the dials, clear of the lock's
    // instruction line above them.
    if (AnswerLayer* answers = answersOf(*this)) answers->shut(belowDials(), kWaitsForMore, AnswerSide::Below);
    return;
  }
  // Locked before the 300 ms pause so that no click can turn a dial between the solve and the
  // opening.
  rooms::lockInput(*this);
  *spec_.solved = true;
  if (spec_.consumes) rooms::consumeItem(*this, spec_.consumes);
  armDials(false);
  rooms::after(*this, 300, [this] {
    rooms::showRoomBack(*this, true);
    gotoAndPlay(3);
  });
}

rt::Point DialLock::aboveDials() const {
  if (spec_.dialAt.empty()) return localToStage({0, 0});
  const rt::Point first = spec_.dialAt.front(), last = spec_.dialAt.back();
  return localToStage({(first.x + last.x) / 2, first.y - Dial::kRadius});
}

rt::Point DialLock::belowDials() const {
  if (spec_.dialAt.empty()) return localToStage({0, 0});
  const rt::Point first = spec_.dialAt.front(), last = spec_.dialAt.back();
  const double lowest = std::max(first.y, last.y);
  // The pips reach lower than the well (50 against 46), so the answer stands 60 under the lower of
  // the two end dials.
  return localToStage({(first.x + last.x) / 2, lowest + std::max(Dial::kWell, Dial::kPipsY) + 10});
}

void DialLock::shake(std::vector<std::size_t> row, double amplitude) {
  // Offsets from where each dial stands, 40 ms apart, ending at rest; the
  // dials are looked up by name at every step, so a close-up closed
  // meanwhile leaves nothing to move.
  static constexpr double kSteps[] = {1, -1, 0.7, -0.7, 0.35, 0};
  // All six steps are queued at once, at 40 to 240 ms; amplitude 9 gives 9, -9, 6.3, -6.3, 3.15,
  // 0. Offsets count from the spec's position, not the current x, so overlapping shakes do not add
  // up.
  for (std::size_t k = 0; k < std::size(kSteps); ++k) {
    rooms::after(*this, 40.0 * static_cast<double>(k + 1), [this, row, k, amplitude] {
      for (std::size_t i : row) {
        rt::Clip* d = child(rt::numberedName("d", static_cast<int>(i + 1)));
        const double home = i < spec_.dialAt.size() ? spec_.dialAt[i].x : 0;
        if (d) d->x = home + kSteps[k] * amplitude;
      }
    });
  }
}

// Runs from onRest because the reward clips are placed on the rest frame alone. A reward with
// neither pointer set is shown but not armed.
void DialLock::armRewards() {
  for (const DialReward& r : spec_.rewards) {
    rt::Clip* piece = child(r.name);
    if (r.taken) rooms::armPickUp(piece, *r.taken, r.item);
    if (r.pieceFlag) rooms::armCountedPiece(piece, *r.pieceFlag, r.item);
  }
}

}  // namespace velmora
