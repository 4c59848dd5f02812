// The order of a record write's file-system calls, seen through a double
// that records them and can fail any one: the new bytes are written and
// synced before the rename, the tmp file stays open (and so locked) until
// the rename is done, and the folder is synced after it; a failure before
// the rename leaves the old record as it was and no tmp file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_store.h"
#include "test_files.h"

namespace velmora::rt {
namespace {

namespace fs = std::filesystem;

// Passes every call on to the real files, writes its name down, and fails
// (with EIO) the call named in `failing`.
class RecordingFiles : public RecordFiles {
 public:
  std::vector<std::string> calls;
  std::string failing;

  int create(std::string& pathTemplate) override {
    if (fails("create")) return -1;
    return posixFiles().create(pathTemplate);
  }
  bool write(int fd, const std::string& bytes) override { return !fails("write") && posixFiles().write(fd, bytes); }
  bool syncFile(int fd) override { return !fails("sync file") && posixFiles().syncFile(fd); }
  bool close(int fd) override {
    const bool failed = fails("close");
    // A failed close still gives the handle back.
    return posixFiles().close(fd) && !failed;
  }
  bool rename(const std::string& from, const std::string& to) override {
    return !fails("rename") && posixFiles().rename(from, to);
  }
  bool syncFolder(const fs::path& dir) override { return !fails("sync folder") && posixFiles().syncFolder(dir); }
  void unlink(const std::string& path) override {
    calls.push_back("unlink");
    posixFiles().unlink(path);
  }

 private:
  bool fails(const char* call) {
    calls.push_back(call);
    if (failing != call) return false;
    errno = EIO;
    return true;
  }
};

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileStoreOrder, AWriteSyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
  const fs::path dir = velmora::test::freshTestDir("file_store_order");
  RecordingFiles files;
  FileStoreBackend backend(dir / "velmora15.json", nullptr, files);
  std::string error;
  ASSERT_TRUE(backend.write("new", error)) << error;
  EXPECT_EQ(files.calls, (std::vector<std::string>{"create", "write", "sync file", "rename", "close", "sync folder"}));
  EXPECT_EQ(velmora::test::slurp(dir / "velmora15.json"), "new");
}

TEST(FileStoreOrder, AFailureAtEachStepBeforeTheRenameLeavesTheOldRecord) {
  struct Case {
    const char* failing;
    std::vector<std::string> calls;  // what the write does up to and after the failure
  };
  const Case cases[] = {
      {"create", {"create"}},
      {"write", {"create", "write", "unlink", "close"}},
      {"sync file", {"create", "write", "sync file", "unlink", "close"}},
      {"rename", {"create", "write", "sync file", "rename", "unlink", "close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    const fs::path dir = velmora::test::freshTestDir("file_store_order");
    const fs::path record = dir / "velmora15.json";
    velmora::test::spit(record, "old");
    RecordingFiles files;
    files.failing = c.failing;
    MemoryLog log;
    FileStoreBackend backend(record, &log, files);
    std::string error;
    EXPECT_FALSE(backend.write("new", error));
    EXPECT_NE(error.find(std::strerror(EIO)), std::string::npos) << error;
    EXPECT_EQ(files.calls, c.calls);
    EXPECT_EQ(velmora::test::slurp(record), "old");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"velmora15.json"});
  }
}

// Once the rename is done the new record is the one on disk, whatever the
// close of the tmp handle or the folder sync says; a failed folder sync is
// logged, since the record might not survive a power cut yet.
TEST(FileStoreOrder, AFailureAfterTheRenameLeavesTheNewRecord) {
  for (const char* failing : {"close", "sync folder"}) {
    SCOPED_TRACE(failing);
    const fs::path dir = velmora::test::freshTestDir("file_store_order");
    const fs::path record = dir / "velmora15.json";
    velmora::test::spit(record, "old");
    RecordingFiles files;
    files.failing = failing;
    MemoryLog log;
    FileStoreBackend backend(record, &log, files);
    std::string error;
    EXPECT_TRUE(backend.write("new", error)) << error;
    EXPECT_EQ(velmora::test::slurp(record), "new");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"velmora15.json"});
    EXPECT_EQ(log.contains("cannot sync folder"), std::string(failing) == "sync folder")
        << testing::PrintToString(log.lines());
  }
}

}  // namespace
}  // namespace velmora::rt
