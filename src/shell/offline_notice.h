#pragma once
// `popUp`: the notice over the game while the device is offline. The game
// stands still behind it and goes on by itself when the connection comes
// back; the notice has nothing to tap.
#include "runtime/clip.h"

namespace velmora {

class OfflineNotice : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(OfflineNotice)
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
