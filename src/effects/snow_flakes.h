#pragma once
// Flake pictures and the clips that show a layer of flakes.
//
// Every flake picture is drawn once, at build: each sample at each layer's
// size with that layer's blur baked in. After that a frame only places
// those pictures: a layer clip's art is one sprites command that reads the
// layer's flat position arrays as they stand, so a frame that moves the
// flakes only marks the positions moved and rewrites no command.
#include <memory>
#include <string>
#include <vector>

#include "effects/snow_field.h"
#include "runtime/clip.h"
#include "runtime/registry.h"
#include "runtime/services.h"

namespace velmora::effects {

using FlakePicture = std::shared_ptr<const rt::PixelData>;

// The blur is kept to this many pixels, so that a large `blurCoeff` cannot
// ask for huge pictures.
constexpr double kMaxFlakeBlur = 64;
// And a picture to this many pixels per side.
constexpr int kMaxFlakePicture = 2048;

// The default flake: a white (16777215) filled circle of radius 5 centred on
// its origin.
rt::ClipPtr makeDefaultFlake();

// The sample clips for a list of class names, resolved last entry first and
// returned in list order. A name no class answers to (or whose class makes
// nothing) gives the default flake; an empty list gives the default flake alone.
std::vector<rt::ClipPtr> resolveFlakeSamples(const std::vector<std::string>& names, const rt::ClassRegistry* registry);

// `sample` drawn at `scale` into a transparent picture just large enough for
// its scaled bounds and the blur's spread on every side, centred in it, then
// blurred on both axes with two box passes. A negative or unusable blur is 0.
FlakePicture renderFlakePicture(rt::Rasterizer& raster, const rt::Clip& sample, double scale, double blur);

// One depth layer on screen. It takes no pointer input.
class SnowLayerClip : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(SnowLayerClip)
  // Flake i shows pictures[i mod pictures.size()] with its top-left at the
  // flake's position in `field`'s layer `depth`.
  SnowLayerClip(std::shared_ptr<const SnowField> field, int depth, std::vector<FlakePicture> pictures);

  int depth() const { return depth_; }
  const std::vector<FlakePicture>& pictures() const { return pictures_; }
  // Tells the drawing that the layer's flakes moved.
  void publish();

 protected:
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  std::shared_ptr<const SnowField> field_;
  int depth_;
  std::vector<FlakePicture> pictures_;
  std::shared_ptr<rt::SpritePositions> positions_;
};

}  // namespace velmora::effects
