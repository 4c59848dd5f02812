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
// Looking for a device that is not there, the library says the same few
// things over and over (some 80 lines); the first ones tell the story.
constexpr int kMaxLines = 12;
int linesLeft = 0;

void toLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  if (!alsaLog || linesLeft <= 0) return;
  if (--linesLeft == 0) {
    alsaLog->write("sound: ALSA: more messages of the sound library are left out");
    return;
  }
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
  linesLeft = kMaxLines;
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
