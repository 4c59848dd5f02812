#pragma once
// The rules of the sixteen-tile swap puzzle, apart from any clip: positions
// 1..16 row by row on a 4 x 4 grid, each showing one of the pictures 1..16.
#include <array>

namespace velmora::tiles {

inline constexpr int kSide = 4;
inline constexpr int kCount = kSide * kSide;
using Arrangement = std::array<int, kCount>;  // [K - 1] is the picture at position K

// What every opening of the board deals.
inline constexpr Arrangement kStart = {16, 12, 13, 8, 11, 9, 2, 7, 1, 15, 3, 4, 5, 6, 10, 14};

// Orthogonally adjacent on the grid: no diagonals, no wrap from one row to
// the next. A position is not its own neighbour; positions off the grid
// have none.
constexpr bool neighbours(int a, int b) {
  if (a < 1 || a > kCount || b < 1 || b > kCount || a == b) return false;
  const int ra = (a - 1) / kSide, ca = (a - 1) % kSide;
  const int rb = (b - 1) / kSide, cb = (b - 1) % kSide;
  return (ra == rb && (ca - cb == 1 || cb - ca == 1)) || (ca == cb && (ra - rb == 1 || rb - ra == 1));
}

// Every position shows the picture of its own number.
constexpr bool solved(const Arrangement& a) {
  for (int k = 0; k < kCount; ++k) {
    if (a[k] != k + 1) return false;
  }
  return true;
}

}  // namespace velmora::tiles
