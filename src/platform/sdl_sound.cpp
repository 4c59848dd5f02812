// The sound service over SDL2_mixer, the desktop's and the browser page's,
// apart from the other SDL services.
#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/sdl_services.h"

namespace velmora::rt {

namespace {
constexpr int kLoopChannels = 2;  // channels 0 and 1
constexpr int kChannels = 16;

// Mix_QuerySpec returns how often the device has been opened, 0 for not at all, so this also sees
// a mixer opened elsewhere.
bool mixerOpen() {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}
}  // namespace

SdlSoundMixer::~SdlSoundMixer() {
  if (!opened_) return;
  // Channels play straight from the chunks' memory, so they are halted before the chunks are
  // freed, and both happen before the device closes.
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_) {
    if (c) Mix_FreeChunk(c);
  }
  Mix_CloseAudio();
  if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundMixer::open() {
  if (opened_) return true;
  auto refuse = [this](const std::string& why) {
    if (log_) log_->write("sound: no audio device (" + why + "); the game starts muted");
    return false;
  };
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return refuse(SDL_GetError());
    ownsAudio_ = true;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    // Copied before the subsystem is shut down, which may change the error text.
    std::string why = Mix_GetError();
    if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudio_ = false;
    return refuse(why);
  }
  Mix_AllocateChannels(kChannels);
  // Mix_PlayChannel(-1) passes over reserved channels, so effects share the 14 channels from 2 to
  // 15.
  Mix_ReserveChannels(kLoopChannels);
  opened_ = true;
  return true;
}

Mix_Chunk* SdlSoundMixer::chunk(const std::string& name) {
  auto found = chunks_.find(name);
  if (found != chunks_.end()) return found->second;
  const std::string path = dir_ + "/" + name + extension_;
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c && log_) log_->warn("sound: cannot read " + path + ": " + Mix_GetError());
  // A null is stored too, so an unreadable sound is neither loaded nor reported again.
  chunks_[name] = c;
  return c;
}

void SdlSoundMixer::play(const std::string& name) {
  if (!opened_) return;
  if (Mix_Chunk* c = chunk(name)) Mix_PlayChannel(-1, c, 0);  // none free: this one is dropped
}

// An empty name, or a sound that cannot be read, ends the current loop and starts none.
void SdlSoundMixer::loop(const std::string& name, double fadeMs) {
  if (!opened_) return;
  if (name == loopName_ && loopChannel_ >= 0 && Mix_Playing(loopChannel_)) return;
  Mix_Chunk* c = name.empty() ? nullptr : chunk(name);
  const int fade = fadeMs > 0 ? int(fadeMs) : 0;
  if (loopChannel_ >= 0 && Mix_Playing(loopChannel_)) {
    if (fade > 0) Mix_FadeOutChannel(loopChannel_, fade);
    else Mix_HaltChannel(loopChannel_);
  }
  loopName_.clear();
  if (!c) return;
  // Goes from -1 to 0, then 1, then 0 again, leaving the previous channel free to finish its fade.
  loopChannel_ = loopChannel_ == 0 ? 1 : 0;
  // The name is kept only when playback began, so the same request can be tried again after a
  // failure.
  if (Mix_FadeInChannel(loopChannel_, c, -1, fade) != -1) loopName_ = name;
}

int SdlSoundMixer::playing() const { return mixerOpen() ? Mix_Playing(-1) : 0; }

void SdlSoundMixer::stopAll() {
  if (!mixerOpen()) return;  // mixer not open
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  loopName_.clear();
}

}  // namespace velmora::rt
