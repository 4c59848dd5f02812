#pragma once
// The small platform services over SDL2, SDL2_mixer and the OS.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "runtime/log.h"
#include "runtime/services.h"

struct ifaddrs;
struct Mix_Chunk;

namespace velmora::rt {

// Opens http and https addresses with the desktop's browser: `opener`
// (xdg-open, found on the PATH) is started directly, with no shell and the
// address as its one argument. What it and the browser print goes to the
// log, not the game's terminal: poll() (called now and then by the game
// loop) reads it, line by line, and reaps the opener once it has ended.
// In the browser build the page opens the address in a new tab instead.
class SdlBrowser : public Browser {
 public:
  explicit SdlBrowser(Log& log, std::string opener = "xdg-open") : log_(log), opener_(std::move(opener)) {}
  ~SdlBrowser() override;
  SdlBrowser(const SdlBrowser&) = delete;
  SdlBrowser& operator=(const SdlBrowser&) = delete;

  bool open(const std::string& url) override;
  void poll();
  // Openers started and not yet reaped.
  std::size_t running() const { return children_.size(); }

 private:
  struct Child {
    int pid;
    int output;          // read end of its stdout and stderr, -1 at its end
    std::string partial;  // a line not yet ended
  };
  bool drain(Child& c);

  Log& log_;
  std::string opener_;
  std::vector<Child> children_;
};

// While it lives, libasound's own error printer (its "ALSA lib ..." lines
// on standard error, when there is no sound device) writes into `log`
// instead. Does nothing in a build without ALSA.
class AudioLibraryMessages {
 public:
  explicit AudioLibraryMessages(Log& log);
  ~AudioLibraryMessages();
  AudioLibraryMessages(const AudioLibraryMessages&) = delete;
  AudioLibraryMessages& operator=(const AudioLibraryMessages&) = delete;
};

// Effects and the background loop over SDL2_mixer, played on the game
// thread's calls. open() starts the audio device; until then (and when it
// failed) play and loop do nothing. A sound is read from
// `soundDir`/NAME.wav on its first use and kept; one that cannot be read is
// logged once and stays silent. Two reserved channels carry the loop, so
// that one can fade out while the next fades in.
class SdlSoundMixer : public SoundMixer {
 public:
  SdlSoundMixer() = default;
  // Reads NAME + `extension` from `soundDir` (the desktop's sounds are WAV,
  // the browser page's Ogg Vorbis).
  SdlSoundMixer(std::string soundDir, Log* log, std::string extension = ".wav")
      : dir_(std::move(soundDir)), extension_(std::move(extension)), log_(log) {}
  ~SdlSoundMixer() override;
  SdlSoundMixer(const SdlSoundMixer&) = delete;
  SdlSoundMixer& operator=(const SdlSoundMixer&) = delete;

  // Opens the audio device; false, with one log line, when there is none.
  bool open();
  void play(const std::string& name) override;
  void loop(const std::string& name, double fadeMs) override;
  // Halts every channel and the music whenever the mixer is open, whoever
  // opened it; otherwise there is nothing playing and it does nothing.
  void stopAll() override;
  bool available() const override { return opened_; }
  // How many sounds play now, the loop's among them, on the mixer whoever
  // opened it (0 while it is not open).
  int playing() const;

 private:
  Mix_Chunk* chunk(const std::string& name);

  std::string dir_;
  std::string extension_ = ".wav";
  Log* log_ = nullptr;
  bool opened_ = false;
  bool ownsAudio_ = false;  // this mixer started SDL's audio subsystem
  std::map<std::string, Mix_Chunk*> chunks_;
  int loopChannel_ = -1;
  std::string loopName_;
};

// The interfaces in a getifaddrs() list, merged by name and sorted by name.
// An interface is active when it is up and running. Loopback interfaces are
// left out: they are always up and say nothing about being online.
std::vector<NetworkInterface> interfacesFrom(const ifaddrs* list);

// The languages the system's reader prefers, most wanted first, as SDL
// reads them (on a desktop LC_ALL, LC_MESSAGES and LANG; in a browser
// navigator.languages): "de_DE", "en".
std::vector<std::string> preferredLanguages();

// Reads the interfaces with getifaddrs(). The game loop calls poll() now
// and then; `changed` is emitted when the set differs from the last read.
class IfaddrsNetworkMonitor : public NetworkMonitor {
 public:
  using Reader = std::function<bool(std::vector<NetworkInterface>&, std::string& error)>;

  explicit IfaddrsNetworkMonitor(Log& log);
  // For tests: reads through `reader` instead of getifaddrs().
  IfaddrsNetworkMonitor(Log& log, Reader reader);

  std::vector<NetworkInterface> interfaces() const override { return current_; }
  // Reads again; true (after emitting `changed`) when the set differs.
  bool poll();

 private:
  bool read(std::vector<NetworkInterface>& out);

  Log& log_;
  Reader reader_;
  std::vector<NetworkInterface> current_;
  bool lastReadFailed_ = false;
};

// The most a run writes to its log file.
inline constexpr std::size_t kMaxLogBytes = 1u << 20;

// Every line is appended to a file with a UTC timestamp, flushed at once so
// that a crash loses nothing; warnings are marked "warning:" there. The
// terminal (standard error) stays quiet: it shows each warning once, the
// first time its text comes, unless `verbose`, when it shows every line as
// the file has it. Thread-safe.
//
// The file is bounded: at start the previous run's file becomes
// "<path>.1" (replacing the one before), and a run writes at most
// `maxBytes`, the last of them a line saying that the rest is not kept.
// Only a regular file is written, opened without blocking and without
// following a link; anything else at `path` is left alone and the log goes
// to the terminal only, which one line there says.
class StderrFileLog : public Log {
 public:
  explicit StderrFileLog(const std::filesystem::path& path, bool verbose = false, std::FILE* terminal = stderr,
                         std::size_t maxBytes = kMaxLogBytes);
  ~StderrFileLog() override;
  StderrFileLog(const StderrFileLog&) = delete;
  StderrFileLog& operator=(const StderrFileLog&) = delete;

  void write(std::string_view line) override;
  void warn(std::string_view line) override;

 private:
  void put(std::string_view line, bool warning);
  void openFile(const std::filesystem::path& path);

  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::FILE* terminal_;
  bool verbose_;
  std::size_t maxBytes_;
  std::size_t written_ = 0;  // bytes in the file
  std::set<std::string, std::less<>> shown_;  // warnings already on the terminal
};

// quit() posts SDL_QUIT for the event loop; the loop emits the signals.
class SdlLifecycle : public AppLifecycle {
 public:
  void quit() override;
  void keepAwake(bool on) override;
  std::string architecture() const override;
};

}  // namespace velmora::rt
