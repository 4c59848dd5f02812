#pragma once
// The hint offer: the button `walk_btn` on every scene opens the panel
// `watch_vid`, whose content `HintOfferClip` offers the walkthrough video
// of this game, after a short video ad when one is loaded.
#include <string>

#include "runtime/clip.h"

namespace velmora::tips {
struct Step;
}  // namespace velmora::tips

namespace velmora {

// A push button of the hint offer and the tip box: its label and look.
class PanelButton : public rt::Clip {
 public:
  struct Look {
    const char* label;  // the catalog key of its words
    double w, h;
    rt::Color body, edge;
    double textSize;
  };
  explicit PanelButton(Look look) : look_(look) {}
  VELMORA_CLIP_CLASS(PanelButton)
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  Look look_;
};

// `walk_btn`: a light bulb marked "Hint".
class HintButton : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(HintButton)
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `watch_vid`: dims the game and holds the offer `offer`.
class HintPanel : public rt::Clip {
 public:
  HintPanel();
  VELMORA_CLIP_CLASS(HintPanel)
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

// The offer with its tip button `tip_Btn`, its yes button `vid_Btn` and
// its no button `vidNo_Btn`.
class HintOfferClip : public rt::Clip {
 public:
  HintOfferClip();
  VELMORA_CLIP_CLASS(HintOfferClip)
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `tipBox`, in `watch_vid` beside the offer: the tip in `tip_txt` and the
// button `tipOk_btn` that closes it.
class TipBox : public rt::Clip {
 public:
  static constexpr int kStages = 3;
  TipBox();
  VELMORA_CLIP_CLASS(TipBox)
  // What `tip_txt` says of `step` at `stage` (1..kStages) to a player in
  // the scene `here` (the root's label): the stage's words, then that the
  // thing glows (where it does) and that asking again tells more (before
  // the last stage). With no step: that every step is done.
  static std::string words(const tips::Step* step, int stage, const std::string& here);
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
