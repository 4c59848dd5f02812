#pragma once
// Dial locks: zoom views whose frame 2 holds dials `d1` .. `dN`. A click on
// a dial moves it to its next picture (a dial at its last picture stays
// there); after every click the lock tests every dial against its target
// and its extra condition. When both hold it engages the input lock, sets
// its solve flag, makes its consume call, disarms the dials, and 300 ms
// later shows the room frame's back button and plays its opening from
// frame 3 to its rest frame "a3", where it arms its rewards.
//
// Every dial lock of the game is one DialLockSpec row; DialLock does the rest.
//
// A lock that does not open answers on screen and changes nothing: a dial
// tapped at its last picture wobbles in place, once every dial has been
// turned and the player stops on a wrong code the row of dials shakes, and
// the right code set while the lock still waits for something else (a clue
// not yet read, an item not yet used) says so.
#include <span>
#include <vector>

#include "rooms/root_calls.h"
#include "rooms/zoom_view.h"
#include "runtime/words.h"

namespace velmora {

// What a lock answers (a catalog key) when its dials show the code but its
// extra condition does not hold yet.
inline constexpr const char* kWaitsForMore = rt::textKey("answer.waits_for_more");

namespace dials {
// How long after the last turn a wrong code counts as set.
inline constexpr double kSettleMs = 900;
// Whether the dials show a code that is set and wrong: every dial turned
// (none at its first picture) and not every one on its target.
bool wrongCodeSet(std::span<const int> shown, std::span<const int> targets);
// The picture after `current` on a dial of `pictures` pictures; dials do not wrap.
int nextPicture(int current, int pictures);
// Whether every dial shows its target.
bool allOnTarget(std::span<const int> shown, std::span<const int> targets);
}  // namespace dials

// What a lock offers at its rest frame: a pick-up (`taken`) or a piece of
// the counted item `item` (`pieceFlag`).
struct DialReward {
  const char* name;
  rt::ClipFactory make;
  rt::Placement at;
  int item = 0;
  bool* taken = nullptr;
  double* pieceFlag = nullptr;
};

struct DialLockSpec {
  const char* className;
  std::vector<int> targets;       // target picture of d1 .. dN
  int pictures = 12;              // pictures on every dial (at least the highest target)
  std::vector<rt::Point> dialAt;  // where d1 .. dN stand
  bool (*extra)() = nullptr;      // the extra condition; null: none
  bool* solved = nullptr;         // the solve flag
  int consumes = 0;               // the item the opened lock takes out of the bar; 0: none
  int lock = 3;                   // the opening: input lock on
  int release = 0;                //   input lock off
  int rest = 0;                   //   rest frame "a3"
  std::vector<DialReward> rewards;
  rt::Rect tapArea;               // `cc` on frame 1
  // The lock's own art for each frame, in room coordinates.
  void (*art)(rt::Drawing& d, int frame, const DialLockSpec& spec) = nullptr;
  // One dial picture centred on `c`, `r` its radius: the dials show it, and
  // so do the clues that give the code.
  void (*picture)(rt::Drawing& d, int picture, rt::Point c, double r) = nullptr;
};

// `d1` .. `dN`: a dial window showing its picture; frame k is picture k.
class Dial : public rt::Clip {
 public:
  Dial(int pictures, void (*picture)(rt::Drawing&, int, rt::Point, double));
  VELMORA_CLIP_CLASS(Dial)
  static constexpr double kRadius = 34;
  // The radius of the well each lock's art draws round a dial, and how far
  // under its centre the row of pips stands that tells how far round it is.
  static constexpr double kWell = 46;
  static constexpr double kPipsY = kRadius + 16;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  void (*picture_)(rt::Drawing&, int, rt::Point, double);
};

class DialLock : public ZoomView {
 public:
  explicit DialLock(const DialLockSpec& spec);
  const char* className() const override { return spec_.className; }
  const DialLockSpec& spec() const { return spec_; }

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  void armDials(bool armed);
  void turned(rt::Clip& dial);
  void armRewards();
  // Where the answers stand, on the stage: just above the row of dials
  // (a short word), or just below the wells the dials sit in.
  rt::Point aboveDials() const;
  rt::Point belowDials() const;
  // The answers: a short sideways shake of the dials at indices `dials`,
  // back to where they stand.
  void shake(std::vector<std::size_t> dials, double amplitude);

  const DialLockSpec& spec_;
  int turns_ = 0;  // turns since the lock was made, to see that the player stopped
};

}  // namespace velmora
