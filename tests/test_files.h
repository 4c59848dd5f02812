#pragma once
// Files for tests: a fresh folder per test under the build's test output,
// and whole-file reads and writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>

namespace velmora::test {

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void spit(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// An empty folder named after the running test, under `suite`.
inline std::filesystem::path freshTestDir(const std::string& suite) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::path(VELMORA_TEST_OUTPUT) / suite / info->name();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A folder of its own under the system's temp folder, mode 0755, for a case
// that runs as another user: the build folder may sit under a private one
// (a home folder of mode 0700, a clone under `mktemp -d`) that such a user
// cannot pass through. The caller removes it.
inline std::filesystem::path sharedScratchDir(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("velmora-" + name + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) return {};
  ::chmod(pattern.c_str(), 0755);
  return pattern;
}

// How a case run as "nobody" ended.
enum class AsNobody { Passed, Failed, CannotDropRoot, CannotReach };

inline constexpr uid_t kNobody = 65534;

// Runs `body` in a child process as "nobody" (for root, who passes every
// permission check); `dir` must be reachable by that user. The child's
// failures are printed by the child.
inline AsNobody runAsNobody(const std::filesystem::path& dir, const std::function<void()>& body) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) return AsNobody::Failed;
  if (pid == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    if (::access(dir.c_str(), X_OK) != 0) ::_exit(4);
    // Only this child's own failures count, not those of the test before it.
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int before = result->total_part_count();
    body();
    std::fflush(nullptr);
    for (int i = before; i < result->total_part_count(); ++i) {
      if (result->GetTestPartResult(i).failed()) ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return AsNobody::Failed;
  switch (WEXITSTATUS(status)) {
    case 0: return AsNobody::Passed;
    case 3: return AsNobody::CannotDropRoot;
    case 4: return AsNobody::CannotReach;
    default: return AsNobody::Failed;
  }
}

}  // namespace velmora::test
