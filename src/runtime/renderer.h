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
  // Starts a frame that changes only `region` (in output pixels) of the
  // picture the last frame left, cleared to `background` there; what is
  // drawn lands only inside it. False, and nothing started, when this
  // renderer does not keep the last frame's picture (then the caller
  // starts a whole frame).
  virtual bool beginRegion(int /*width*/, int /*height*/, Color /*background*/, const PixelBox& /*region*/) {
    return false;
  }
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
