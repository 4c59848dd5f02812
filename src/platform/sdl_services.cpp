/*
 * Starts the desktop's browser, watches the network interfaces, keeps the log and wraps a few SDL
 * calls for lifecycle and languages. SdlBrowser::open() leaves a child process and a pipe behind,
 * and repeated poll() calls turn the pipe's bytes into log lines and then reap the child. The
 * network monitor compares a fresh list with the stored one on each poll() and emits `changed`
 * when they differ. Log lines from write() and warn() meet in StderrFileLog::put(), where one
 * mutex guards the file, its byte count and the warnings already shown.
 */
#include "platform/sdl_services.h"

#include <SDL.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/file_store.h"
#include "runtime/store.h"

extern char** environ;

namespace velmora::rt {

bool SdlBrowser::open(const std::string& url) {
  if (!isWebAddress(url)) {
    log_.warn("browser: refused to open a non-web address: '" + url + "'");
    return false;
  }
#ifdef __EMSCRIPTEN__
  // The page opens it in a new tab: there is no process to start.
  if (SDL_OpenURL(url.c_str()) != 0) {
    log_.warn("browser: cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
#else
  // Both pipe ends close themselves when the child executes the opener; the copies made by dup2 as
  // its stdout and stderr do not carry that flag and stay open.
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) {
    log_.warn("browser: cannot open " + url + ": " + std::strerror(errno));
    return false;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&files, out[1], 1);
  posix_spawn_file_actions_adddup2(&files, out[1], 2);
  // argv takes writable char pointers, so the address is copied into a string of its own that
  // lives until the spawn call returns.
  std::string address = url;
  char* argv[] = {opener_.data(), address.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno, which is why the message below
  // is built from `err`.
  const int err = ::posix_spawnp(&pid, opener_.c_str(), &files, nullptr, argv, environ);
  // The parent closes its write end whether or not the spawn worked: while it held one, drain()
  // could never read the end of the output.
  posix_spawn_file_actions_destroy(&files);
  ::close(out[1]);
  if (err != 0) {
    ::close(out[0]);
    log_.warn("browser: cannot open " + url + ": " + opener_ + ": " + std::strerror(err));
    return false;
  }
  ::fcntl(out[0], F_SETFL, O_NONBLOCK);
  // From here the entry in children_ owns the read end; poll() closes it at the end of the output,
  // the destructor if that comes first.
  children_.push_back(Child{pid, out[0], {}});
  return true;
#endif
}

// Closes the pipes still open. Openers still running are neither waited for nor stopped.
SdlBrowser::~SdlBrowser() {
  for (auto& c : children_) {
    if (c.output >= 0) ::close(c.output);
  }
}

// Reads what is there; false once the output has ended.
bool SdlBrowser::drain(Child& c) {
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(c.output, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // An empty pipe that still has a writer gives EAGAIN, so the child is kept for the next
    // poll(); another read error counts as the end of the output.
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
    if (n > 0) c.partial.append(buf, static_cast<std::size_t>(n));
    for (std::size_t end; (end = c.partial.find('\n')) != std::string::npos; c.partial.erase(0, end + 1)) {
      log_.write("browser: " + excerpt(c.partial.substr(0, end), 300));
    }
    // Output without a newline must not grow without bound: once more than 4096 bytes wait, they
    // are logged as one line and dropped.
    if (c.partial.size() > 4096) {
      log_.write("browser: " + excerpt(c.partial, 300));
      c.partial.clear();
    }
    if (n == 0) {
      // The last line may lack its newline, so what is left at the end is logged too.
      if (!c.partial.empty()) log_.write("browser: " + excerpt(c.partial, 300));
      c.partial.clear();
      return false;
    }
  }
}

// A browser that inherited the pipe from the opener keeps it open, so the opener stays in
// children_, and in running(), until the last writer has closed it.
void SdlBrowser::poll() {
  for (auto it = children_.begin(); it != children_.end();) {
    if (it->output >= 0 && !drain(*it)) {
      ::close(it->output);
      it->output = -1;
    }
    int status = 0;
    // Reaped only after its output has ended, so none of it is lost.
    if (it->output < 0 && ::waitpid(it->pid, &status, WNOHANG) == it->pid) {
      // A clean exit with 0 is not logged. An exit code is shown as it is, a signal as 128 plus
      // its number: killed by signal 9 reads 137.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        log_.write("browser: " + opener_ + " ended with status " +
                   std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)));
      }
      it = children_.erase(it);
    } else {
      ++it;
    }
  }
}

// getifaddrs() gives one entry per address, so an interface with an IPv4 and an IPv6 address comes
// more than once and is gathered here under its name.
std::vector<NetworkInterface> interfacesFrom(const ifaddrs* list) {
  std::vector<NetworkInterface> out;
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name || (a->ifa_flags & IFF_LOOPBACK)) continue;
    auto it = std::find_if(out.begin(), out.end(), [&](const NetworkInterface& n) { return n.name == a->ifa_name; });
    if (it == out.end()) {
      out.push_back(NetworkInterface{a->ifa_name, false, {}});
      // push_back may have moved the elements, so the iterator is taken anew.
      it = out.end() - 1;
    }
    if ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING)) it->active = true;
    // An entry may have no address. It has still added its interface and flags by now, as do
    // entries of families other than IPv4 and IPv6.
    if (!a->ifa_addr) continue;
    char text[INET6_ADDRSTRLEN] = {};
    const char* ok = nullptr;
    if (a->ifa_addr->sa_family == AF_INET) {
      ok = inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text);
    } else if (a->ifa_addr->sa_family == AF_INET6) {
      ok = inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a->ifa_addr)->sin6_addr, text, sizeof text);
    }
    if (ok && std::find(it->addresses.begin(), it->addresses.end(), text) == it->addresses.end()) {
      it->addresses.emplace_back(text);
    }
  }
  // Sorting makes the result independent of the system's order, which sameInterfaces() relies on
  // when it compares element by element.
  for (auto& n : out) std::sort(n.addresses.begin(), n.addresses.end());
  std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
  return out;
}

namespace {

bool readIfaddrs(std::vector<NetworkInterface>& out, std::string& error) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    error = std::strerror(errno);
    return false;
  }
  // interfacesFrom() copies names and addresses into strings, so the list can be freed right
  // after.
  out = interfacesFrom(list);
  freeifaddrs(list);
  return true;
}

// The four-iterator form of std::equal also compares the lengths, so an added or removed interface
// counts as a difference.
bool sameInterfaces(const std::vector<NetworkInterface>& a, const std::vector<NetworkInterface>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.name == y.name && x.active == y.active && x.addresses == y.addresses;
  });
}

}  // namespace

IfaddrsNetworkMonitor::IfaddrsNetworkMonitor(Log& log) : IfaddrsNetworkMonitor(log, readIfaddrs) {}

IfaddrsNetworkMonitor::IfaddrsNetworkMonitor(Log& log, Reader reader) : log_(log), reader_(std::move(reader)) {
  // The first list is stored without emitting `changed`; later polls are compared with it.
  read(current_);
}

bool IfaddrsNetworkMonitor::read(std::vector<NetworkInterface>& out) {
  std::string error;
  if (reader_(out, error)) {
    lastReadFailed_ = false;
    return true;
  }
  // Without a list the device counts as offline. Said once per outage.
  if (!lastReadFailed_) log_.warn("network: cannot list the interfaces: " + error);
  lastReadFailed_ = true;
  out.clear();
  return false;
}

// A failed read gives an empty list, so losing the list emits `changed` once if interfaces were
// known before, and further failures stay quiet.
bool IfaddrsNetworkMonitor::poll() {
  std::vector<NetworkInterface> fresh;
  read(fresh);
  if (sameInterfaces(fresh, current_)) return false;
  // Stored before the signal, so a listener that calls interfaces() gets the new list.
  current_ = std::move(fresh);
  changed.emit();
  return true;
}

namespace {

// Room kept at the end of a full log for the line that says it is full.
constexpr std::size_t kLastLineRoom = 200;

const char* notAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISFIFO(mode)) return "is a FIFO";
  if (S_ISLNK(mode)) return "is a link";
  return "is not a regular file";
}

// Opens without blocking (a FIFO would wait for a reader) and without
// following a link; -1 with `why` set for anything but a regular file.
int openRegular(const std::filesystem::path& path, int flags, std::string& why, struct stat& st) {
  int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int err = errno;
    if (err == ELOOP) why = "is a link";
    else if (err == EISDIR) why = "is a folder";
    else if (err == ENXIO) why = "is a FIFO";  // with no reader
    else why = std::string("cannot be written (") + std::strerror(err) + ")";
    return -1;
  }
  // The type is checked on the open descriptor, not the path, so it holds for the very file that
  // will be written. `st` also hands the size to openFile().
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = notAFile(st.st_mode);
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// The bound is raised to at least 400 bytes, twice the room for the closing line, so that ordinary
// lines have space too.
StderrFileLog::StderrFileLog(const std::filesystem::path& path, bool verbose, std::FILE* terminal,
                             std::size_t maxBytes)
    : terminal_(terminal), verbose_(verbose), maxBytes_(std::max(maxBytes, 2 * kLastLineRoom)) {
  keepRunningPastFileSizeLimit();
  openFile(path);
}

void StderrFileLog::openFile(const std::filesystem::path& path) {
  std::string why;
  struct stat st{};
  // The previous run's lines move to "<path>.1", cut to the bound when the
  // file is larger than a run writes (then it was not written by one).
  if (int old = openRegular(path, O_RDWR, why, st); old >= 0) {
    if (static_cast<std::size_t>(st.st_size) > maxBytes_) (void)::ftruncate(old, static_cast<off_t>(maxBytes_));
    ::close(old);
    std::filesystem::path previous = path;
    previous += ".1";
    ::rename(path.c_str(), previous.c_str());
  }
  int fd = openRegular(path, O_WRONLY | O_CREAT | O_APPEND, why, st);
  // With the default bound of 1048576 bytes, a leftover file of more than 1048376 is emptied,
  // since no further line could fit before the closing one.
  if (fd >= 0 && static_cast<std::size_t>(st.st_size) + kLastLineRoom > maxBytes_) {
    // It could not be moved aside; this run's lines replace it.
    if (::ftruncate(fd, 0) == 0) st.st_size = 0;
  }
  if (fd >= 0) file_ = ::fdopen(fd, "a");
  if (!file_) {
    if (fd >= 0) ::close(fd);
    if (terminal_) {
      std::fprintf(terminal_, "velmora: warning: log: %s %s, so it is left alone; the log goes to the terminal only\n",
                   path.c_str(), why.c_str());
    }
    return;
  }
  // The file is opened for appending, so bytes already in it count against this run's bound.
  written_ = static_cast<std::size_t>(st.st_size);
}

StderrFileLog::~StderrFileLog() {
  if (file_) std::fclose(file_);
}

void StderrFileLog::write(std::string_view line) { put(line, false); }
void StderrFileLog::warn(std::string_view line) { put(line, true); }

void StderrFileLog::put(std::string_view line, bool warning) {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char stamp[40];
  std::size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &tm);
  // The date and time take 19 characters and the milliseconds are appended with leading zeros, as
  // in ".007Z", 24 in all.
  std::snprintf(stamp + n, sizeof stamp - n, ".%03dZ", static_cast<int>(ms));

  auto put = [&](std::FILE* f, const char* prefix, std::string_view text, bool warned) {
    std::fputs(prefix, f);
    if (warned) std::fputs("warning: ", f);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fputc('\n', f);
    std::fflush(f);
  };
  const std::string stamped = std::string(stamp) + " ";
  // Held to the end, so lines from different threads do not mix and the file cannot be closed
  // while another thread writes to it.
  std::lock_guard lock(mutex_);
  if (file_) {
    // Must match what the lambda writes: a 20-character warning takes 25 for stamp and space, 9
    // for "warning: ", 20 and a newline, 55 in all.
    const std::size_t size = stamped.size() + (warning ? 9 : 0) + line.size() + 1;
    if (written_ + size + kLastLineRoom <= maxBytes_) {
      put(file_, stamped.c_str(), line, warning);
      written_ += size;
    } else {
      // Full: one last line, and the file is closed for this run.
      const std::string full = "log: the file holds " + std::to_string(maxBytes_) +
                               " bytes at most; the rest of this run's lines are not kept";
      // With the default bound this line takes 119 bytes, within the 200 kept free for it.
      put(file_, stamped.c_str(), full, true);
      std::fclose(file_);
      // A null file_ makes later calls skip the file. The line that did not fit still goes on to
      // the terminal part below.
      file_ = nullptr;
      if (terminal_ && shown_.insert(full).second) put(terminal_, verbose_ ? stamped.c_str() : "velmora: ", full, true);
    }
  }
  if (!terminal_) return;
  if (verbose_) {
    put(terminal_, stamped.c_str(), line, warning);
  } else if (warning && shown_.insert(std::string(line)).second) {
    put(terminal_, "velmora: ", line, true);
  }
}

void SdlLifecycle::quit() {
  SDL_Event e{};
  // SDL copies the event into its queue, so a local one is enough.
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

// SDL keeps one switch and does not count the calls: a single keepAwake(false) undoes several
// keepAwake(true).
void SdlLifecycle::keepAwake(bool on) {
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

// Decided when the program is built, so a 32-bit x86 build says "x86" on a 64-bit machine too.
std::string SdlLifecycle::architecture() const {
#if defined(__arm__) || defined(__aarch64__) || defined(_M_ARM) || defined(_M_ARM64)
  return "ARM";
#elif defined(__x86_64__) || defined(_M_X64)
  return "x86_64";
#elif defined(__i386__) || defined(_M_IX86)
  return "x86";
#else
  return "unknown";
#endif
}

std::vector<std::string> preferredLanguages() {
  std::vector<std::string> out;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    // The array ends at an entry whose language is null. The country may be null as well, which
    // gives "en" rather than "en_US".
    for (const SDL_Locale* l = list; l->language; ++l) {
      std::string tag = l->language;
      if (l->country) tag += std::string("_") + l->country;
      out.push_back(std::move(tag));
    }
    SDL_free(list);
  }
  return out;
}

}  // namespace velmora::rt
