/*
 * Runs the platform services against real system pieces where it can (SDL, child processes, files)
 * and against hand-made input where the machine's state would vary. Most tests give a service a
 * log held in memory or a temporary file as its terminal, drive it, then read back what it
 * reported. Several put the service in an inner scope, because its destructor is part of what is
 * checked or must run before the results are read. The SDL tests share a fixture that starts the
 * subsystem before each test and stops it afterwards.
 */
#include "platform/sdl_services.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef VELMORA_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif
#include <fcntl.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "runtime/fakes.h"
#include "test_files.h"
#include "wav.h"

namespace velmora::rt {
namespace {

namespace fs = std::filesystem;
using test::AsNobody;
using test::runAsNobody;
using test::sharedScratchDir;
using test::slurp;
using test::spit;

// A hand-made getifaddrs() list.
class IfaddrsList {
 public:
  // Appends one node and links the one before it to it. An address with a colon is stored as IPv6,
  // another as IPv4; without one ifa_addr stays null.
  void add(const char* name, unsigned flags, const char* address = nullptr) {
    // Each entry has its own heap block because the nodes point into it and at each other. Held by
    // value, they would move when the vector grows and leave those pointers dangling.
    auto& e = entries_.emplace_back(std::make_unique<Entry>());
    e->name = name;
    e->node.ifa_name = e->name.data();
    e->node.ifa_flags = flags;
    if (address && std::string(address).find(':') != std::string::npos) {
      e->v6.sin6_family = AF_INET6;
      inet_pton(AF_INET6, address, &e->v6.sin6_addr);
      e->node.ifa_addr = reinterpret_cast<sockaddr*>(&e->v6);
    } else if (address) {
      e->v4.sin_family = AF_INET;
      inet_pton(AF_INET, address, &e->v4.sin_addr);
      e->node.ifa_addr = reinterpret_cast<sockaddr*>(&e->v4);
    }
    if (entries_.size() > 1) entries_[entries_.size() - 2]->node.ifa_next = &e->node;
  }
  // The list belongs to this object and ends with it; an empty list gives null, as the walk
  // expects.
  const ifaddrs* head() const { return entries_.empty() ? nullptr : &entries_.front()->node; }

 private:
  struct Entry {
    std::string name;
    ifaddrs node{};
    sockaddr_in v4{};
    sockaddr_in6 v6{};
  };
  std::vector<std::unique_ptr<Entry>> entries_;
};

TEST(NetworkInterfaces, MergedByNameWithoutLoopback) {
  const unsigned upRunning = IFF_UP | IFF_RUNNING;
  IfaddrsList list;
  list.add("wlan0", upRunning);  // the link entry, no address
  list.add("lo", upRunning | IFF_LOOPBACK, "127.0.0.1");
  list.add("wlan0", upRunning, "192.168.1.20");
  list.add("eth0", IFF_UP, "10.0.0.5");  // up but no carrier
  list.add("wlan0", upRunning, "fe80::1");
  list.add("wlan0", upRunning, "192.168.1.20");

  auto got = interfacesFrom(list.head());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].name, "eth0");
  EXPECT_FALSE(got[0].active);
  EXPECT_EQ(got[0].addresses, std::vector<std::string>{"10.0.0.5"});
  EXPECT_EQ(got[1].name, "wlan0");
  EXPECT_TRUE(got[1].active);
  EXPECT_EQ(got[1].addresses, (std::vector<std::string>{"192.168.1.20", "fe80::1"}));
  EXPECT_TRUE(interfacesFrom(nullptr).empty());
}

TEST(NetworkInterfaces, PollEmitsChangedOnlyWhenTheSetDiffers) {
  std::vector<NetworkInterface> next = {{"wlan0", true, {"192.168.1.20"}}};
  bool fail = false;
  MemoryLog log;
  // The reader captures next and fail by reference, so each edit below takes effect at the next
  // poll.
  IfaddrsNetworkMonitor monitor(log, [&](std::vector<NetworkInterface>& out, std::string& error) {
    if (fail) {
      error = "no memory";
      return false;
    }
    out = next;
    return true;
  });
  int changes = 0;
  monitor.changed.connect(ListenerKey::named(&changes, "count"), [&] { ++changes; });
  // The constructor has already read the list once, which is why the first poll below finds no
  // difference.
  ASSERT_EQ(monitor.interfaces().size(), 1u);

  EXPECT_FALSE(monitor.poll());
  next[0].active = false;
  EXPECT_TRUE(monitor.poll());
  EXPECT_FALSE(monitor.interfaces()[0].active);
  next[0].addresses = {"192.168.1.21"};
  EXPECT_TRUE(monitor.poll());
  EXPECT_EQ(changes, 2);

  // A failed read counts as no interfaces (offline), said once.
  fail = true;
  // Going from one interface to none is a change, the third. The next poll fails in the same way,
  // so it reports no change and adds no second log line.
  EXPECT_TRUE(monitor.poll());
  EXPECT_TRUE(monitor.interfaces().empty());
  EXPECT_FALSE(monitor.poll());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("no memory"));
  EXPECT_EQ(changes, 3);
}

TEST(NetworkInterfaces, RealListCanBeRead) {
  MemoryLog log;
  IfaddrsNetworkMonitor monitor(log);
  EXPECT_TRUE(log.lines().empty());
  // The machine may have no interface besides loopback, so an empty list passes too.
  for (const auto& i : monitor.interfaces()) EXPECT_FALSE(i.name.empty());
}

TEST(SdlBrowser, RefusesNonWebAddressesWithALine) {
  MemoryLog log;
  SdlBrowser browser(log);
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", ""}) {
    // Cleared for each address, so an earlier refusal cannot satisfy the check.
    log.clear();
    EXPECT_FALSE(browser.open(url)) << url;
    EXPECT_TRUE(log.contains("refused")) << url;
  }
}

// The opener is started with the address as its one argument, no shell
// between (so nothing in the address runs), and what it prints lands in the
// log, never on the game's terminal.
TEST(SdlBrowser, StartsTheOpenerWithoutAShellAndLogsWhatItPrints) {
  const fs::path dir = test::freshTestDir("browser");
  const fs::path opener = dir / "opener";
  spit(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args\"\necho \"opening $1\"\necho 'Gtk-WARNING: no display' >&2\nexit 3\n");
  fs::permissions(opener, fs::perms::owner_all);
  MemoryLog log;
  SdlBrowser browser(log, opener.string());
  // A shell would run the $(...) part and create a file named pwned; passed as a plain argument it
  // stays text.
  const std::string url = "https://x.example/a?b=1&c=$(touch${IFS}pwned);d='e'";
  ASSERT_TRUE(browser.open(url));
  // The child runs on its own, so poll is called until it has been reaped, for about five seconds
  // at most (500 rounds of 10 ms).
  for (int i = 0; i < 500 && browser.running() > 0; ++i) {
    browser.poll();
    ::usleep(10000);
  }
  EXPECT_EQ(browser.running(), 0u) << "the opener is reaped";
  EXPECT_EQ(slurp(opener.string() + ".args"), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  // A child starts in the current directory unless told otherwise, so that place is checked as
  // well.
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_TRUE(log.contains("browser: opening " + url)) << testing::PrintToString(log.lines());
  EXPECT_TRUE(log.contains("browser: Gtk-WARNING: no display"));
  EXPECT_TRUE(log.contains("ended with status 3"));

  log.clear();
  // An opener that cannot be started makes open itself return false, with no polling needed.
  SdlBrowser missing(log, (dir / "no-such-opener").string());
  EXPECT_FALSE(missing.open("https://x.example/"));
  EXPECT_TRUE(log.contains("cannot open https://x.example/")) << testing::PrintToString(log.lines());
}

#ifdef VELMORA_HAVE_ALSA
// libasound's complaints (here about a device that does not exist) go to the
// log while the routing lives, not to standard error.
TEST(AudioLibraryMessages, AlsaErrorsGoToTheLog) {
  const fs::path caught = test::freshTestDir("alsa") / "stderr";
  // Flushed before descriptor 2 is redirected, so text already buffered does not land in the
  // captured file.
  std::fflush(stderr);
  const int saved = ::dup(2);
  const int file = ::open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  ::dup2(file, 2);
  MemoryLog log;
  {
    AudioLibraryMessages routed(log);
    snd_pcm_t* pcm = nullptr;
    EXPECT_LT(snd_pcm_open(&pcm, "velmora_no_such_device", SND_PCM_STREAM_PLAYBACK, 0), 0);
  }
  // Flushed while descriptor 2 still points at the file; otherwise buffered output would slip past
  // the check and appear on the real standard error.
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  ::close(file);
  EXPECT_TRUE(log.contains("sound: ALSA ")) << testing::PrintToString(log.lines());
  EXPECT_TRUE(log.contains("velmora_no_such_device"));
  EXPECT_EQ(slurp(caught), "");
}
#endif

// Starts the SDL subsystems named by flags() before each test and stops the same ones after it. A
// derived fixture supplies the flags, and must call these two methods if it overrides them.
class SdlSubsystem : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(flags()), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(flags()); }
  virtual Uint32 flags() const = 0;
};

class SdlMixerTest : public SdlSubsystem {
 protected:
  void SetUp() override {
    // No sound card in the test machine: the silent driver, unless the
    // environment names another.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SdlSubsystem::SetUp();
  }
  void TearDown() override {
    SdlSubsystem::TearDown();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  Uint32 flags() const override { return SDL_INIT_AUDIO; }
};

TEST_F(SdlMixerTest, StopAllHaltsEveryChannel) {
  SdlSoundMixer mixer;
  mixer.stopAll();  // mixer not open yet: nothing to do
  EXPECT_EQ(mixer.playing(), 0);

  ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 512), 0) << Mix_GetError();
  // Mix_QuickLoad_RAW does not copy the samples, so the buffer has to outlive the chunk.
  static Uint8 silence[4096] = {};
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(silence, sizeof silence);
  ASSERT_NE(chunk, nullptr);
  // The first -1 takes a free channel and the last repeats without end, so neither sound can
  // finish before it is counted.
  ASSERT_NE(Mix_PlayChannel(-1, chunk, -1), -1) << Mix_GetError();
  ASSERT_NE(Mix_PlayChannel(-1, chunk, -1), -1) << Mix_GetError();
  EXPECT_EQ(Mix_Playing(-1), 2);
  EXPECT_EQ(mixer.playing(), 2);  // opened elsewhere, counted all the same
  mixer.stopAll();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(mixer.playing(), 0);
  // Freed after the channels have stopped and before the device is closed.
  Mix_FreeChunk(chunk);
  Mix_CloseAudio();
}

TEST_F(SdlMixerTest, PlaysEffectsAndCrossfadesOneLoopFromTheSoundFolder) {
  const fs::path dir = fs::path(VELMORA_TEST_OUTPUT) / "sdl-sounds";
  fs::create_directories(dir);
  for (const char* name : {"beep", "room_a", "room_b"}) {
    // The temporary stream closes at the end of the statement, so each file is complete before the
    // mixer reads it.
    std::ofstream(dir / (std::string(name) + ".wav"), std::ios::binary) << synth::encodeWav(synth::tone(0.5, 440, 440));
  }
  MemoryLog log;
  {
    SdlSoundMixer mixer(dir.string(), &log);
    ASSERT_TRUE(mixer.open()) << log.lines().size();
    EXPECT_TRUE(mixer.available());
    mixer.play("beep");
    EXPECT_EQ(Mix_Playing(-1), 1);
    mixer.loop("room_a", 500);
    // Channels 0 and 1 carry the loops. Had the beep taken one of them, both would be playing here
    // and the check would fail.
    const bool onFirst = Mix_Playing(0), onSecond = Mix_Playing(1);
    EXPECT_NE(onFirst, onSecond);  // one loop channel carries it
    mixer.loop("room_a", 500);     // the same loop goes on where it is
    // The beep and one loop. Starting room_a again on the other channel would make three.
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(mixer.playing(), 2);
    mixer.loop("room_b", 500);     // fades in beside the one fading out
    EXPECT_TRUE(Mix_Playing(0) && Mix_Playing(1));
    mixer.play("missing");
    mixer.play("missing");
    EXPECT_EQ(log.lines().size(), 1u);  // a missing file is told once
    mixer.stopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
  }
  // Mix_QuerySpec returns 0 when no device is open, so this check has to follow the mixer's
  // destructor.
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);  // closed with the mixer
}

class SdlLifecycleTest : public SdlSubsystem {
  Uint32 flags() const override { return SDL_INIT_VIDEO | SDL_INIT_EVENTS; }
};

TEST_F(SdlLifecycleTest, QuitPostsAQuitEventAndKeepAwakeHoldsTheScreenSaver) {
  SdlLifecycle app;
  // Starting video can queue events of its own; they are dropped so that the count below covers
  // only what quit() posts.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  app.quit();
  SDL_PumpEvents();
  // With a null buffer SDL_PeepEvents only counts the matching events and leaves them queued,
  // hence the flush that follows.
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

  app.keepAwake(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  app.keepAwake(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST(StderrFileLog, AppendsTimestampedLines) {
  fs::path dir = fs::path(VELMORA_TEST_OUTPUT) / "stderr_log";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path file = dir / "velmora.log";
  {
    StderrFileLog log(file);
    log.write("first line");
    // Flushed at once: readable while the log is still open.
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z first line)"))) << line;
  }
  {
    StderrFileLog log(file);
    log.write("second line");
  }
  {
    StderrFileLog log(file);
    log.write("third line");
  }
  // Each run starts its own file; the run before is kept in ".1", and
  // nothing older.
  auto linesOf = [](const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> lines;
    // Drops the timestamp, which holds no space. In a line without a space, find gives npos, npos
    // + 1 wraps to 0, and the whole line is kept.
    for (std::string l; std::getline(in, l);) lines.push_back(l.substr(l.find(' ') + 1));
    return lines;
  };
  EXPECT_EQ(linesOf(file), std::vector<std::string>{"third line"});
  EXPECT_EQ(linesOf(dir / "velmora.log.1"), std::vector<std::string>{"second line"});
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.path().filename().string().rfind("velmora.log", 0) == 0;
  // Three runs leave two files, so the first run's file is gone and not kept under another name.
  EXPECT_EQ(files, 2u);
}

// Returns the lines of a stream that has just been written, without their newlines. The rewind
// goes back to the start and is also what C requires between writing and reading. A line longer
// than 511 characters comes back in pieces. The caller keeps ownership of f.
std::vector<std::string> readLines(std::FILE* f) {
  std::vector<std::string> lines;
  std::rewind(f);
  char buf[512];
  while (std::fgets(buf, sizeof buf, f)) {
    std::string l = buf;
    if (!l.empty() && l.back() == '\n') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

// The terminal shows each warning once and nothing else unless verbose; the
// file keeps every line either way, warnings marked.
TEST(StderrFileLog, TerminalShowsWarningsOnceAndVerboseShowsAll) {
  fs::path dir = fs::path(VELMORA_TEST_OUTPUT) / "stderr_log_terminal";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "verbose" : "quiet");
    fs::path file = dir / (verbose ? "verbose.log" : "quiet.log");
    std::FILE* terminal = std::tmpfile();
    ASSERT_NE(terminal, nullptr);
    {
      StderrFileLog log(file, verbose, terminal);
      log.write("rating: not supported");
      log.warn("news: the news feed did not answer: timeout");
      log.write("rating: not supported");
      log.warn("news: the news feed did not answer: timeout");
      log.warn("store 'x': flush failed");
    }
    // The stream is still open after the log is destroyed: the log borrows its terminal and the
    // test closes it.
    std::vector<std::string> shown = readLines(terminal);
    std::fclose(terminal);
    if (verbose) {
      // Verbose shows all five calls, repeats included, with timestamps. Quiet leaves out both
      // plain lines and the second copy of the news warning.
      ASSERT_EQ(shown.size(), 5u);
      EXPECT_NE(shown[0].find("Z rating: not supported"), std::string::npos) << shown[0];
      EXPECT_NE(shown[3].find("Z warning: news: the news feed"), std::string::npos) << shown[3];
    } else {
      EXPECT_EQ(shown, (std::vector<std::string>{"velmora: warning: news: the news feed did not answer: timeout",
                                                 "velmora: warning: store 'x': flush failed"}));
    }
    std::ifstream in(file);
    std::vector<std::string> kept;
    for (std::string l; std::getline(in, l);) kept.push_back(l);
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_NE(kept[2].find("Z rating: not supported"), std::string::npos) << kept[2];
    EXPECT_NE(kept[3].find("Z warning: news: the news feed did not answer"), std::string::npos) << kept[3];
  }
}

// What stands at the log's path, as a planted or damaged folder may hold it:
// the log never blocks, never writes through a link, never grows past its
// bound, and when it cannot write a file it says so once on the terminal and
// goes on there.
TEST(StderrFileLog, OnlyABoundedRegularFileIsWritten) {
  static constexpr std::size_t kMax = 4096;
  struct Case {
    const char* what;
    std::function<void(const fs::path& dir, const fs::path& file)> arrange;
    const char* terminalSays;  // the one line on the terminal; null: none
    std::function<void(const fs::path& dir, const fs::path& file)> check;
    // For a row that depends on file permissions, which root is not held to; it has to run as an
    // ordinary user.
    bool asNobody = false;
  };
  const std::vector<Case> cases = {
      {"FIFO", [](auto&, auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "velmora.log is a FIFO",
       [](auto&, auto& file) { EXPECT_TRUE(fs::is_fifo(file)); }},
      {"link",
       [](auto& dir, auto& file) {
         spit(dir / "victim", "precious");
         fs::create_symlink(dir / "victim", file);
       },
       "velmora.log is a link",
       [](auto& dir, auto& file) {
         EXPECT_EQ(slurp(dir / "victim"), "precious");
         EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
       }},
      {"directory", [](auto&, auto& file) { fs::create_directory(file); }, "velmora.log is a folder",
       [](auto&, auto& file) { EXPECT_TRUE(fs::is_directory(file)); }},
      {"oversized", [](auto&, auto& file) { spit(file, std::string(3 * kMax, 'x') + "\n"); }, nullptr,
       [](auto& dir, auto& file) {
         std::string kept = slurp(file);
         EXPECT_LE(kept.size(), kMax);
         EXPECT_NE(kept.find("line 0\n"), std::string::npos);
         EXPECT_NE(kept.find("the rest of this run's lines are not kept"), std::string::npos);
         EXPECT_EQ(kept.find("line 999"), std::string::npos);
         EXPECT_LE(fs::file_size(dir / "velmora.log.1"), kMax) << "the planted file is cut to the bound";
       }},
      {"unwritable",
       [](auto&, auto& file) {
         spit(file, "kept\n");
         fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "velmora.log cannot be written (Permission denied)",
       [](auto&, auto& file) { EXPECT_EQ(slurp(file), "kept\n"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A test run by an ordinary user is already denied the write, so only root has to switch.
    const bool asNobody = c.asNobody && ::geteuid() == 0;
    const fs::path scratch = sharedScratchDir("log");
    ASSERT_FALSE(scratch.empty());
    const fs::path file = scratch / "velmora.log";
    c.arrange(scratch, file);
    // One body serves both ways of running. It makes its own terminal stream, so everything it
    // compares is created by the user it runs as.
    auto run = [&] {
      std::FILE* terminal = std::tmpfile();
      ASSERT_NE(terminal, nullptr);
      {
        StderrFileLog log(file, false, terminal, kMax);
        // Plain lines stay off a quiet terminal. They are here to fill the file, so the notice
        // about the bound is printed before the warning that follows.
        for (int i = 0; i < 1000; ++i) log.write("line " + std::to_string(i));
        log.warn("news: the news feed did not answer");
      }
      std::vector<std::string> shown = readLines(terminal);
      std::fclose(terminal);
      std::vector<std::string> expected;
      if (c.terminalSays) {
        expected.push_back("velmora: warning: log: " + scratch.string() + "/" + c.terminalSays +
                           ", so it is left alone; the log goes to the terminal only");
      } else {
        expected.push_back("velmora: warning: log: the file holds 4096 bytes at most; the rest of this run's lines "
                           "are not kept");
      }
      expected.push_back("velmora: warning: news: the news feed did not answer");
      // The whole list is compared, so a notice repeated for each of the 1000 lines would fail.
      EXPECT_EQ(shown, expected);
    };
    if (asNobody) {
      const AsNobody ran = runAsNobody(scratch, run);
      if (ran == AsNobody::CannotDropRoot || ran == AsNobody::CannotReach) {
        // Some environments do not allow the switch or hide the folder from that user. The row is
        // then reported as skipped instead of failing.
        std::cout << "[  SKIPPED ROW ] " << c.what << ": cannot run as \"nobody\" here\n";
      } else {
        EXPECT_EQ(ran, AsNobody::Passed) << "the case failed as \"nobody\" (its failures are printed above)";
      }
    } else {
      run();
    }
    // Runs after the log is closed, and as the original user even when the body ran as another.
    c.check(scratch, file);
    fs::remove_all(scratch);
  }
}

}  // namespace
}  // namespace velmora::rt
