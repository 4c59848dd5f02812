// velmora-kill: saves interrupted by SIGKILL at random moments.
//
//   velmora-kill [--kills N] [--seed S] [--dir DIR] [--max-ms MS]
//
// A child process plays random games (the monkey) on the app's own file
// store in DIR and is killed after a random 5 to MS ms, again and again on
// the same folder. The child notes in a journal the bytes of every record
// just before the file store puts it in place (and "none" before it
// deletes it), and checks each one for the rules of a consistent game. After
// each kill the record in DIR must be the last or the one before the last
// of the journal, whole, set aside never, consistent by the same rules, and
// a game loaded from it must hold the same items and keep the rules too.
//
// The journal hooks the file store's rename and unlink at link time
// (-Wl,--wrap), so the child saves through the real file store unchanged.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "inventory/ledger.h"
#include "monkey.h"
#include "record_rules.h"
#include "runner.h"
#include "script.h"
#include "shell/ads.h"
#include "state/my_var.h"

namespace fs = std::filesystem;
using velmora::rt::KeyValueStore;

namespace {

std::string g_journal;  // set in the child
std::string g_record;   // the record's path, in the child

std::string hashOf(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%016llx:%zu", static_cast<unsigned long long>(h), bytes.size());
  return buf;
}

std::string readFile(const std::string& path, bool& exists) {
  std::ifstream in(path, std::ios::binary);
  exists = bool(in);
  std::stringstream s;
  if (in) s << in.rdbuf();
  return s.str();
}

void journal(const std::string& line) {
  int fd = ::open(g_journal.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::string l = line + "\n";
  if (::write(fd, l.data(), l.size()) < 0) std::perror("journal");
  ::close(fd);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += (out.empty() ? "" : "; ") + l;
  return out;
}

}  // namespace

extern "C" int __real_rename(const char* from, const char* to);
extern "C" int __real_unlink(const char* path);

// The file store's commit: the new record is whole in "<record>.tmp" and is
// about to replace the record.
extern "C" int __wrap_rename(const char* from, const char* to) {
  if (!g_journal.empty() && g_record == to) {
    bool exists = false;
    std::string bytes = readFile(from, exists);
    std::string error;
    auto entries = KeyValueStore::decode(bytes, error);
    if (!entries) {
      journal("broken " + hashOf(bytes) + " the game wrote a record it cannot read: " + error);
      ::_exit(3);
    }
    auto broken = velmora::kill::brokenRules(*entries);
    if (!broken.empty()) {
      journal("broken " + hashOf(bytes) + " " + joined(broken));
      ::_exit(3);
    }
    journal(hashOf(bytes));
  }
  return __real_rename(from, to);
}

extern "C" int __wrap_unlink(const char* path) {
  if (!g_journal.empty() && g_record == path) journal("none");
  return __real_unlink(path);
}

namespace {

[[noreturn]] void child(const std::string& dir, std::uint64_t seed) {
  g_journal = dir + "/../journal";
  g_record = dir + "/velmora15.json";
  std::ofstream quiet("/dev/null");
  std::cout.rdbuf(quiet.rdbuf());
  // What the child starts from and what it plays, to replay a failure:
  //   velmora-monkey --store <a copy of start> --replay trace.play
  const std::string start = dir + "/../start";
  fs::remove_all(start);
  fs::create_directories(start);
  if (fs::exists(g_record)) fs::copy_file(g_record, start + "/velmora15.json");
  for (std::uint64_t s = seed;; ++s) {
    std::ofstream trace(dir + "/../trace.play", std::ios::trunc);
    auto o = velmora::monkey::play(s, 3000, dir, &trace);
    if (!o.ok) {
      journal("broken monkey " + o.failure);
      ::_exit(4);
    }
    // Only the first game of a child starts from the record in `start`.
    fs::remove_all(start);
  }
}

// The journal's whole lines.
std::vector<std::string> journalLines(const std::string& path) {
  bool exists = false;
  std::string text = readFile(path, exists);
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) lines.push_back(text.substr(at, nl - at));
  return lines;
}

// A game started on a copy of the record, loaded with the title's Load
// button: what it holds, and the rules on it.
std::string loadAndCheck(const std::string& record, const std::string& scratch,
                         const std::vector<std::int32_t>& savedHeld,
                         const std::function<double(int stack)>& savedCount) {
  using namespace velmora;
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  fs::copy_file(record, scratch + "/velmora15.json");
  std::ostringstream out;
  playtest::Runner runner(out, "", scratch);
  std::vector<std::string> errors;
  auto script = playtest::parseScript("load", "wait 14100\nexpect frame loadbtn 2\ntap loadbtn\nwait 400\n", errors);
  if (!runner.run(script) || runner.failed() > 0) return "the saved game does not load: " + out.str();
  Ads& ads = runner.world().host.ads();
  if (ads.array != savedHeld) return "the loaded game holds other items than the record (it needed mending)";
  for (const ledger::Stack& stack : ledger::stacks()) {
    if (*stack.counter != savedCount(stack.id)) {
      return "the loaded stack of item " + std::to_string(stack.id) + " holds other pieces than the record (it needed mending)";
    }
  }
  const ledger::Verdict v = ledger::check(ads);
  if (!v.winnable) return "the loaded game can no longer be finished: " + v.why;
  auto broken = kill::brokenRules([&ads](const std::string& key) -> std::optional<rt::StoreValue> {
    if (key == "array") return rt::StoreValue(ads.array);
    return MyVar::get(key);
  });
  if (!broken.empty()) return "the loaded game breaks rules: " + joined(broken);
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  int kills = 30;
  std::uint64_t seed = 1;
  int maxMs = 400;
  std::string dir = "kill-work";
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--kills") kills = std::stoi(v);
    else if (a == "--seed") seed = std::stoull(v);
    else if (a == "--dir") dir = v;
    else if (a == "--max-ms") maxMs = std::stoi(v);
    else {
      std::cerr << "usage: velmora-kill [--kills N] [--seed S] [--dir DIR] [--max-ms MS]\n";
      return 2;
    }
  }
  fs::remove_all(dir);
  const std::string store = dir + "/store";
  const std::string journalPath = dir + "/journal";
  const std::string record = store + "/velmora15.json";
  fs::create_directories(store);
  std::ofstream(journalPath) << "none\n";

  std::mt19937_64 rng(seed);
  int commitsSeen = 0, recordsChecked = 0;
  for (int k = 0; k < kills; ++k) {
    const std::size_t before = journalLines(journalPath).size();
    std::cout.flush();
    pid_t pid = ::fork();
    if (pid < 0) {
      std::perror("fork");
      return 1;
    }
    if (pid == 0) child(store, seed * 1000003 + static_cast<std::uint64_t>(k) * 101);
    const int ms = std::uniform_int_distribution<int>(5, maxMs)(rng);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    auto lines = journalLines(journalPath);
    auto fail = [&](const std::string& why) {
      std::cout << "FAIL kill " << k + 1 << " (after " << ms << " ms): " << why << "\n";
      return 1;
    };
    if (!lines.empty() && lines.back().rfind("broken", 0) == 0) {
      return fail("the child found " + lines.back() + "\n    it started from " + dir + "/start (none: no record) and played " +
                  dir + "/trace.play");
    }
    if (!WIFSIGNALED(status)) return fail("the child ended by itself with status " + std::to_string(WEXITSTATUS(status)));
    commitsSeen += static_cast<int>(lines.size() - before);

    bool exists = false;
    const std::string bytes = readFile(record, exists);
    const std::string now = exists ? hashOf(bytes) : "none";
    const std::string& last = lines.back();
    const std::string& prev = lines.size() >= 2 ? lines[lines.size() - 2] : last;
    if (now != last && now != prev) {
      return fail("the record on disk (" + now + ") is neither the last one written (" + last + ") nor the one before (" + prev + ")");
    }
    for (const auto& e : fs::directory_iterator(store)) {
      if (e.path().filename().string().find(".bad-") != std::string::npos) {
        return fail("the game set its record aside as unreadable: " + e.path().string());
      }
    }
    if (!exists) continue;
    std::string error;
    auto entries = KeyValueStore::decode(bytes, error);
    if (!entries) return fail("the record on disk is not whole: " + error);
    auto broken = velmora::kill::brokenRules(*entries);
    if (!broken.empty()) return fail("the record on disk breaks rules: " + joined(broken));
    std::vector<std::int32_t> held;
    for (const auto& [key, v] : *entries) {
      if (key == "array") held = std::get<std::vector<std::int32_t>>(v);
    }
    auto savedCount = [&entries](int stack) {
      const char* key = stack == 9 ? "RoundCount" : "SymbolCount";
      for (const auto& [k, v] : *entries) {
        if (k == key) return std::get<double>(v);
      }
      return 0.0;
    };
    std::string loaded = loadAndCheck(record, dir + "/load", held, savedCount);
    if (!loaded.empty()) return fail(loaded);
    ++recordsChecked;
  }
  std::cout << kills << " kills, " << commitsSeen << " records written, " << recordsChecked
            << " records found whole and loaded, all consistent, every one a game that can be finished\n";
  return 0;
}
