#pragma once
// The one diagnostic log. The player never sees it; developers read it in
// the log file, and its warnings on standard error.
#include <string>
#include <string_view>
#include <vector>

namespace velmora::rt {

class Log {
 public:
  virtual ~Log() = default;
  // What happened, for whoever reads the log.
  virtual void write(std::string_view line) = 0;
  // Something went wrong (a file that did not load, a record set aside, a
  // request that failed): a developer should see it even when the terminal
  // shows nothing else. Kept like any other line unless a log shows
  // warnings apart.
  virtual void warn(std::string_view line) { write(line); }
};

// Keeps lines in memory; for tests and the playtest runner.
class MemoryLog : public Log {
 public:
  void write(std::string_view line) override { lines_.emplace_back(line); }
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view part) const {
    for (const auto& l : lines_) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace velmora::rt
