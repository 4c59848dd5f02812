// libasound prints its errors ("ALSA lib pcm.c:...: Unknown PCM default",
// eight of them at a start with no sound device) on standard error through
// a printer it lets the program replace. SDL loads the same library, so the
// printer set here is the one SDL's calls reach.
#include "platform/sdl_services.h"

#ifdef VELMORA_HAVE_ALSA
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#endif

namespace velmora::rt {

#ifdef VELMORA_HAVE_ALSA
namespace {

Log* alsaLog = nullptr;  // the game thread's log while one is routed

void toLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  if (!alsaLog) return;
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  std::string said = std::string("sound: ALSA ") + (file ? file : "?") + ":" + std::to_string(line) + " " +
                     (function ? function : "?") + ": " + text;
  if (err != 0) said += std::string(": ") + snd_strerror(err);
  alsaLog->write(said);
}

}  // namespace

AudioLibraryMessages::AudioLibraryMessages(Log& log) {
  alsaLog = &log;
  snd_lib_error_set_handler(toLog);
}

AudioLibraryMessages::~AudioLibraryMessages() {
  snd_lib_error_set_handler(nullptr);
  alsaLog = nullptr;
}
#else
AudioLibraryMessages::AudioLibraryMessages(Log&) {}
AudioLibraryMessages::~AudioLibraryMessages() = default;
#endif

}  // namespace velmora::rt
