#pragma once
// The flakes of the snow layer as flat arrays: per depth layer one vector of
// x positions, one of y positions and one of horizontal speeds. The per-frame
// move is a straight pass over those arrays (no branches, no pointers), so
// the compiler turns it into vector code; nothing here knows about clips.
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace velmora::effects {

constexpr int kSnowLayers = 32;
// Depths below this move every frame; the rest every other frame, by two steps.
constexpr int kSnowNearLayers = 8;
// A flake leaving an edge re-enters this far outside the opposite one.
constexpr float kSnowWrapMargin = 16;
// At most this many flakes per layer (two million in all), so that a wild
// `numOfFlakes` cannot exhaust memory.
constexpr int kSnowMaxPerLayer = 62500;

// Layer size for depth d (0 nearest): 330 / (55 + 20 d), 6 at depth 0.
double snowLayerSize(int depth);
// Blur of a layer on both axes: coeff * (14 - 2 d) up to depth 6, 2 * coeff beyond.
double snowLayerBlur(int depth, double blurCoeff);
// Flakes per layer for a wanted total: 1 + int(total / 32); a negative total
// counts as 0, and the result is capped at kSnowMaxPerLayer.
int snowPerLayerCount(int numOfFlakes);

struct SnowLayer {
  std::vector<float> x;
  std::vector<float> y;
  std::vector<float> v;  // horizontal speed per flake
  double size = 0;
  std::size_t count() const { return x.size(); }
};

// One frame's move of the whole field.
struct SnowStep {
  double wind = 0;
  double gravity = 0;
  // The area the positions are in now: the wrap limits.
  double width = 0;
  double height = 0;
  // Applied after the move when the area was resized this frame.
  double scaleX = 1;
  double scaleY = 1;
  // Whether the far layers move this frame (by two steps when they do).
  bool farLayers = true;
};

// Moves n flakes by `steps` steps: x' = x + steps (v + dx), y' = y + steps dy,
// wrapped at the edges of the width x height area, then scaled by sx, sy.
void moveFlakes(float* x, float* y, const float* v, std::size_t n, float steps, float dx, float dy, float width,
                float height, float sx, float sy);

class SnowField {
 public:
  SnowField();

  // `perLayer` flakes in every layer at uniform random points of
  // [0, width) x [0, height), each with the speed size * r, r in [-1, 1).
  void scatter(int perLayer, double width, double height, std::mt19937_64& rng);

  // Moves the layers due this frame; returns a bit per moved layer.
  std::uint32_t step(const SnowStep& s);

  SnowLayer& layer(int depth) { return layers_[static_cast<std::size_t>(depth)]; }
  const SnowLayer& layer(int depth) const { return layers_[static_cast<std::size_t>(depth)]; }
  std::size_t total() const;

 private:
  std::array<SnowLayer, kSnowLayers> layers_;
};

}  // namespace velmora::effects
