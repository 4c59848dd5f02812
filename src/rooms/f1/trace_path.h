#pragma once
// The rules of the path-tracing boards, apart from any clip: the twelve
// points of a board, the path a stroke records, and the solution check.
#include <array>
#include <span>
#include <vector>

#include "runtime/geom.h"

namespace velmora::trace {

inline constexpr int kPoints = 12;

// Where point k (1..12) stands on a board, relative to the board's origin
// (its top centre): 1..9 on a 3 x 3 grid row by row, 10..12 in a fourth row.
rt::Point pointAt(int k);

// The solutions of the three boards (1..3).
std::span<const int> solution(int board);

// The points a stroke has recorded, in order.
class TracePath {
 public:
  // An empty path; every point recordable; no point pressed.
  void reset();
  // The stroke starts on `point`.
  void press(int point) { pressed_ = point; }
  int pressed() const { return pressed_; }
  bool recordable(int point) const;
  // Appends `point` and marks it recorded.
  void record(int point);
  // A new drawing layer is being added. While the path holds four or five
  // points, the pressed point may be recorded once more: once it is back in
  // the path it stays recorded.
  void layerAdded();
  const std::vector<int>& points() const { return path_; }
  bool recorded(int point) const { return !recordable(point) && point >= 1 && point <= kPoints; }

 private:
  std::array<bool, kPoints + 1> recorded_{};
  std::vector<int> path_;
  int pressed_ = 0;
};

// Once the path holds at least as many points as the solution, its first
// entries match the solution position by position.
bool matches(std::span<const int> path, std::span<const int> solution);

}  // namespace velmora::trace
