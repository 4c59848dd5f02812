#pragma once
// State props: small clips in a room view that show whether a hotspot's
// puzzle is solved and which of its rewards are still lying there.
//
// Frame 1 is the unsolved look and frame 2 the solved one, whose rewards are
// child pictures named like the pick-ups of the close-up. A prop has no
// state of its own and takes no input: it sits on its hotspot's frame 1, so
// it is made afresh on every entry into the scene and every time the
// close-up closes, and works its look out from MyVar each time:
//   frame 1: stop; if the condition holds, go to frame 2 and stop;
//   frame 2: hide each reward whose flag holds.
#include <functional>
#include <vector>

#include "runtime/clip.h"

namespace velmora {

// A reward shown at frame 2: the item picture `name`, hidden once `gone`.
struct PropReward {
  const char* name;
  int item;       // its picture
  double size;    // its picture's size
  rt::Point at;   // where it lies, in room coordinates
  bool (*gone)();
};

struct PropSpec {
  bool (*solved)() = nullptr;      // frame 2 when this holds
  std::vector<PropReward> rewards;
  void (*art)(rt::Drawing& d, int frame) = nullptr;  // the look of each frame
  int frames = 2;
  // Further children of the prop's own timeline (the sockets of one prop).
  std::function<void(rt::Timeline&)> more;
};

class StateProp : public rt::Clip {
 public:
  explicit StateProp(PropSpec spec);
  VELMORA_CLIP_CLASS(StateProp)

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
  // Frame 1's work when the prop stays unsolved.
  virtual void unsolvedShown() {}
  // Frame 2's work after the rewards are hidden (the three-picture prop
  // goes on from here).
  virtual void solvedShown() {}

 private:
  PropSpec spec_;
};

// The solved look most props share: the piece at `r` stands open, a dark
// hollow with its door swung out to the right.
void drawOpened(rt::Drawing& d, rt::Rect r);

// Declares a prop class built from a PropSpec made by `Name##Spec()`.
#define VELMORA_STATE_PROP(Name)             \
  class Name : public StateProp {            \
   public:                                   \
    Name();                                  \
    VELMORA_CLIP_CLASS(Name)                 \
  };

}  // namespace velmora
