#pragma once
// The interface every renderer implements. The display tree is walked by
// `renderTree` (display.h); a renderer only sees a flat stream of commands
// with their stage transform and opacity, and groups for filtered clips.
#include <string>

#include "drawing.h"
#include "filters.h"
#include "geom.h"

namespace velmora::rt {

class Clip;

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Starts a picture of the design canvas, cleared to `background`.
  virtual void beginFrame(int width, int height, Color background) = 0;
  // Draws one command under the stage transform `m` at opacity `alpha` (0..1).
  virtual void draw(const DrawCommand& cmd, const Matrix& m, double alpha) = 0;
  // Everything drawn until the matching endGroup is composited as one
  // picture with these filters applied in order.
  virtual void beginGroup(const FilterList& filters) = 0;
  virtual void endGroup() = 0;
  virtual void endFrame() = 0;
  // The draws that follow, until the next call, are `clip`'s own art. Only
  // renderers that tell art apart by its clip need it (the layout checks).
  virtual void ownArtOf(const Clip& /*clip*/) {}
};

}  // namespace velmora::rt
