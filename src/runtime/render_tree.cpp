#include "render_tree.h"

#include "picture_cache.h"

namespace velmora::rt {

namespace {

// `m` is the clip's own transform to the target, `a` its effective alpha.
void drawSubtree(const Clip& c, Renderer& r, const Matrix& m, double a) { drawClipTree(c, r, m, a); }

}  // namespace

void renderStage(const Stage& stage, Renderer& r, Color background) {
  r.beginFrame(static_cast<int>(stage.width()), static_cast<int>(stage.height()), background);
  const Clip* root = stage.root();
  if (root && root->visible) drawSubtree(*root, r, root->localMatrix(), root->alpha);
  r.endFrame();
}

void renderClip(const Clip& clip, Renderer& r, const Matrix& parentToTarget, double alpha) {
  drawSubtree(clip, r, parentToTarget * clip.localMatrix(), alpha * clip.alpha);
}

void drawClipInto(Rasterizer& raster, PixelData& target, const Clip& clip, const Matrix& m) {
  // Drawn in the clip's own coordinates: its position, rotation, scale and
  // alpha are left out, as when a picture of the clip is taken.
  raster.render(target, [&](Renderer& r) { drawSubtree(clip, r, m, 1); });
}

}  // namespace velmora::rt
