/*
 * Lays out a board's points, keeps the record of one stroke and compares it with a fixed answer.
 * record turns away only points outside 1..kPoints, so a repeat has to be ruled out beforehand
 * through recordable. layerAdded clears a flag but leaves the path alone, which is how a point can
 * appear twice.
 */
#include "rooms/f1/trace_path.h"

#include <algorithm>

namespace velmora::trace {

namespace {
constexpr double kSpacing = 50;
constexpr double kTop = 44;

constexpr int kBoard1[] = {1, 2, 3, 5, 7, 8, 9};
constexpr int kBoard2[] = {3, 2, 1, 4, 7, 8, 9};
constexpr int kBoard3[] = {3, 2, 1, 4, 7, 8, 9, 6, 5};
}  // namespace

rt::Point pointAt(int k) {
  k = std::clamp(k, 1, kPoints);
  // Point 5 lands at (0, 94), point 12 at (50, 194).
  return {((k - 1) % 3 - 1) * kSpacing, kTop + ((k - 1) / 3) * kSpacing};
}

std::span<const int> solution(int board) {
  switch (board) {
    case 1: return kBoard1;
    case 2: return kBoard2;
    case 3: return kBoard3;
    default: return {};
  }
}

void TracePath::reset() {
  recorded_.fill(false);
  path_.clear();
  pressed_ = 0;
}

bool TracePath::recordable(int point) const { return point >= 1 && point <= kPoints && !recorded_[point]; }

void TracePath::record(int point) {
  if (point < 1 || point > kPoints) return;
  recorded_[point] = true;
  path_.push_back(point);
}

void TracePath::layerAdded() {
  const auto n = path_.size();
  if ((n == 4 || n == 5) && pressed_ >= 1 && pressed_ <= kPoints &&
      std::count(path_.begin(), path_.end(), pressed_) == 1) {
    recorded_[pressed_] = false;
  }
}

bool matches(std::span<const int> path, std::span<const int> solution) {
  // Without the empty test an unknown board would match, since std::equal over an empty range is
  // true.
  if (solution.empty() || path.size() < solution.size()) return false;
  return std::equal(solution.begin(), solution.end(), path.begin());
}

}  // namespace velmora::trace
