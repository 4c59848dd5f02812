#include "platform/file_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace velmora::rt {

namespace {

std::string errnoText() { return std::strerror(errno); }

class PosixFiles : public RecordFiles {
 public:
  // Made under an advisory lock held until it is closed (lockedTmpFile).
  int create(std::string& pathTemplate) override;
  bool write(int fd, const std::string& bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += static_cast<std::size_t>(n);
    }
    return true;
  }
  bool syncFile(int fd) override { return ::fsync(fd) == 0; }
  bool close(int fd) override { return ::close(fd) == 0; }
  bool rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0;
  }
  bool syncFolder(const std::filesystem::path& dir) override {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
  }
  void unlink(const std::string& path) override { ::unlink(path.c_str()); }
};

// Makes a rename or unlink in `dir` durable.
bool syncDirectory(RecordFiles& files, const std::filesystem::path& dir, std::string& error) {
  const std::filesystem::path name = dir.empty() ? std::filesystem::path(".") : dir;
  if (files.syncFolder(name)) return true;
  error = "cannot sync folder " + name.string() + ": " + errnoText();
  return false;
}

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &tm);
  return buf;
}

// Renames without replacing an existing file. EEXIST when `to` exists.
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // The file system (or the C library: the browser's has no renameat2)
  // cannot do it atomically; check first instead.
  struct stat st{};
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// `fd` still stands at `path` (no other copy's sweep removed it).
bool standsAt(int fd, const std::string& path) {
  struct stat byFd{}, byName{};
  return ::fstat(fd, &byFd) == 0 && ::lstat(path.c_str(), &byName) == 0 && sameFile(byFd, byName);
}

// A fresh tmp file for one write, under an advisory lock held until the
// write is over: a sweep of another copy on the same folder leaves a
// locked tmp file alone. -1 (errno set) when none can be made.
int lockedTmpFile(std::string& tmp) {
  const std::string pattern = tmp;
  for (int attempt = 0; attempt < 5; ++attempt) {
    tmp = pattern;
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    // Between its making and its locking, a sweep may have taken it.
    if (standsAt(fd, tmp)) return fd;
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

int PosixFiles::create(std::string& pathTemplate) { return lockedTmpFile(pathTemplate); }

}  // namespace

void keepRunningPastFileSizeLimit() {
  // Past a file-size limit (ulimit -f) a write would otherwise kill the
  // process; ignored, the write fails with EFBIG and is reported as such.
  std::signal(SIGXFSZ, SIG_IGN);
}

RecordFiles& posixFiles() {
  static PosixFiles files;
  return files;
}

FileStoreBackend::FileStoreBackend(std::filesystem::path path, Log* log, RecordFiles& files)
    : path_(std::move(path)), log_(log), files_(files) {}

std::filesystem::path FileStoreBackend::tmpPath() const { return tmpPath_; }

namespace {

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

StoredRecord FileStoreBackend::read() {
  using State = StoredRecord::State;
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer for ever.
  int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) return {};
    // A link loop, a socket or a device that is not there cannot be a record.
    if (err == ELOOP || err == ENXIO || err == ENODEV || err == EISDIR) {
      return {State::NotAFile, {}, std::string("cannot be opened: ") + std::strerror(err)};
    }
    // No permission, no file handles left, ...: the record itself may be fine.
    return {State::Locked, {}, std::strerror(err)};
  }
  struct stat st{};
  const bool known = ::fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return {State::NotAFile, {}, std::string("it is ") + (known ? kindOf(st.st_mode) : "of unknown kind") +
                                     ", not a file"};
  }
  StoredRecord found{State::Bytes, {}, {}};
  char buf[16384];
  while (found.bytes.size() <= kMaxRecordBytes) {
    std::size_t want = std::min(sizeof buf, kMaxRecordBytes + 1 - found.bytes.size());
    ssize_t n = ::read(fd, buf, want);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      found = {State::Locked, {}, std::string("read failed: ") + std::strerror(errno)};
      break;
    }
    found.bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return found;
}

void FileStoreBackend::removeLeftoverTmps() {
  // Only the names this backend makes: "<record>.tmp-XXXXXX" (and the
  // "<record>.tmp" of older builds). Files and links go; a folder under
  // such a name is left alone, since no write ever uses it, and so is a file
  // that a running copy holds locked while it writes it.
  const std::string base = path_.filename().string() + ".tmp";
  const std::filesystem::path dir = path_.parent_path().empty() ? std::filesystem::path(".") : path_.parent_path();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    bool ours = name == base || (name.size() == base.size() + 7 && name.compare(0, base.size() + 1, base + "-") == 0);
    if (!ours) continue;
    struct stat st{};
    if (::lstat(it->path().c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      ::unlink(it->path().c_str());
      continue;
    }
    if (!S_ISREG(st.st_mode)) continue;
    int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && standsAt(fd, it->path())) ::unlink(it->path().c_str());
    ::close(fd);
  }
}

bool FileStoreBackend::write(const std::string& bytes, std::string& error) {
  // A fresh name every time, created exclusively: whatever stands at an
  // older tmp name (a link, a folder, a crash's leftover) is never written
  // through or in the way.
  std::string tmp = path_.string() + ".tmp-XXXXXX";
  // Open, and so locked, until it is the record (or the write is given up):
  // a sweep of another copy on the same folder leaves it alone.
  // Closed however the write ends (an exception stands for a kill, whose
  // handles and locks go with the process).
  struct Handle {
    RecordFiles& files;
    int fd;
    void close() {
      if (fd >= 0) files.close(fd);
      fd = -1;
    }
    ~Handle() { close(); }
  } held{files_, files_.create(tmp)};
  if (held.fd < 0) {
    error = "cannot create " + tmp + ": " + errnoText();
    return false;
  }
  tmpPath_ = tmp;
  if (!files_.write(held.fd, bytes) || !files_.syncFile(held.fd)) {
    error = "cannot write " + tmp + ": " + errnoText();
    files_.unlink(tmp);
    return false;
  }
  if (beforeRename_ && !beforeRename_()) {
    // Left as a kill at this point would leave it (its lock gone with it).
    error = "interrupted before the record was replaced";
    return false;
  }
  if (!files_.rename(tmp, path_.string())) {
    error = "cannot replace " + path_.string() + ": " + errnoText();
    files_.unlink(tmp);
    return false;
  }
  // The record is in place; its handle only held the lock.
  held.close();
  // Tmp files of a run that was killed mid-write are cleared once.
  if (!sweptTmps_) {
    sweptTmps_ = true;
    removeLeftoverTmps();
  }
  // The new record is in place; a failed folder sync only means it might not
  // survive a power cut yet, so the write still counts as done.
  std::string syncError;
  if (!syncDirectory(files_, path_.parent_path(), syncError) && log_) {
    log_->write("store file " + path_.string() + ": " + syncError);
  }
  return true;
}

bool FileStoreBackend::remove(std::string& error) {
  removeLeftoverTmps();
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
    error = "cannot delete " + path_.string() + ": " + errnoText();
    return false;
  }
  std::string syncError;
  if (!syncDirectory(files_, path_.parent_path(), syncError) && log_) {
    log_->write("store file " + path_.string() + ": " + syncError);
  }
  return true;
}

std::string FileStoreBackend::setAside() {
  const std::string base = path_.string() + ".bad-" + utcStamp();
  for (int n = 1; n <= 1000; ++n) {
    std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    int err = renameNoReplace(path_.string(), aside);
    if (err == EEXIST) continue;
    if (err != 0) return {};  // the store says what it does instead
    std::string syncError;
    syncDirectory(files_, path_.parent_path(), syncError);
    return aside;
  }
  return {};
}

FileStoreProvider::FileStoreProvider(std::filesystem::path directory, Log& log)
    : directory_(std::move(directory)), log_(log) {
  keepRunningPastFileSizeLimit();
}

StoreFolderLock::StoreFolderLock(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / kFileName;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    problem_ = file.string() + " cannot be opened: " + errnoText();
    return;
  }
  struct stat st{};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem_ = file.string() + " is not a file";
  } else if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Taken;
    return;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::HeldElsewhere;
    problem_ = "another copy of the game holds " + file.string();
  } else {
    problem_ = file.string() + " cannot be locked: " + errnoText();
  }
  ::close(fd_);
  fd_ = -1;
}

StoreFolderLock::~StoreFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<KeyValueStore> FileStoreProvider::open(const std::string& name) {
  if (!isPlainStoreName(name)) {
    log_.warn("store name refused (only A-Z, a-z, 0-9, '_' and '-'): '" + name + "'");
    return nullptr;
  }
  std::error_code ec;
  std::filesystem::create_directories(directory_, ec);
  if (ec) {
    // The store still works in memory; its flushes will fail and say so.
    log_.warn("store folder " + directory_.string() + " cannot be created: " + ec.message());
  }
  auto backend = std::make_unique<FileStoreBackend>(recordPath(name), &log_);
  return std::make_unique<KeyValueStore>(name, std::move(backend), log_);
}

}  // namespace velmora::rt
