#pragma once
// A self-contained falling-snow layer: 32 depth layers of flakes drifting
// with an adjustable wind and gravity over an optional slideshow of
// background images that cross-fade into one another.
//
// A screen makes it, sets its parameters, then builds it:
//
//   auto snow = rt::Clip::create<effects::SnowEffect>(runtime.stage, *services.raster, *services.images);
//   snow->numOfFlakes = 600;
//   snow->componentInspectorSetting(true);   // parameters follow
//   snow->componentInspectorSetting(false);  // applied: builds
//   screen->addChildAt(snow, 0);             // a backdrop: lowest child
//   snow->load({{.url = "backgrounds/dusk.png", .duration = 8}, ...});
//
// With no parameters and no list it shows default flakes over nothing.
// From the build on it updates itself on every frame tick of the stage,
// on screen or not, for as long as it exists.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "effects/snow_background.h"
#include "effects/snow_field.h"
#include "effects/snow_flakes.h"
#include "runtime/clip.h"
#include "runtime/services.h"
#include "runtime/stage.h"

namespace velmora::effects {

struct SnowOptions {
  // Seed of the flakes' placement and speeds; a random one when not set.
  std::optional<std::uint64_t> seed;
  // The area at creation; the stage's size when not set.
  std::optional<double> width;
  std::optional<double> height;
};

class SnowEffect : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(SnowEffect)
  static constexpr int kEaseFrames = 72;
  // Largest side of the snow area that `width` / `height` accept.
  static constexpr double kMaxSide = 4096;

  // `stage` gives the frame ticks, the frame rate, the class registry the
  // flake samples are looked up in, and the diagnostic log; `raster` draws
  // the flake pictures and the snapshots; `images` loads the backgrounds.
  // All three must outlive the component.
  SnowEffect(rt::Stage& stage, rt::Rasterizer& raster, rt::ImageLoader& images, SnowOptions options = {});
  ~SnowEffect() override;

  // ---- parameters, read at the build ----
  // Flakes wanted in all; the build replaces it by the count per layer.
  int numOfFlakes = 1000;
  // Clip class names of flake pictures; empty means the default flake.
  std::vector<std::string> flakeSamples;
  double blurCoeff = 0.4;
  // Seconds of a background cross-fade.
  double transitionDuration = 2;

  // Horizontal drift and fall factors. Setting one makes it the target of a
  // 72-frame linear ease of both (the other keeps its own target); reading
  // gives the current value. A value that is not finite is refused.
  double wind() const { return wind_; }
  void wind(double value);
  double gravity() const { return gravity_; }
  void gravity(double value);

  // The snow area. Writing asks for a new size, applied at the next frame
  // (the flakes' positions are scaled to it); the component itself is never
  // scaled. Sizes below 1 or above kMaxSide are refused.
  double width() const { return width_; }
  void width(double value);
  double height() const { return height_; }
  void height(double value);

  // The layout writes true before applying parameters and false after;
  // false builds the component (once).
  void componentInspectorSetting(bool applying);

  // Builds if needed. A non-empty list replaces the current one (starting
  // at its first entry); then the next entry loads. With no list ever
  // given, nothing happens.
  void load(std::vector<BackgroundEntry> list = {});

  // ---- state, for screens and tests ----
  bool built() const { return built_; }
  const SnowField& field() const { return *field_; }
  // Null before the build.
  SnowBackground* background() const { return background_.get(); }
  rt::Clip* flakeContainer() const { return flakes_.get(); }
  SnowLayerClip* layer(int depth) const;
  int frameParity() const { return parity_; }
  int easeFramesLeft() const { return easeLeft_; }

 private:
  void build();
  void update();
  void ease();
  void startEase();
  void loadNextEntry();
  bool acceptSide(double value, const char* name);

  rt::Stage& stage_;
  rt::Rasterizer& raster_;
  rt::ImageLoader& images_;
  std::mt19937_64 rng_;
  bool built_ = false;

  double width_, height_;
  double requestedWidth_, requestedHeight_;
  double wind_ = 0, gravity_ = 0.4;
  double windStart_ = 0, gravityStart_ = 0.4;
  double windTarget_ = 0, gravityTarget_ = 0.4;
  int easeLeft_ = 0;
  int parity_ = 0;

  std::shared_ptr<SnowField> field_;
  std::shared_ptr<SnowBackground> background_;
  std::shared_ptr<rt::Clip> flakes_;
  std::vector<std::shared_ptr<SnowLayerClip>> layers_;
};

}  // namespace velmora::effects
