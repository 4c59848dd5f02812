#pragma once
// Stores as JSON files in one folder: the store "name" is "<dir>/name.json".
#include <filesystem>
#include <functional>
#include <string>

#include "runtime/log.h"
#include "runtime/store.h"

namespace velmora::rt {

// The file-system calls a record write makes, in the order it makes them.
// Each returns false (with errno set) when it fails. The store writes
// through posixFiles(); tests put a recording double in its place.
class RecordFiles {
 public:
  virtual ~RecordFiles() = default;
  // Creates a new file from `pathTemplate` ("...XXXXXX", filled in), for
  // writing only by this process; -1 when it cannot.
  virtual int create(std::string& pathTemplate) = 0;
  virtual bool write(int fd, const std::string& bytes) = 0;
  virtual bool syncFile(int fd) = 0;
  virtual bool close(int fd) = 0;
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  // Makes a rename or unlink in `dir` durable.
  virtual bool syncFolder(const std::filesystem::path& dir) = 0;
  virtual void unlink(const std::string& path) = 0;
};
RecordFiles& posixFiles();

// One record file. A write goes to a new file "<path>.tmp-XXXXXX" made just
// for it, is synced, and is renamed over the record, and then the folder is
// synced, so the record on disk is always either the old one or the new one.
// A tmp file left by a crash is never read; the first write of a run
// deletes it. A write holds an advisory lock (flock) on its tmp file until
// the rename, and the sweep leaves locked ones alone, so two copies of the
// game on one folder never remove each other's.
class FileStoreBackend : public StoreBackend {
 public:
  // `log`, when given, gets a line when the folder cannot be synced.
  // Writes go through `files`.
  explicit FileStoreBackend(std::filesystem::path path, Log* log = nullptr, RecordFiles& files = posixFiles());

  // Reads only a regular file (a link to one is followed), without
  // blocking, and at most kMaxRecordBytes + 1 bytes of it.
  StoredRecord read() override;
  bool write(const std::string& bytes, std::string& error) override;
  bool remove(std::string& error) override;
  // Renames the record to "<path>.bad-<UTC yyyymmddThhmmss>", with "-2",
  // "-3", ... appended when that name is taken. Empty when it cannot.
  std::string setAside() override;

  // Test hook, run after the new bytes are written and synced to the tmp
  // file and before the rename. Returning false (or throwing) stands for the
  // process being killed there: the rename does not happen.
  void setBeforeRename(std::function<bool()> hook) { beforeRename_ = std::move(hook); }

  const std::filesystem::path& path() const { return path_; }
  // The tmp file of the write under way, or of the last one.
  std::filesystem::path tmpPath() const;

 private:
  void removeLeftoverTmps();

  std::filesystem::path path_;
  Log* log_;
  RecordFiles& files_;
  std::function<bool()> beforeRename_;
  std::filesystem::path tmpPath_;
  bool sweptTmps_ = false;
};

// Past a file-size limit a write fails (EFBIG) instead of killing the
// process with SIGXFSZ. The provider and the log set this up.
void keepRunningPastFileSizeLimit();

// An advisory lock (flock) on "<dir>/velmora.lock", held for the life of
// the object: one copy of the game at a time on a store folder.
class StoreFolderLock {
 public:
  static constexpr const char* kFileName = "velmora.lock";
  enum class State {
    Taken,
    HeldElsewhere,  // another copy of the game has the folder
    Unavailable,    // no lock can be taken there (read-only folder, ...)
  };
  explicit StoreFolderLock(const std::filesystem::path& dir);
  ~StoreFolderLock();
  StoreFolderLock(const StoreFolderLock&) = delete;
  StoreFolderLock& operator=(const StoreFolderLock&) = delete;

  State state() const { return state_; }
  // Why it is not Taken, for a line.
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string problem_;
};

// Stores as files; constructing one ignores SIGXFSZ (see above).
class FileStoreProvider : public StoreProvider {
 public:
  FileStoreProvider(std::filesystem::path directory, Log& log);
  // Creates the folder when needed. Null for a name that is not plain.
  std::unique_ptr<KeyValueStore> open(const std::string& name) override;
  // The file that holds the record of the store `name`.
  std::filesystem::path recordPath(const std::string& name) const { return directory_ / (name + ".json"); }

 private:
  std::filesystem::path directory_;
  Log& log_;
};

}  // namespace velmora::rt
