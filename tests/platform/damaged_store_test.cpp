// The game started over a save folder in every kind of bad shape: it must
// reach the title at once, say what it found in one short line per kind of
// damage, keep or set aside what it found as each case needs, and save the
// next game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>

#include "inventory/items.h"
#include "inventory/ledger.h"
#include "platform/file_store.h"
#include "runtime/fakes.h"
#include "runtime/runtime.h"
#include "shell/host.h"
#include "state/my_var.h"
#include "file_game.h"
#include "test_files.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, rt::StoreValue>>;

// Records built here pass through the store's own encoder, so what is wrong with them lies in
// their values or size. Rows that need broken text write raw bytes with put() instead.
std::string record(const Entries& entries) { return rt::KeyValueStore::encode(entries); }

// A saved game on "f1" with the values of `changes` over it.
std::string savedGame(const Entries& changes = {}) {
  // The value types matter as much as the values: the "wrong types" row stores lastFrame as 5.0
  // instead of the int 5, and Load is no longer offered.
  Entries e = {{"timeCnt", 300.0}, {"lastFrame", std::int32_t{5}}, {"score", std::int32_t{70}},
               {"array", std::vector<std::int32_t>{30}}, {"box_taken", true}};
  // A change to a key already present replaces its value and type in place, so the base keys are
  // never doubled; a new key goes at the end. For example, {"array", 7} with {"puchi_taken", true}
  // turns the list into an int and makes five entries six.
  for (const auto& [key, value] : changes) {
    bool found = false;
    for (auto& [k, v] : e) {
      // The comma joins both assignments under the one if, and v is a reference into e, so the
      // write lands in the record.
      if (k == key) v = value, found = true;
    }
    if (!found) e.emplace_back(key, value);
  }
  return record(e);
}

// Returns bare file names in whatever order the folder lists them, so callers join them with dir
// and index the list only when it has one name.
std::vector<std::string> asideFiles(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string n = e.path().filename().string();
    // Searching backwards from position 0 can match only at the start of the name, which makes
    // this a prefix test.
    if (n.rfind("velmora15.json.bad-", 0) == 0) out.push_back(n);
  }
  return out;
}

// What became of the thing at the record path.
enum class Fate { SetAside, LeftInPlace, Loaded };

// One case of the table. arrange runs before the game exists, check once the title is reached, and
// afterSave after the new game's save. The rows fill the fields by position, so a new field
// belongs at the end, with a default.
struct Row {
  const char* what;
  std::function<void(const fs::path& dir, const fs::path& rec)> arrange;
  Fate fate;
  // Null means that the store must log nothing at all during the whole run.
  const char* logSays;  // the one line about the damage holds this
  bool saves = true;    // the next game's save reaches the device
  std::function<void(FileGame&, const fs::path& dir)> check = nullptr;  // before the new game
  // Root passes over permission bits, so a row that relies on them would prove nothing when run as
  // root.
  bool needsNonRoot = false;
  // Called only when saves is true.
  std::function<void(const fs::path& dir)> afterSave = nullptr;
};

void put(const fs::path& p, const std::string& bytes) { spit(p, bytes); }

// Loads the offered game and checks that it can still be finished.
void loadsAWinnableGame(FileGame& g) {
  // A failed ASSERT leaves this helper only, not the row's check that called it, so the checks
  // after the call still run.
  ASSERT_TRUE(g.loadOffered());
  g.ads().loadbtn_fun({});
  g.runtime.clock.advanceMs(300);
  ASSERT_EQ(g.ads().currentLabel(), "f1");
  const ledger::Verdict v = ledger::check(g.ads());
  EXPECT_TRUE(v.winnable) << v.why;
}

std::vector<Row> rows() {
  // Rows outlive this function, so their lambdas capture good, intMax and the bad counts by value;
  // a reference capture would dangle once the table is returned.
  const std::string good = savedGame();
  const int intMax = std::numeric_limits<std::int32_t>::max();
  std::vector<Row> out = {
      {"truncated", [good](auto&, auto& rec) { put(rec, good.substr(0, good.size() / 2)); }, Fate::SetAside,
       "unreadable record (not JSON"},
      {"garbage", [](auto&, auto& rec) { put(rec, std::string("\x00\x9f\xff garbage", 11)); }, Fate::SetAside,
       "unreadable record (not JSON"},
      {"huge but well formed",
       [](auto&, auto& rec) {
         // Valid entries throughout, with a usable lastFrame, so size alone rejects the record. An
         // entry's fixed text, as the raw rows below spell it, is about 28 bytes, so 20001 entries
         // come to over 560000 bytes against a limit of 262144.
         Entries e = {{"lastFrame", std::int32_t{5}}};
         for (int i = 0; i < 20000; ++i) e.emplace_back("extra" + std::to_string(i), std::int32_t{i});
         put(rec, record(e));
       },
       Fate::SetAside, "larger than 262144 bytes"},
      {"deeply nested", [](auto&, auto& rec) { put(rec, std::string(200000, '[')); }, Fate::SetAside,
       "unreadable record (nested deeper than"},
      {"deeply nested layout",
       [](auto&, auto& rec) {
         // The brackets balance and total 240000 bytes, below the size limit, so the nesting depth
         // is what gets reported.
         put(rec, R"({"format":"velmora-store","version":1,"layout":)" + std::string(120000, '[') +
                      std::string(120000, ']') + R"(,"entries":[]})");
       },
       Fate::SetAside, "nested deeper than"},
      {"one long bad token",
       [](auto&, auto& rec) {
         // The key's string is never closed. At about 200000 bytes the record still passes the
         // size limit and fails as JSON, and the log line must not quote the whole token.
         put(rec, R"({"format":"velmora-store","version":1,"entries":[{"key":")" + std::string(200000, 'k'));
       },
       Fate::SetAside, "unreadable record (not JSON"},
      {"bad entry with a long key",
       [](auto&, auto& rec) {
         // This one is well formed JSON whose only fault is the type "date". The message concerns
         // an entry with a 100000 character key, which the line length check in play() requires to
         // be cut short.
         put(rec, R"({"format":"velmora-store","version":1,"entries":[{"key":")" + std::string(100000, 'k') +
                      R"(","type":"date","value":1}]})");
       },
       Fate::SetAside, "has an unknown type"},
      {"wrong types", [](auto&, auto& rec) { put(rec, savedGame({{"lastFrame", 5.0}, {"score", std::string("x")}})); },
       Fate::Loaded, "lastFrame as a Number, not an int; Load is not offered", true,
       [](FileGame& g, auto&) { EXPECT_FALSE(g.loadOffered()); }},
      {"lastFrame zero", [](auto&, auto& rec) { put(rec, savedGame({{"lastFrame", std::int32_t{0}}})); },
       Fate::Loaded, "lastFrame 0; Load is not offered", true,
       [](FileGame& g, auto&) { EXPECT_FALSE(g.loadOffered()); }},
      {"NaN and 1e308",
       [intMax](auto&, auto& rec) {
         // Each number is bad in its own way: too large, not a number, far below zero, or the
         // largest int. StickCount is an ordinary 2, but no stick piece is marked as picked up, so
         // it must come back as 0.
         put(rec, savedGame({{"RoundCount", 1e308},
                             {"round1", 1.0},
                             {"round2", 1.0},
                             {"round1_hit", true},
                             {"array", std::vector<std::int32_t>{9, 30}},
                             {"SymbolCount", std::numeric_limits<double>::quiet_NaN()},
                             {"StickCount", 2.0},
                             {"timeCnt", -1e308},
                             {"score", std::int32_t{intMax}}}));
       },
       Fate::Loaded, "brought back into range: SymbolCount, StickCount, timeCnt, score", true,
       [](FileGame& g, auto&) {
         ASSERT_TRUE(g.loadOffered());
         g.ads().loadbtn_fun({});
         g.runtime.clock.advanceMs(300);
         ASSERT_EQ(g.ads().currentLabel(), "f1");
         EXPECT_EQ(MyVar::RoundCount, 1) << "two round pieces picked up, one placed";
         EXPECT_EQ(MyVar::SymbolCount, 0);
         EXPECT_EQ(MyVar::StickCount, 0);
         EXPECT_EQ(g.ads().timeCnt, 0);
         // The score is capped rather than reset: the largest int comes down to 7 times the
         // counted seconds limit.
         EXPECT_EQ(g.ads().score, 7 * Ads::kMaxCountedSeconds);
         EXPECT_EQ(countText(MyVar::RoundCount), "1");
         // RoundCount is absent from the "brought back into range" list because a held stack is
         // reported in its own line.
         EXPECT_EQ(g.linesWith("the stack of item 9 held"), 1u);
         EXPECT_TRUE(ledger::check(g.ads()).winnable) << ledger::check(g.ads()).why;
       }},
      {"held list of bad ids",
       [](auto&, auto& rec) {
         // Only the first id is kept: one 30 and 19999 times 99, hence the 19999 in the expected
         // line.
         std::vector<std::int32_t> ids(20000, 99);
         ids[0] = 30;
         put(rec, savedGame({{"array", ids}}));
       },
       Fate::Loaded, "19999 item(s) wrongly", true,
       [](FileGame& g, auto&) {
         g.ads().loadbtn_fun({});
         g.runtime.clock.advanceMs(300);
         EXPECT_EQ(g.ads().array, std::vector<std::int32_t>{30});
         // One line covers all the dropped ids, not one line for each.
         EXPECT_EQ(g.linesWith("held list"), 1u);
       }},
      {"FIFO", [](auto&, auto& rec) { ASSERT_EQ(::mkfifo(rec.c_str(), 0644), 0); }, Fate::SetAside, "a FIFO"},
      {"link to /dev/zero", [](auto&, auto& rec) { fs::create_symlink("/dev/zero", rec); }, Fate::SetAside,
       "a character device"},
      {"link loop", [](auto&, auto& rec) { fs::create_symlink(rec.filename(), rec); }, Fate::SetAside,
       "cannot be opened"},
      {"directory",
       [](auto&, auto& rec) {
         fs::create_directory(rec);
         // A file inside makes the folder non-empty, so it has to be moved whole.
         put(rec / "inside", "x");
       },
       Fate::SetAside, "a folder, not a file"},
      {"unreadable",
       [good](auto&, auto& rec) {
         // The record is good and must be written before its permissions go; only reading it is
         // prevented, so the game cannot judge it and must not move it.
         put(rec, good);
         fs::permissions(rec, fs::perms::none);
       },
       Fate::LeftInPlace, "left where it is", false, [](FileGame& g, auto&) { EXPECT_FALSE(g.loadOffered()); },
       true},
      {"temp path taken by a link",
       [good](const fs::path& dir, auto& rec) {
         put(rec, good);
         put(dir / "victim", "precious");
         fs::create_symlink(dir / "victim", dir / "velmora15.json.tmp");
       },
       Fate::Loaded, nullptr, true,
       [](FileGame& g, auto&) {
         g.ads().once = true;  // saved as the game stands, before any new game clears the store
         g.ads().saveFun();
       },
       false,
       [](const fs::path& dir) {
         EXPECT_EQ(slurp(dir / "victim"), "precious") << "the link's target is not written through";
         // Had the planted link been renamed into place, the record itself would now be a link,
         // which the victim's bytes alone would not show.
         EXPECT_FALSE(fs::is_symlink(fs::symlink_status(dir / "velmora15.json")));
       }},
      {"temp path taken by a directory",
       [good](const fs::path& dir, auto& rec) {
         put(rec, good);
         // A folder cannot be opened for writing as a file, so the save has to succeed without
         // using this name.
         fs::create_directory(dir / "velmora15.json.tmp");
       },
       Fate::Loaded, nullptr},
      {"held list of the wrong type",
       [](auto&, auto& rec) {
         // With the list unusable, the held items are worked out from progress: box_taken comes
         // from the base record, and with the two flags here three items are expected back.
         put(rec, savedGame({{"array", std::int32_t{7}}, {"puchi_taken", true}, {"juck_taken", true}}));
       },
       Fate::Loaded, "wrong type were read as their start values: array", true,
       [](FileGame& g, auto&) {
         loadsAWinnableGame(g);
         EXPECT_EQ(g.ads().array, (std::vector<std::int32_t>{30, 13, 32})) << "what was taken and not used";
       }},
      {"held list with items missing",
       [](auto&, auto& rec) {
         // This list replaces the base {30} while box_taken stays true, so 30 is missing as well
         // as 2. Both are put back, but the pouch is not, since puchi_hit marks it as used.
         put(rec, savedGame({{"array", std::vector<std::int32_t>{1}},
                             {"gas_taken", true},
                             {"glass_taken", true},
                             {"glass1_hit", true},
                             {"puchi_taken", true},
                             {"puchi_hit", true}}));
       },
       Fate::Loaded, "mended to match its progress", true,
       [](FileGame& g, auto&) {
         loadsAWinnableGame(g);
         EXPECT_EQ(g.ads().array, (std::vector<std::int32_t>{1, 2, 30})) << "the used pouch stays gone";
       }},
  };
  // A stack's counter that no room could leave, each with its one piece
  // picked up: the stack holds that piece after the load, whatever was stored.
  const std::pair<const char*, rt::StoreValue> badCounts[] = {
      {"counter -1", -1.0},
      {"counter NaN", std::numeric_limits<double>::quiet_NaN()},
      {"counter +Infinity", std::numeric_limits<double>::infinity()},
      {"counter -Infinity", -std::numeric_limits<double>::infinity()},
      {"counter as text", std::string("two")},
  };
  for (const auto& bad : badCounts) {
    out.push_back({bad.first,
                   [value = bad.second](auto&, auto& rec) {
                     // injuct1 is the only piece marked as picked up, so the count must come out
                     // as 1 for each bad value, including the text one.
                     put(rec, savedGame({{"SymbolCount", value},
                                         {"injuct1", 1.0},
                                         {"array", std::vector<std::int32_t>{10, 30}}}));
                   },
                   Fate::Loaded, "the stack of item 10 held", true, [](FileGame& g, auto&) {
                     loadsAWinnableGame(g);
                     EXPECT_EQ(MyVar::SymbolCount, 1);
                     EXPECT_EQ(g.ads().array, (std::vector<std::int32_t>{10, 30}));
                   }});
  }
  return out;
}

// Starts the game over `dir`, checks the row, then plays a new game into
// "main" and saves it.
void play(const Row& row, const fs::path& dir) {
  const fs::path rec = dir / "velmora15.json";
  // Noted before the game is built, since starting it moves the link away.
  const bool wasLink = fs::is_symlink(fs::symlink_status(rec));
  FileGame g(dir);
  g.runtime.clock.advanceMs(14100);
  ASSERT_EQ(g.ads().currentLabel(), "playpage");
  EXPECT_LE(g.storeLines().size(), 1u) << testing::PrintToString(g.storeLines());
  switch (row.fate) {
    case Fate::SetAside:
      // symlink_status looks at the link itself. Following it would make a link whose target is
      // missing look like an empty path.
      EXPECT_FALSE(fs::exists(fs::symlink_status(rec))) << "nothing is left at the record path";
      EXPECT_EQ(asideFiles(dir).size(), 1u);
      EXPECT_EQ(MyVar::so->size(), 0u);
      EXPECT_FALSE(g.loadOffered());
      if (wasLink && asideFiles(dir).size() == 1) {
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / asideFiles(dir)[0]))) << "the link itself moved";
      }
      break;
    case Fate::LeftInPlace:
      EXPECT_TRUE(fs::is_regular_file(rec));
      EXPECT_TRUE(asideFiles(dir).empty());
      EXPECT_EQ(MyVar::so->size(), 0u);
      break;
    case Fate::Loaded:
      EXPECT_TRUE(asideFiles(dir).empty());
      EXPECT_GT(MyVar::so->size(), 0u);
      break;
  }
  if (row.check) row.check(g, dir);

  g.ads().playNow1({});
  g.ads().nxtpage({});
  ASSERT_EQ(g.ads().currentLabel(), "main");
  g.ads().saveFun();
  if (row.saves) {
    // A new backend reads the file again, so this checks what reached the disk and not what the
    // game's store holds in memory.
    rt::StoredRecord after = rt::FileStoreBackend(rec).read();
    ASSERT_EQ(after.state, rt::StoredRecord::State::Bytes) << after.problem;
    std::string error;
    auto entries = rt::KeyValueStore::decode(after.bytes, error);
    ASSERT_TRUE(entries) << error;
    // The count is exact, so entries left over from the damaged record would show here; it has to
    // change whenever the set of saved values does.
    EXPECT_EQ(entries->size(), 141u);
    for (const auto& e : fs::directory_iterator(dir)) {
      // The folder planted as "velmora15.json.tmp" has no dash after "tmp", so it does not count
      // as a leftover.
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << "left over: " << e.path();
    }
    if (row.afterSave) row.afterSave(dir);
  } else {
    EXPECT_TRUE(fs::is_regular_file(rec));
    EXPECT_EQ(g.linesWith("could not be read and is kept"), 1u) << "the refused clear and save say so once";
  }

  // Short lines: an excerpt of what was found, never all of it.
  for (const auto& line : g.fakes.log.lines()) {
    // The limit grows with the folder's path because a line may name a file in it.
    EXPECT_LE(line.size(), 300 + dir.string().size()) << line.substr(0, 600);
  }
  if (row.logSays) {
    // Counted after the load and save, so the damage must not be reported a second time later in
    // the run.
    EXPECT_EQ(g.linesWith(row.logSays), 1u) << testing::PrintToString(g.storeLines());
  } else {
    EXPECT_TRUE(g.storeLines().empty()) << testing::PrintToString(g.storeLines());
  }
}

TEST(DamagedStore, TheGameStartsCleanSaysWhatItFoundAndSavesAgain) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.what);
    // Root reads any file, so such a case runs in a child as "nobody", in a
    // folder that user can reach and owns (and so could move the record,
    // and must not).
    const bool asNobody = row.needsNonRoot && ::geteuid() == 0;
    const fs::path scratch = asNobody ? sharedScratchDir("damaged-store") : fs::path();
    const fs::path dir = asNobody ? scratch / "store" : freshTestDir("damaged_store") / std::string(row.what);
    // One row's name, "link to /dev/zero", contains slashes and becomes several nested folders, so
    // all the levels have to be created.
    fs::create_directories(dir);
    row.arrange(dir, dir / "velmora15.json");
    // An ASSERT inside arrange returns from that lambda only, so it is caught here. The flag
    // covers the whole test, so a fatal failure in an earlier row's play() also ends the loop at
    // this point.
    if (::testing::Test::HasFatalFailure()) return;
    const fs::path rec = dir / "velmora15.json";
    if (!asNobody) {
      play(row, dir);
      if (row.fate == Fate::LeftInPlace) {
        // Read permission is given back only after play() is done, so that the bytes can be
        // compared.
        fs::permissions(rec, fs::perms::owner_read);
        EXPECT_EQ(slurp(rec), savedGame()) << "the kept record is as it was";
      }
      continue;
    }
    // Only the folder changes owner. The record inside still belongs to root with no permissions,
    // so the child can rename it but not open it.
    ASSERT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
    const AsNobody ran = runAsNobody(dir, [&] { play(row, dir); });
    // These two results mean the machine cannot set the case up, so the row is reported as skipped
    // and does not fail the test.
    if (ran == AsNobody::CannotDropRoot || ran == AsNobody::CannotReach) {
      std::cout << "[  SKIPPED ROW ] " << row.what << ": "
                << (ran == AsNobody::CannotDropRoot ? "cannot drop root privileges here"
                                                    : "\"nobody\" cannot reach " + dir.string())
                << "\n";
    } else {
      EXPECT_EQ(ran, AsNobody::Passed) << "the case failed as \"nobody\" (its failures are printed above)";
      EXPECT_EQ(slurp(rec), savedGame()) << "the kept record is as it was";
    }
    // Reached only for the shared folder, since the ordinary rows have already gone on to the next
    // one.
    fs::remove_all(scratch);
  }
}

}  // namespace
}  // namespace velmora::test
