/*
 * Plays random or scripted input on a game one script line at a time and stops at the first line
 * after which a check fails. For a random run, nextStep looks at the clips that can be hit right
 * now, rolls a kind of step and returns it as text lines. Player parses each line, hands it to the
 * playtest runner and then asks Watch about the state of the world. One generator, seeded once per
 * run, feeds both the search for targets and the choice of steps, so adding or removing a draw
 * anywhere changes what a seed plays from there on. A replay takes its lines from a file instead,
 * but goes through the same Player.
 */
#include "monkey.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "controls.h"
#include "inventory/inventory_bar.h"
#include "inventory/ledger.h"
#include "rooms/room_frame.h"
#include "script.h"
#include "shell/ads.h"

namespace velmora::monkey {

using playtest::listens;
using playtest::pathOf;

namespace {

using rt::Clip;
using rt::Point;

constexpr double kSliceMs = 100;

// The stage reports the deepest clip hit, which may be a child of the one aimed at, so the walk
// goes up the parents. A press that hits nothing gives null and counts as a miss.
bool within(const Clip* got, const Clip* aimed) {
  for (const Clip* p = got; p; p = p->parent()) {
    if (p == aimed) return true;
  }
  return false;
}

// Back buttons, the scene arrows, the bar's arrows and the bar's items: what
// a player taps to leave, move on or pick up while something still plays.
bool isNavigation(const Clip& c) {
  const std::string& n = c.name();
  if (dynamic_cast<const BackButton*>(&c) || dynamic_cast<const ScrollArrow*>(&c)) return true;
  if (n == "Right_btn" || n == "Left_btn" || n == "Up_btn" || n == "Down_btn") return true;
  // An item needs at least one character after "md" and a direct parent named "content"; the same
  // name elsewhere is not navigation.
  return n.size() > 2 && n.compare(0, 2, "md") == 0 && c.parent() && c.parent()->name() == "content";
}

// Walks the tree, parents before children. A hidden clip cuts off its whole branch, and so does
// mouseChildren being off, but mouseEnabled being off rules out only the clip itself.
void collect(Clip& c, rt::Stage& stage, std::mt19937_64& rng, std::vector<Target>& out) {
  if (!c.visible) return;
  if (c.mouseEnabled && listens(c)) {
    rt::Rect b = c.stageBounds();
    if (!b.empty && b.w > 0 && b.h > 0) {
      std::uniform_real_distribution<double> ux(b.x, b.x + b.w), uy(b.y, b.y + b.h);
      // The centre first, as a finger aims; then a few other points of the
      // bounds, for art with a hole in the middle or a clip half covered.
      Point at = b.centre();
      for (int tries = 0; tries < 6; ++tries) {
        // Bounds can reach past the edge of the stage, so the point is tested against it first.
        // The hit test then rejects a point where another clip covers this one.
        if (at.x >= 0 && at.y >= 0 && at.x < stage.width() && at.y < stage.height() &&
            within(stage.targetAt(at), &c)) {
          out.push_back({at, pathOf(&c), isNavigation(c)});
          break;
        }
        at = {ux(rng), uy(rng)};
      }
    }
  }
  if (!c.mouseChildren) return;
  for (const auto& k : c.children()) collect(*k, stage, rng, out);
}

// A clip with a single frame is passed over even when it counts as playing, as it has no further
// frame to reach. Hidden branches are not searched, so an animation inside one does not excuse a
// lock.
bool anyPlaying(const Clip& c) {
  if (!c.visible) return false;
  if (c.isPlaying() && c.totalFrames() > 1) return true;
  for (const auto& k : c.children()) {
    if (anyPlaying(*k)) return true;
  }
  return false;
}

// Rounds to a whole number, so 12.7 is written as 13.
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

std::string pointText(Point p) { return num(p.x) + " " + num(p.y); }

// Plays one script line and checks the game after it (within a wait, after
// every slice of it). False, with the failure in `out`, when the line could
// not be played or the game went wrong.
class Player {
 public:
  explicit Player(const std::string& storeDir) : runner_(log_, "", storeDir) {}

  playtest::World& world() { return runner_.world(); }

  bool line(const std::string& text, int number, Outcome& out, std::ostream* trace) {
    out.lines.push_back(text);
    if (trace) *trace << text << "\n" << std::flush;
    std::string error;
    auto words = playtest::splitWords(text, error);
    // A blank or comment line has no words and would fail here, so callers drop such lines before
    // they get this far.
    if (!words || words->empty()) return fail(out, number, text, "the monkey wrote a line it cannot read: " + error);
    try {
      // Only a plain two-word wait is sliced; the -1 below means play the line as written. A wait
      // that is not a number makes stod throw, which the catch turns into a failure of this step.
      if ((*words)[0] == "wait" && words->size() == 2) {
        double left = std::stod((*words)[1]);
        // A wait of 250 runs as 100, 100 and 50, with a check after each. A wait of 0 runs no
        // slice and so makes no check.
        while (left > 0) {
          double step = std::min(left, kSliceMs);
          left -= step;
          if (!run(text, number, out, text, step)) return false;
        }
        return true;
      }
      return run(text, number, out, text, -1);
    } catch (const std::exception& e) {
      return fail(out, number, text, std::string("exception: ") + e.what());
    }
  }

 private:
  // Plays one line, or one slice of a wait when waitMs is not negative. The words can be used
  // unchecked because line() has already split the same text with success.
  bool run(const std::string& text, int number, Outcome& out, const std::string& shown, double waitMs) {
    std::string error;
    auto words = playtest::splitWords(text, error);
    playtest::Command c{"monkey", number, *words, text};
    if (waitMs >= 0) c.words = {"wait", std::to_string(waitMs)};
    // Emptied before each run so that a failure quotes only what the runner said about this line.
    log_.str("");
    if (!runner_.run({c})) return fail(out, number, shown, "the runner stopped: " + log_.str());
    std::string wrong = watch_.check(runner_.world());
    if (!wrong.empty()) return fail(out, number, shown, wrong);
    return true;
  }

  bool fail(Outcome& out, int number, const std::string& text, const std::string& why) {
    out.ok = false;
    out.failure = "step " + std::to_string(number) + " (" + text + "): " + why;
    return false;
  }

  // Must stay declared before runner_: members are built in this order, and the runner is given
  // this stream in the constructor.
  std::ostringstream log_;
  playtest::Runner runner_;
  Watch watch_;
};

// How often each path was aimed at, so that the monkey favours what it
// has touched least: random taps alone keep coming back to the few
// buttons that are always there and rarely open the close-ups.
using Counts = std::map<std::string, int>;

// The weight is 1 / (1 + times aimed at): a path never tried weighs 1, one tried three times 0.25,
// so the first is four times as likely. The list must not be empty, and the result refers into it,
// so it must outlive the use.
const Target& pick(const std::vector<Target>& from, Counts& counts, std::mt19937_64& rng) {
  std::vector<double> weights;
  weights.reserve(from.size());
  for (const Target& t : from) weights.push_back(1.0 / (1 + counts[t.path]));
  const Target& t = from[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng)];
  ++counts[t.path];
  return t;
}

// The next random step as script lines.
std::vector<std::string> nextStep(playtest::World& world, std::mt19937_64& rng, Counts& counts) {
  rt::Stage& stage = world.runtime.stage;
  auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto randomPoint = [&] {
    return Point{std::uniform_real_distribution<double>(0, stage.width())(rng),
                 std::uniform_real_distribution<double>(0, stage.height())(rng)};
  };
  // Targets are taken once, before any line of the step is played. A tap that follows a wait
  // therefore goes to where its clip was, whatever has moved since.
  std::vector<Target> targets = tappable(world, rng);
  std::vector<Target> nav;
  for (const auto& t : targets) {
    if (t.navigation) nav.push_back(t);
  }
  auto tapAt = [](const Target& t) {
    return std::vector<std::string>{"press " + pointText(t.at) + "  # " + t.path, "release"};
  };

  // One roll from 0 to 99 chooses the branch, and a branch whose list is empty passes the roll on
  // to the next ones. A roll of 45 with no navigation on stage becomes a drag; with no targets at
  // all it becomes a press at a random point.
  const int r = roll(100);
  if (r < 38 && !targets.empty()) return tapAt(pick(targets, counts, rng));
  if (r < 53 && !nav.empty()) {
    // Back, an arrow or a bar item within the first 100 ms of what the last
    // step started.
    std::vector<std::string> lines{"wait " + std::to_string(roll(101))};
    for (auto& l : tapAt(pick(nav, counts, rng))) lines.push_back(l);
    return lines;
  }
  if (r < 63 && !targets.empty()) {
    // A drag: from something tappable (often a bar item) to something else
    // tappable or anywhere.
    const Target& from = !nav.empty() && roll(2) ? pick(nav, counts, rng) : pick(targets, counts, rng);
    Point to = roll(2) ? pick(targets, counts, rng).at : randomPoint();
    std::vector<std::string> lines{"press " + pointText(from.at) + "  # drag " + from.path};
    const int steps = 2 + roll(4);
    // The last move has t = 1, so the drag is at its goal before the release. From x 100 to x 300
    // in four steps it goes through 150, 200, 250 and 300.
    for (int i = 1; i <= steps; ++i) {
      double t = double(i) / steps;
      lines.push_back("move " + pointText({from.at.x + (to.x - from.at.x) * t, from.at.y + (to.y - from.at.y) * t}));
    }
    lines.push_back("release");
    return lines;
  }
  if (r < 70) {
    Point p = randomPoint();
    return {"press " + pointText(p) + "  # anywhere", "release"};
  }
  if (r < 90) {
    const int kind = roll(10);
    // Six in ten waits are 0 to 100 ms, three in ten up to 3000 ms, and one in ten 5000 to 20000
    // ms.
    const int ms = kind < 6 ? roll(101) : kind < 9 ? roll(3001) : 5000 + roll(15001);
    return {"wait " + std::to_string(ms)};
  }
  if (r < 94) return {roll(2) ? "app background" : "app foreground"};
  if (r < 98) return {roll(2) ? "network off" : "network on"};
  // A restart is followed by the same wait that opens a fresh run in play().
  if (r < 99 || targets.empty()) return {"restart", "wait 14100"};
  return {"press " + pointText(randomPoint()), "release"};
}

}  // namespace

// Leans towards yes: a tween counts whatever it animates, so the lock is timed only while nothing
// at all is moving.
bool animationPending(playtest::World& world) {
  if (world.runtime.tweens.count() > 0) return true;
  // A drag whose release came inside the drop guard goes on until the next
  // release, which the stage still hears: the next touch lifts the lock.
  if (world.runtime.stage.dragged() && world.runtime.stage.on(rt::PointerType::Up).size() > 0) return true;
  Clip* root = world.runtime.stage.root();
  return root && anyPlaying(*root);
}

std::vector<Target> tappable(playtest::World& world, std::mt19937_64& rng) {
  std::vector<Target> out;
  if (Clip* root = world.runtime.stage.root()) collect(*root, world.runtime.stage, rng, out);
  return out;
}

// Reports the first problem found, in the order repeats, winnable, lock.
std::string Watch::check(playtest::World& world) {
  Ads& ads = world.host.ads();
  std::set<int> seen;
  for (int id : ads.array) {
    if (!seen.insert(id).second) {
      std::string list;
      for (int k : ads.array) {
        if (!list.empty()) list += ',';
        list += std::to_string(k);
      }
      return "the held list names item " + std::to_string(id) + " twice: [" + list + "]";
    }
  }
  if (const ledger::Verdict v = ledger::check(ads); !v.winnable) {
    return "the game can no longer be finished: " + v.why;
  }
  const double now = world.runtime.clock.nowSeconds();
  if (ads.inputLocked() && !animationPending(world)) {
    // Remembers when a lock with nothing pending was first seen. If that was at 12 s, a check at
    // 23 s finds 11000 ms, which is over the default limit of 10000.
    if (!quietLockSince_) quietLockSince_ = now;
    const double heldMs = (now - *quietLockSince_) * 1000;
    if (heldMs > checks_.lockLimitMs) {
      return "the input lock has been on for " + num(heldMs) + " ms with nothing playing that could lift it";
    }
  } else {
    // One check that finds the lock off or something pending starts the count again from zero.
    quietLockSince_.reset();
  }
  return {};
}

std::optional<std::vector<std::string>> scriptLines(const std::string& file, int last) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  std::string text;
  // The limit counts lines of the file, including the blank ones and comments that are then left
  // out.
  for (int number = 1; std::getline(in, text) && (last == 0 || number <= last); ++number) {
    std::string error;
    auto words = playtest::splitWords(text, error);
    // A line that cannot be split is kept, so that playing it reports the error instead of losing
    // the line.
    if (words && words->empty()) continue;
    lines.push_back(text);
  }
  return lines;
}

Outcome play(std::uint64_t seed, int events, const std::string& storeDir, std::ostream* trace,
             const std::vector<std::string>& from) {
  Outcome out;
  std::mt19937_64 rng(seed);
  Player player(storeDir);
  const std::string header = "# velmora-monkey seed " + std::to_string(seed) + ", " + std::to_string(events) + " events";
  out.lines.push_back(header);
  if (trace) *trace << header << "\n";
  int number = 1;
  Counts counts;
  // The opening wait is played only without a starting script, which has to bring its own.
  if (from.empty() && !player.line("wait 14100", number++, out, trace)) return out;
  for (const std::string& l : from) {
    if (!player.line(l, number++, out, trace)) return out;
  }
  for (int e = 0; e < events; ++e) {
    // One event can give several lines, each with its own number and its own checks, so step
    // numbers run ahead of the event count.
    for (const std::string& l : nextStep(player.world(), rng, counts)) {
      if (!player.line(l, number++, out, trace)) return out;
    }
  }
  return out;
}

Outcome replay(const std::string& file, const std::string& storeDir, std::ostream* targets) {
  Outcome out;
  std::ifstream in(file);
  if (!in) {
    out.ok = false;
    out.failure = "cannot read " + file;
    return out;
  }
  Player player(storeDir);
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // Counts skipped lines too, so the step in a failure is the line number in the file.
    ++number;
    std::string error;
    auto words = playtest::splitWords(text, error);
    if (words && words->empty()) continue;
    if (!player.line(text, number, out, nullptr)) return out;
  }
  if (targets) {
    // A fixed seed makes the listing the same each time for the same stage.
    std::mt19937_64 rng(1);
    for (const Target& t : tappable(player.world(), rng)) {
      *targets << pointText(t.at) << "  " << t.path << (t.navigation ? "  (navigation)" : "") << "\n";
    }
  }
  return out;
}

}  // namespace velmora::monkey
