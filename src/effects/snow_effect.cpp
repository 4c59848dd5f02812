/*
 * Runs falling snow from the stage's frame tick: each tick eases wind and gravity, applies a
 * requested size, advances the background fade, steps the shared flake field and republishes the
 * layers that moved. The flake positions live in one field that the layer clips share, so a layer
 * only needs publishing after a step. Building must come first, since it creates the background
 * and the layers and connects the tick; loading a list builds on demand.
 */
#include "snow_effect.h"

#include <cmath>
#include <sstream>

namespace velmora::effects {

namespace {

// Connecting and disconnecting both derive the key from the owner, so the destructor can name its
// listener without storing anything.
rt::ListenerKey updateKey(const SnowEffect* owner) { return rt::ListenerKey::named(owner, "snow.update"); }

std::uint64_t freshSeed() {
  std::random_device device;
  // One draw fills the high 32 bits and the other the low 32, so neither overwrites the other.
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

SnowEffect::SnowEffect(rt::Stage& stage, rt::Rasterizer& raster, rt::ImageLoader& images, SnowOptions options)
    : stage_(stage),
      raster_(raster),
      images_(images),
      rng_(options.seed ? *options.seed : freshSeed()),
      field_(std::make_shared<SnowField>()) {
  width_ = requestedWidth_ = stage.width();
  height_ = requestedHeight_ = stage.height();
  if (options.width && acceptSide(*options.width, "width")) width_ = requestedWidth_ = *options.width;
  if (options.height && acceptSide(*options.height, "height")) height_ = requestedHeight_ = *options.height;
  scaleX = scaleY = 1;
}

// The tick listener holds a bare pointer to this object, so it must be gone before the members
// are.
SnowEffect::~SnowEffect() { stage_.enterFrame.disconnect(updateKey(this)); }

bool SnowEffect::acceptSide(double value, const char* name) {
  if (std::isfinite(value) && value >= 1 && value <= kMaxSide) return true;
  std::ostringstream line;
  line << "snow: " << name << " " << value << " refused (1 to " << kMaxSide << ")";
  stage_.log().write(line.str());
  return false;
}

void SnowEffect::width(double value) {
  // Only the request changes here; the next update applies it together with the scaling of the
  // flakes.
  if (acceptSide(value, "width")) requestedWidth_ = value;
}

void SnowEffect::height(double value) {
  if (acceptSide(value, "height")) requestedHeight_ = value;
}

void SnowEffect::wind(double value) {
  if (!std::isfinite(value)) {
    stage_.log().warn("snow: wind that is not a finite number refused");
    return;
  }
  windTarget_ = value;
  startEase();
}

void SnowEffect::gravity(double value) {
  if (!std::isfinite(value)) {
    stage_.log().warn("snow: gravity that is not a finite number refused");
    return;
  }
  gravityTarget_ = value;
  startEase();
}

// Both values restart from where they are now, so setting the wind halfway through a gravity ease
// gives gravity a fresh 72 frames to its unchanged target.
void SnowEffect::startEase() {
  windStart_ = wind_;
  gravityStart_ = gravity_;
  easeLeft_ = kEaseFrames;
}

void SnowEffect::ease() {
  if (easeLeft_ <= 0) return;
  --easeLeft_;
  if (easeLeft_ == 0) {
    // Exactly on target at the last frame, whatever the rounding on the way.
    wind_ = windTarget_;
    gravity_ = gravityTarget_;
    return;
  }
  // With wind going from 0 to 1.8, the first frame leaves 71, so k is 1/72 and the wind 0.025;
  // after 36 frames it is 0.9.
  const double k = static_cast<double>(kEaseFrames - easeLeft_) / kEaseFrames;
  wind_ = windStart_ + (windTarget_ - windStart_) * k;
  gravity_ = gravityStart_ + (gravityTarget_ - gravityStart_) * k;
}

void SnowEffect::componentInspectorSetting(bool applying) {
  if (!applying && !built_) build();
}

void SnowEffect::load(std::vector<BackgroundEntry> list) {
  if (!built_) build();
  if (!list.empty()) background_->setList(std::move(list));
  if (background_->hasList()) loadNextEntry();
}

SnowLayerClip* SnowEffect::layer(int depth) const {
  if (depth < 0 || depth >= static_cast<int>(layers_.size())) return nullptr;
  return layers_[static_cast<std::size_t>(depth)].get();
}

void SnowEffect::build() {
  built_ = true;
  background_ = rt::Clip::create<SnowBackground>(raster_, images_, stage_.log(), stage_.frameRate(), width_, height_);
  background_->setName("background");
  addChild(background_);

  // Overwrites the requested total, and the scatter below relies on the per-layer count.
  numOfFlakes = snowPerLayerCount(numOfFlakes);

  const std::vector<rt::ClipPtr> samples = resolveFlakeSamples(flakeSamples, stage_.registry());
  flakes_ = rt::Clip::create<rt::Clip>();
  flakes_->setName("flakes");
  flakes_->mouseEnabled = false;
  flakes_->mouseChildren = false;
  field_->scatter(numOfFlakes, width_, height_, rng_);
  for (int d = 0; d < kSnowLayers; ++d) {
    const double size = snowLayerSize(d), blur = snowLayerBlur(d, blurCoeff);
    std::vector<FlakePicture> pictures;
    pictures.reserve(samples.size());
    for (const auto& sample : samples) pictures.push_back(renderFlakePicture(raster_, *sample, size / 6, blur));
    auto layer = rt::Clip::create<SnowLayerClip>(field_, d, std::move(pictures));
    layer->setName("layer" + std::to_string(d));
    flakes_->addChild(layer);
    layers_.push_back(std::move(layer));
  }

  background_->onImageArrived = [this] {
    if (flakes_->parent() != this) addChild(flakes_);
  };
  addChild(flakes_);
  stage_.enterFrame.connect(updateKey(this), [this] { update(); });
}

void SnowEffect::update() {
  ease();

  // The positions are still in the old area: they wrap at its edges and are
  // then scaled into the new one.
  SnowStep step{.wind = wind_, .gravity = gravity_, .width = width_, .height = height_};
  // The step already holds the old size, so going from 800 to 1000 wide scales positions by 1.25
  // after wrapping at 800.
  if (requestedWidth_ != width_ || requestedHeight_ != height_) {
    step.scaleX = requestedWidth_ / width_;
    step.scaleY = requestedHeight_ / height_;
    width_ = requestedWidth_;
    height_ = requestedHeight_;
    background_->resize(width_, height_);
    parity_ = 0;  // so that every layer moves in this frame
  }

  background_->stepFade();
  // While the flakes are detached the fade still runs, but neither the snow nor the countdown to
  // the next entry advances.
  if (flakes_->parent() != this) return;

  parity_ ^= 1;
  step.farLayers = parity_ == 1;
  const std::uint32_t moved = field_->step(step);
  for (int d = 0; d < kSnowLayers; ++d) {
    // Bit d of the mask stands for layer d.
    if (moved & (1u << d)) layers_[static_cast<std::size_t>(d)]->publish();
  }

  if (background_->countdownDue()) loadNextEntry();
}

void SnowEffect::loadNextEntry() {
  BackgroundEntry entry = background_->loadNext(transitionDuration);
  // Checked here so that a bad value in an entry is skipped without the setter's warning.
  if (entry.wind && std::isfinite(*entry.wind)) wind(*entry.wind);
  if (entry.gravity && std::isfinite(*entry.gravity)) gravity(*entry.gravity);
}

}  // namespace velmora::effects
