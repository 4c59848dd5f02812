#pragma once
// `mute_btn`: the sound control of the title and the pause overlay. A
// round button with a speaker, sound waves while sound is on and a red
// cross while it is off, and the words under it in its text `label`
// ("Sound on", "Sound off", or "No sound device" where there is no audio
// device, and then no hand over it). A tap toggles the player's choice,
// which every such button shows at once.
#include "runtime/clip.h"

namespace velmora {

class Ads;

// The player's mute toggle (the mute buttons and the `M` key): unmuting
// in a scene starts its ambience again at once, since the player asked
// for sound.
void toggleMute(Ads& ads);

class MuteButton : public rt::Clip {
 public:
  MuteButton();
  VELMORA_CLIP_CLASS(MuteButton)

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  void showState();
};

}  // namespace velmora
