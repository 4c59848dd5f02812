#include "platform/file_store.h"

#include <gtest/gtest.h>

#include "test_files.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <stdexcept>

namespace velmora::rt {
namespace {

namespace fs = std::filesystem;

using velmora::test::slurp;
using velmora::test::spit;

// The record's bytes as the backend reads them; nullopt for anything else.
std::optional<std::string> bytesOf(FileStoreBackend& backend) {
  StoredRecord found = backend.read();
  // Turning other states into nullopt means a missing record fails a comparison with a string
  // instead of passing as empty bytes.
  if (found.state != StoredRecord::State::Bytes) return std::nullopt;
  return found.bytes;
}

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Several tests compare the whole folder listing, so files left from an earlier test would
    // break them.
    dir = velmora::test::freshTestDir("file_store");
    // The provider tests open the store name velmora15 and expect it to land on this path, so the
    // two must stay in step.
    record = dir / "velmora15.json";
  }

  std::vector<std::string> filesInDir() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // directory_iterator promises no order, so the names are sorted before whole lists are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
  fs::path record;
  MemoryLog log;
};

TEST_F(FileStoreTest, MissingRecordReadsAsNone) {
  FileStoreBackend backend(record);
  EXPECT_EQ(backend.read().state, StoredRecord::State::None);
  std::string error;
  // Removing a record that does not exist counts as success.
  EXPECT_TRUE(backend.remove(error)) << error;
}

TEST_F(FileStoreTest, WriteReplacesTheRecordAndLeavesNoTmp) {
  FileStoreBackend backend(record);
  std::string error;
  ASSERT_TRUE(backend.write("first", error)) << error;
  ASSERT_TRUE(backend.write("second", error)) << error;
  EXPECT_EQ(bytesOf(backend), "second");
  // A tmp file left by either write would show up as a second name.
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"velmora15.json"});
}

TEST_F(FileStoreTest, KillBeforeRenameKeepsTheOldRecord) {
  FileStoreBackend backend(record);
  std::string error;
  ASSERT_TRUE(backend.write("old", error));

  bool reached = false;
  // The hook runs between writing the tmp file and renaming it. Returning false abandons the write
  // there, as a kill at that moment would.
  backend.setBeforeRename([&] {
    reached = true;
    // The new bytes are complete on disk at this point, just not in place.
    EXPECT_EQ(slurp(backend.tmpPath()), "new");
    return false;
  });
  EXPECT_FALSE(backend.write("new", error));
  EXPECT_TRUE(reached);
  EXPECT_EQ(slurp(record), "old");

  // Here the write ends by an exception, which must reach the caller with the record still
  // untouched.
  backend.setBeforeRename([]() -> bool { throw std::runtime_error("killed"); });
  EXPECT_THROW(backend.write("newer", error), std::runtime_error);
  EXPECT_EQ(slurp(record), "old");

  // A restarted game reads the old record, not the leftover tmp.
  FileStoreBackend restarted(record);
  EXPECT_EQ(bytesOf(restarted), "old");
  // This write also has to clear away what the abandoned ones left, since the listing below allows
  // a single name.
  ASSERT_TRUE(restarted.write("next", error)) << error;
  EXPECT_EQ(bytesOf(restarted), "next");
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"velmora15.json"}) << "the killed writes' tmp files are gone";
}

TEST_F(FileStoreTest, LeftoverTmpIsIgnored) {
  spit(record.string() + ".tmp", "{half a rec");
  FileStoreProvider provider(dir, log);
  auto store = provider.open("velmora15");
  EXPECT_EQ(store->size(), 0u);
  EXPECT_TRUE(log.lines().empty());
  store->set("lastFrame", std::int32_t{4});
  ASSERT_TRUE(store->flush());
  // The default 0 differs from the stored 4, so a lost value cannot pass for a saved one.
  EXPECT_EQ(provider.open("velmora15")->getInt("lastFrame", 0), 4);
}

TEST_F(FileStoreTest, FailedWriteKeepsTheOldRecord) {
  // A record name so long that no tmp name beside it fits in the folder
  // (NAME_MAX is 255): the tmp file cannot be created, even by root.
  const fs::path longRecord = dir / (std::string(245, 'r') + ".json");
  // 245 letters plus the 5 of .json make 250 bytes, so the record itself still fits and can be
  // created below.
  FileStoreBackend backend(longRecord);
  spit(longRecord, "old");
  std::string error;
  EXPECT_FALSE(backend.write("new", error));
  EXPECT_NE(error.find(".tmp"), std::string::npos) << error;
  EXPECT_EQ(slurp(longRecord), "old");
  // One entry means the failed attempt left nothing beside the old record.
  EXPECT_EQ(filesInDir().size(), 1u);
}

TEST_F(FileStoreTest, SetAsideUsesAUtcStampAndNeverOverwrites) {
  FileStoreBackend backend(record);
  // The stamp counts whole seconds, so three quick moves may share one. The optional number at the
  // end is what keeps such names apart.
  const std::regex aside(R"(velmora15\.json\.bad-\d{8}T\d{6}(-\d+)?)");
  std::vector<std::string> names;
  for (const char* bytes : {"bad one", "bad two", "bad three"}) {
    // setAside() moves the record away, so each round has to write it anew.
    spit(record, bytes);
    std::string where = backend.setAside();
    ASSERT_FALSE(where.empty());
    EXPECT_TRUE(std::regex_match(fs::path(where).filename().string(), aside)) << where;
    EXPECT_EQ(slurp(where), bytes);
    names.push_back(where);
  }
  EXPECT_FALSE(fs::exists(record));
  EXPECT_NE(names[0], names[1]);
  EXPECT_NE(names[1], names[2]);
  EXPECT_NE(names[0], names[2]);
  EXPECT_EQ(backend.setAside(), "");  // nothing left to move
}

TEST_F(FileStoreTest, ProviderRoundTripsThroughAFileInItsFolder) {
  // Neither level exists yet, so both folders must be created before the flush can succeed.
  const fs::path nested = dir / "saves" / "deeper";
  {
    FileStoreProvider provider(nested, log);
    auto store = provider.open("velmora15");
    store->set("timeCnt", 599.25);
    store->set("array", std::vector<std::int32_t>{12, 3});
    ASSERT_TRUE(store->flush());
  }
  EXPECT_TRUE(fs::exists(nested / "velmora15.json"));
  // The first provider and its store are gone by now, so these values have to come from the file.
  FileStoreProvider again(nested, log);
  auto store = again.open("velmora15");
  // 599.25 has an exact binary form, so plain equality is fair after the trip through the file.
  EXPECT_EQ(store->getNumber("timeCnt", 0), 599.25);
  EXPECT_EQ(store->getIntList("array", {}), (std::vector<std::int32_t>{12, 3}));
  store->clear();
  // clear() removes the file itself, with no flush() needed.
  EXPECT_FALSE(fs::exists(nested / "velmora15.json"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileStoreTest, ProviderSetsABadFileAsideAndNamesIt) {
  spit(record, "not json at all");
  FileStoreProvider provider(dir, log);
  auto store = provider.open("velmora15");
  EXPECT_EQ(store->size(), 0u);
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0];
  EXPECT_NE(line.find("velmora15"), std::string::npos) << line;
  auto names = filesInDir();
  // The bad file is the one entry left, under its new name. The log line must carry that name so
  // the data can be found again.
  ASSERT_EQ(names.size(), 1u);
  EXPECT_NE(line.find(names[0]), std::string::npos) << line;
  EXPECT_EQ(slurp(dir / names[0]), "not json at all");
}

TEST_F(FileStoreTest, UnreadableRecordIsSetAsideNotOverwritten) {
  fs::create_directory(record);  // exists, but cannot be read as a file
  // A folder with something in it cannot be deleted by a plain remove, so freeing the path takes a
  // move.
  fs::path inside = record / "keep";
  spit(inside, "x");
  FileStoreProvider provider(dir, log);
  auto store = provider.open("velmora15");
  EXPECT_EQ(store->size(), 0u);
  EXPECT_TRUE(log.contains("a folder, not a file")) << testing::PrintToString(log.lines());
  EXPECT_TRUE(log.contains("set aside as"));
  EXPECT_FALSE(fs::exists(record));
  // With the folder out of the way, an ordinary save works at the same path again.
  store->set("lastFrame", std::int32_t{4});
  EXPECT_TRUE(store->flush());
}

TEST_F(FileStoreTest, ProviderRefusesNamesThatAreNotPlain) {
  FileStoreProvider provider(dir / "stores", log);
  for (const char* name : {"../escape", "a/b", "..", "", "x.json", "/abs"}) {
    log.clear();
    EXPECT_EQ(provider.open(name), nullptr) << name;
    EXPECT_TRUE(log.contains("store name refused")) << name;
  }
  // From the folder "stores", the name "../escape" would have led here, one level up.
  EXPECT_FALSE(fs::exists(dir / "escape.json"));
  // The names are refused before the provider's own folder is created.
  EXPECT_FALSE(fs::exists(dir / "stores"));
}

// Two copies of the game on one folder: the second's first write sweeps
// leftover tmp files while the first is between writing its tmp file and
// putting it in place. The first one's file is not swept, and both saves
// land; a leftover of a killed write is still swept.
TEST_F(FileStoreTest, ASweepLeavesAnotherCopysTmpFileAlone) {
  spit(record.string() + ".tmp-killed", "{half a rec");
  FileStoreBackend first(record), second(record);
  std::string error, secondError;
  bool secondSaved = false;
  first.setBeforeRename([&] {
    secondSaved = second.write("second", secondError);
    return true;
  });
  EXPECT_TRUE(first.write("first", error)) << error;
  EXPECT_TRUE(secondSaved) << secondError;
  EXPECT_EQ(bytesOf(first), "first");
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"velmora15.json"});
}

// One copy of the game at a time on a folder; the next may take it once the
// first has let go.
TEST_F(FileStoreTest, OneCopyAtATimeHoldsTheFolder) {
  using State = StoreFolderLock::State;
  {
    StoreFolderLock first(dir);
    EXPECT_EQ(first.state(), State::Taken) << first.problem();
    StoreFolderLock second(dir);
    EXPECT_EQ(second.state(), State::HeldElsewhere);
    EXPECT_NE(second.problem().find("velmora.lock"), std::string::npos) << second.problem();
  }
  StoreFolderLock again(dir);
  EXPECT_EQ(again.state(), State::Taken) << again.problem();
  StoreFolderLock nowhere(dir / "missing");
  EXPECT_EQ(nowhere.state(), State::Unavailable);
}

// Past a file-size limit a save fails and says so, the old record stays and
// the process goes on (it is not killed by SIGXFSZ).
TEST_F(FileStoreTest, AFileSizeLimitFailsTheSaveAndKeepsTheOldRecord) {
  FileStoreProvider provider(dir, log);
  auto store = provider.open("velmora15");
  store->set("lastFrame", std::int32_t{4});
  ASSERT_TRUE(store->flush());
  const std::string old = slurp(record);
  std::fflush(nullptr);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    struct rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    store->set("big", std::string(20000, 'x'));
    const bool saved = store->flush();
    ::_exit(!saved && log.contains("File too large") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail with \"File too large\" in the log";
  EXPECT_EQ(slurp(record), old);
}

}  // namespace
}  // namespace velmora::rt
