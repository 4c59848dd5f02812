#include "platform/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace velmora::rt {

namespace {

std::string errnoText() { return std::strerror(errno); }

// Makes a rename or unlink in `dir` durable.
bool syncDirectory(const std::filesystem::path& dir, std::string& error) {
  std::string name = dir.empty() ? std::string(".") : dir.string();
  int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open folder " + name + ": " + errnoText();
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  if (!ok) error = "cannot sync folder " + name + ": " + errnoText();
  ::close(fd);
  return ok;
}

bool writeAll(int fd, const std::string& bytes) {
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

}  // namespace

FileStoreBackend::FileStoreBackend(std::filesystem::path path, Log* log) : path_(std::move(path)), log_(log) {}

std::filesystem::path FileStoreBackend::tmpPath() const {
  auto tmp = path_;
  tmp += ".tmp";
  return tmp;
}

std::optional<std::string> FileStoreBackend::read() {
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    if (log_) log_->write("store file " + path_.string() + ": cannot open: " + errnoText());
    return std::string();
  }
  std::string bytes;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      if (log_) log_->write("store file " + path_.string() + ": read failed: " + errnoText());
      break;
    }
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

bool FileStoreBackend::write(const std::string& bytes, std::string& error) {
  const std::string tmp = tmpPath().string();
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + tmp + ": " + errnoText();
    return false;
  }
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    error = "cannot write " + tmp + ": " + errnoText();
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    error = "cannot write " + tmp + ": " + errnoText();
    ::unlink(tmp.c_str());
    return false;
  }
  if (beforeRename_ && !beforeRename_()) {
    // Left as a kill at this point would leave it.
    error = "interrupted before the record was replaced";
    return false;
  }
  if (::rename(tmp.c_str(), path_.c_str()) != 0) {
    error = "cannot replace " + path_.string() + ": " + errnoText();
    ::unlink(tmp.c_str());
    return false;
  }
  // The new record is in place; a failed folder sync only means it might not
  // survive a power cut yet, so the write still counts as done.
  std::string syncError;
  if (!syncDirectory(path_.parent_path(), syncError) && log_) {
    log_->write("store file " + path_.string() + ": " + syncError);
  }
  return true;
}

bool FileStoreBackend::remove(std::string& error) {
  ::unlink(tmpPath().c_str());
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
    error = "cannot delete " + path_.string() + ": " + errnoText();
    return false;
  }
  std::string syncError;
  if (!syncDirectory(path_.parent_path(), syncError) && log_) {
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
    if (err != 0) {
      if (log_) log_->write("store file " + path_.string() + ": cannot set aside: " + std::strerror(err));
      return {};
    }
    std::string syncError;
    syncDirectory(path_.parent_path(), syncError);
    return aside;
  }
  if (log_) log_->write("store file " + path_.string() + ": cannot set aside: no free name");
  return {};
}

FileStoreProvider::FileStoreProvider(std::filesystem::path directory, Log& log)
    : directory_(std::move(directory)), log_(log) {}

std::unique_ptr<KeyValueStore> FileStoreProvider::open(const std::string& name) {
  if (!isPlainStoreName(name)) {
    log_.write("store name refused (only A-Z, a-z, 0-9, '_' and '-'): '" + name + "'");
    return nullptr;
  }
  std::error_code ec;
  std::filesystem::create_directories(directory_, ec);
  if (ec) {
    // The store still works in memory; its flushes will fail and say so.
    log_.write("store folder " + directory_.string() + " cannot be created: " + ec.message());
  }
  auto backend = std::make_unique<FileStoreBackend>(recordPath(name), &log_);
  return std::make_unique<KeyValueStore>(name, std::move(backend), log_);
}

}  // namespace velmora::rt
