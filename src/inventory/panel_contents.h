#pragma once
// The content clips of the examine panel's frames. Each shows its item
// large; most open (with a tap on `cc`, or when the drop table plays them
// after an item was dragged onto their `hit`), run a short animation under
// the input lock and rest at "a3", offering what was inside. Taking an
// offered item consumes the examined one. Every content is made afresh
// when the panel arrives at its frame, so it rebuilds itself from MyVar.
#include <vector>

#include "runtime/clip.h"

namespace velmora {

class InventoryRoot;

// An item a content offers on its rest frame: the child `name`, the item it
// gives and the flag that records it taken.
struct PanelOffer {
  const char* name;
  int item;
  bool* taken;
  rt::Point at;  // where it lies, in the content's coordinates
};

// What one opening content is made of.
struct PanelContentSpec {
  const char* className;
  int examined;          // the item the panel shows
  int opener;            // the item dragged onto it to open it; 0: a tap on `cc` opens it
  bool* opened;          // set by the tap (or by the drop row); sends a new content straight to "a3"
  int lock, release, rest;
  std::vector<PanelOffer> offers;
  void (*consume)(InventoryRoot&);   // takes the examined item out of the bar once every offer is taken
  void (*afterRelease)(InventoryRoot&) = nullptr;  // called right after the lock is released
  rt::Color glow;           // the light of its opening
  const char* waitingHint;  // shown while it waits: its catalog key
  const char* restHint;     // shown at rest: its catalog key
};

// A content that opens once and offers its items (tap-to-open or
// drop-to-open, by its spec). Frame 1 waits; frames lock..release run under
// the input lock; `rest` ("a3") stops and arms the offers.
class PanelContent : public rt::Clip {
 public:
  explicit PanelContent(const PanelContentSpec& spec);
  const char* className() const override { return spec_.className; }
  const PanelContentSpec& spec() const { return spec_; }

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  void armOffers();
  const PanelContentSpec& spec_;
};

// The specs, one per content.
const PanelContentSpec& gameViewSpec();
const PanelContentSpec& bottleViewSpec();
const PanelContentSpec& bottle1ViewSpec();
const PanelContentSpec& tool1ViewSpec();
const PanelContentSpec& octobusViewSpec();
const PanelContentSpec& eggViewSpec();
const PanelContentSpec& botViewSpec();
const PanelContentSpec& bowlViewSpec();
const PanelContentSpec& mirrorViewSpec();

// clang-format off
class GameExamineView : public PanelContent { public: GameExamineView() : PanelContent(gameViewSpec()) {} };
class BottleExamineView : public PanelContent { public: BottleExamineView() : PanelContent(bottleViewSpec()) {} };
class Bottle1ExamineView : public PanelContent { public: Bottle1ExamineView() : PanelContent(bottle1ViewSpec()) {} };
class Tool1ExamineView : public PanelContent { public: Tool1ExamineView() : PanelContent(tool1ViewSpec()) {} };
class OctobusExamineView : public PanelContent { public: OctobusExamineView() : PanelContent(octobusViewSpec()) {} };
class EggExamineView : public PanelContent { public: EggExamineView() : PanelContent(eggViewSpec()) {} };
class BotExamineView : public PanelContent { public: BotExamineView() : PanelContent(botViewSpec()) {} };
class BowlExamineView : public PanelContent { public: BowlExamineView() : PanelContent(bowlViewSpec()) {} };
class MirrorExamineView : public PanelContent { public: MirrorExamineView() : PanelContent(mirrorViewSpec()) {} };
// clang-format on

// `box` of panel frame 3 (item 25): a tap on `cc` turns the block over
// (frame 2, `click7`), where it waits for the flower (item 20, drop row
// 25), which plays it on: lock at 3, release at 8, rest at 9 ("a3"). It
// offers nothing.
class BlockExamineView : public rt::Clip {
 public:
  static constexpr int kLock = 3, kRelease = 8, kRest = 9;
  BlockExamineView();
  VELMORA_CLIP_CLASS(BlockExamineView)

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// Panel frame 2 (item 1): a holder of two frames that offers the first
// filling until `glass2_hit` is set and the second after.
class GasFillHolder : public rt::Clip {
 public:
  GasFillHolder();
  VELMORA_CLIP_CLASS(GasFillHolder)

 protected:
  void setup() override;
};

// A filling: frame 1 waits with `cc` armed while its glass flag is false;
// the tap sets its click flag and plays it, under the input lock from 2 to
// 48; frame 49 stops. It has no rest shortcut: it can be played again.
class GasFill : public rt::Clip {
 public:
  static constexpr int kLock = 2, kRelease = 48, kEnd = 49;
  GasFill(bool* glassHit, bool* click, int fill);

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  bool* glassHit_;
  bool* click_;
  int fill_;  // 1 for the first filling, 2 for the second
  bool wasFull_ = false;  // the glass was full already when the tap played it
};

class GasFillFirst : public GasFill {
 public:
  GasFillFirst();
  VELMORA_CLIP_CLASS(GasFillFirst)
};

class GasFillSecond : public GasFill {
 public:
  GasFillSecond();
  VELMORA_CLIP_CLASS(GasFillSecond)
};

}  // namespace velmora
