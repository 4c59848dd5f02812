#pragma once
// Walks the display tree and hands each visible clip's art to a renderer:
// own frame art, then its graphics layer, then its children bottom first,
// under the clip's stage transform and the product of the alphas on its
// path. A clip with filters is drawn as one group.
#include "clip.h"
#include "renderer.h"
#include "services.h"
#include "stage.h"

namespace velmora::rt {

constexpr Color kStageBackground{0, 0, 0, 255};

// One picture of the whole stage.
void renderStage(const Stage& stage, Renderer& r, Color background = kStageBackground);
// A clip and its subtree under `parentToTarget` (the clip's own transform is
// applied on top), at opacity `alpha`. Drawn even when the clip is hidden,
// so that a hidden clip can still be drawn into pixel data.
void renderClip(const Clip& clip, Renderer& r, const Matrix& parentToTarget, double alpha = 1);
// Draws a clip into pixel data in the clip's own coordinates (its own
// transform and alpha left out), its origin at the data's top-left unless
// `m` says otherwise.
void drawClipInto(Rasterizer& raster, PixelData& target, const Clip& clip, const Matrix& m = {});

}  // namespace velmora::rt
