/*
 * Turns sample clips into blurred bitmaps and puts one depth layer's flakes on screen with them.
 * resolveFlakeSamples supplies the clips, renderFlakePicture rasterises one at a layer's scale and
 * blur, and SnowLayerClip holds the pictures beside a shared SnowField. LayerPositions hands the
 * field's x and y arrays to the sprites command without copying them, so publish has to follow a
 * move of the field for the layer to be marked as changed.
 */
#include "snow_flakes.h"

#include <algorithm>
#include <cmath>

#include "runtime/pixel_filters.h"
#include "runtime/render_tree.h"

namespace velmora::effects {

namespace {

class DefaultFlake : public rt::Clip {
 protected:
  void drawFrame(int, rt::Drawing& d) override { d.circle({0, 0}, 5, rt::Color::rgb(16777215)); }
};

// One layer's flakes as sprite positions, read straight from the field.
class LayerPositions : public rt::SpritePositions {
 public:
  LayerPositions(std::shared_ptr<const SnowField> field, int depth) : field_(std::move(field)), depth_(depth) {}
  std::size_t count() const override { return field_->layer(depth_).count(); }
  const float* xs() const override { return field_->layer(depth_).x.data(); }
  const float* ys() const override { return field_->layer(depth_).y.data(); }

 private:
  std::shared_ptr<const SnowField> field_;
  int depth_;
};

int pictureSide(double extent) {
  // The test is a negation so that NaN also ends here and gives one pixel. Past it the fraction is
  // dropped and 1 added, so 20.4 and 20 both give 21. Capping the extent before the cast keeps a
  // huge value from overflowing int and the side within kMaxFlakePicture.
  if (!(extent > 0)) return 1;
  return 1 + static_cast<int>(std::min(extent, static_cast<double>(kMaxFlakePicture - 1)));
}

}  // namespace

rt::ClipPtr makeDefaultFlake() { return rt::Clip::create<DefaultFlake>(); }

std::vector<rt::ClipPtr> resolveFlakeSamples(const std::vector<std::string>& names, const rt::ClassRegistry* registry) {
  if (names.empty()) return {makeDefaultFlake()};
  std::vector<rt::ClipPtr> samples(names.size());
  for (std::size_t k = names.size(); k-- > 0;) {
    rt::ClipPtr made = registry ? registry->create(names[k]) : nullptr;
    samples[k] = made ? std::move(made) : makeDefaultFlake();
  }
  return samples;
}

FlakePicture renderFlakePicture(rt::Rasterizer& raster, const rt::Clip& sample, double scale, double blur) {
  if (!std::isfinite(blur) || blur < 0) blur = 0;
  blur = std::min(blur, kMaxFlakeBlur);
  if (!std::isfinite(scale) || scale < 0) scale = 0;
  // The sample's own bounds, in its own coordinates.
  rt::Rect b = sample.boundsIn(sample.localMatrix().inverted());
  double w = b.empty ? 0 : b.w * scale, h = b.empty ? 0 : b.h * scale;
  const int reach = rt::filterReachX(rt::BlurFilter{blur, blur, 2});
  const int pw = pictureSide(2.0 * reach + w), ph = pictureSide(2.0 * reach + h);
  auto picture = std::make_shared<rt::PixelData>(pw, ph);
  if (!b.empty && scale > 0) {
    // The scale acts first, which is why the shift uses b.x * scale. With pw 31, w 10 and b.x *
    // scale at -5 the shift is 15.5, so the art spans 10.5 to 20.5.
    rt::Matrix m = rt::Matrix::translate((pw - w) / 2 - b.x * scale, (ph - h) / 2 - b.y * scale) *
                   rt::Matrix::scale(scale, scale);
    rt::drawClipInto(raster, *picture, sample, m);
  }
  rt::boxBlur(*picture, blur, blur, 2);
  picture->touch();
  return picture;
}

SnowLayerClip::SnowLayerClip(std::shared_ptr<const SnowField> field, int depth, std::vector<FlakePicture> pictures)
    : field_(std::move(field)), depth_(depth), pictures_(std::move(pictures)) {
  mouseEnabled = false;
  mouseChildren = false;
  if (field_) positions_ = std::make_shared<LayerPositions>(field_, depth_);
}

void SnowLayerClip::publish() {
  if (positions_) positions_->touch();
}

void SnowLayerClip::drawFrame(int, rt::Drawing& d) {
  if (!positions_ || pictures_.empty()) return;
  d.sprites(positions_, {pictures_.begin(), pictures_.end()}, true);
}

}  // namespace velmora::effects
