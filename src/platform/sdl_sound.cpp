// The sound service over SDL2_mixer, apart from the other SDL services so
// that a build without the mixer (the browser's) can leave it out.
#include <SDL_mixer.h>

#include "platform/sdl_services.h"

namespace velmora::rt {

void SdlSoundMixer::stopAll() {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return;  // mixer not open
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
}

}  // namespace velmora::rt
