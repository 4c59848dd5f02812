// The snow layer's per-frame cost.
//
// Update: one frame's move of N flakes (N = 1,024, the default, 100,000 and
// 1,000,000) in the flat per-layer arrays, against a plain version on the
// same inputs that keeps one display clip per flake (positions in the clips,
// speeds in per-layer lists) and moves each clip through the clip tree.
// Both do the same work per flake: near layers every frame, far layers every
// other frame by two steps, the same wrap and scale. `per_flake` is seconds
// per flake of the field per frame (so "1.2n" reads 1.2 ns).
//
// Frame: the update plus what the layers pay to be drawn. Batched, each
// layer's one sprites command reads the moved arrays as they stand; the
// older way, kept here for comparison, rewrote one bitmap command per flake
// of every moved layer.
//
// Drawn: a whole frame handed to a renderer: the update, then the walk of
// the display tree into a renderer that only counts, or into the SDL
// renderer on a 1 x 1 software canvas (SdlSubmit: what handing the flakes
// over costs, the pixels themselves left out), or on an 800 x 480 one
// (Software: the pixels too, as the software renderer draws a frame, with
// the game's own flake pictures).
//
// Render: the whole snow stage at the default setting, 800 x 480, through
// the software renderer, against the 33.3 ms budget of a 30 fps frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "effects/snow_effect.h"
#include "platform/software_canvas.h"
#include "runtime/fakes.h"
#include "runtime/render_tree.h"
#include "runtime/runtime.h"
#include "runtime/text_field.h"

namespace {

using namespace velmora;
using effects::kSnowLayers;
using effects::kSnowNearLayers;
using effects::kSnowWrapMargin;

constexpr double kWind = 0.3, kGravity = 0.4, kW = 800, kH = 480;

void perFlake(benchmark::State& state, double flakes) {
  state.counters["per_flake"] =
      benchmark::Counter(flakes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::shared_ptr<effects::SnowField> makeField(int total) {
  auto field = std::make_shared<effects::SnowField>();
  std::mt19937_64 rng(7);
  field->scatter(total / kSnowLayers, kW, kH, rng);
  return field;
}

// ---- the plain version: one clip per flake ----

struct ClipSnow {
  std::shared_ptr<rt::Clip> container = rt::Clip::create<rt::Clip>();
  std::vector<std::vector<double>> speeds;  // per layer, one per flake
  std::vector<double> sizes;

  // The same flakes as `field`, each a bitmap clip showing its layer's picture.
  ClipSnow(const effects::SnowField& field, const std::vector<effects::FlakePicture>& pictures) {
    for (int d = 0; d < kSnowLayers; ++d) {
      const effects::SnowLayer& l = field.layer(d);
      rt::Clip* layer = container->addChild(rt::Clip::create<rt::Clip>());
      std::vector<double> v(l.count());
      for (std::size_t i = 0; i < l.count(); ++i) {
        rt::Clip* flake = layer->addChild(rt::Clip::create<rt::BitmapClip>(pictures[static_cast<std::size_t>(d)]));
        flake->x = l.x[i];
        flake->y = l.y[i];
        flake->mouseEnabled = false;
        v[i] = l.v[i];
      }
      speeds.push_back(std::move(v));
      sizes.push_back(l.size);
    }
  }

  // One frame, the same rule as the flat move.
  void step(bool farLayers) {
    const auto& layers = container->children();
    for (int d = 0; d < kSnowLayers; ++d) {
      const bool far = d >= kSnowNearLayers;
      if (far && !farLayers) continue;
      const double k = far ? 2 : 1, dx = sizes[d] * kWind, dy = sizes[d] * kGravity;
      const std::vector<double>& v = speeds[static_cast<std::size_t>(d)];
      const auto& flakes = layers[static_cast<std::size_t>(d)]->children();
      for (std::size_t i = 0; i < flakes.size(); ++i) {
        rt::Clip& f = *flakes[i];
        double nx = f.x + k * (v[i] + dx), ny = f.y + k * dy;
        if (ny > kH) ny = -kSnowWrapMargin;
        if (nx > kW) nx = -kSnowWrapMargin;
        else if (nx < -kSnowWrapMargin) nx = kW;
        f.x = nx;
        f.y = ny;
      }
    }
  }
};

std::vector<effects::FlakePicture> tinyPictures() {
  return std::vector<effects::FlakePicture>(kSnowLayers, std::make_shared<rt::PixelData>(4, 4));
}

// A million clips take a few seconds to make: made once per size.
ClipSnow& clipSnow(int total) {
  static std::map<int, std::unique_ptr<ClipSnow>> made;
  auto& slot = made[total];
  if (!slot) slot = std::make_unique<ClipSnow>(*makeField(total), tinyPictures());
  return *slot;
}

void BM_SnowUpdate_Flat(benchmark::State& state) {
  const int total = static_cast<int>(state.range(0));
  auto field = makeField(total);
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    field->step({.wind = kWind, .gravity = kGravity, .width = kW, .height = kH, .farLayers = odd});
    benchmark::ClobberMemory();
  }
  perFlake(state, total);
}

void BM_SnowUpdate_Clips(benchmark::State& state) {
  const int total = static_cast<int>(state.range(0));
  ClipSnow& snow = clipSnow(total);
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    snow.step(odd);
    benchmark::ClobberMemory();
  }
  perFlake(state, total);
}

std::vector<std::shared_ptr<effects::SnowLayerClip>> layerClips(const std::shared_ptr<effects::SnowField>& field) {
  auto pictures = tinyPictures();
  std::vector<std::shared_ptr<effects::SnowLayerClip>> layers;
  for (int d = 0; d < kSnowLayers; ++d) {
    layers.push_back(rt::Clip::create<effects::SnowLayerClip>(field, d, std::vector{pictures[0]}));
  }
  return layers;
}

std::uint32_t stepField(effects::SnowField& field, bool odd) {
  return field.step({.wind = kWind, .gravity = kGravity, .width = kW, .height = kH, .farLayers = odd});
}

// One frame of the field (the far layers every other frame), with `touch`
// run on each layer clip that moved.
template <class Layers, class Touch>
void stepFrame(effects::SnowField& field, bool& odd, Layers& layers, Touch touch) {
  odd = !odd;
  const std::uint32_t moved = stepField(field, odd);
  for (int d = 0; d < kSnowLayers; ++d) {
    if (moved & (1u << d)) touch(*layers[static_cast<std::size_t>(d)]);
  }
}

// The flat update plus marking the moved layers' sprites moved.
void BM_SnowFrame_Batched(benchmark::State& state) {
  const int total = static_cast<int>(state.range(0));
  auto field = makeField(total);
  auto layers = layerClips(field);
  bool odd = false;
  for (auto _ : state) {
    stepFrame(*field, odd, layers, [](auto& layer) { layer.publish(); });
    benchmark::ClobberMemory();
  }
  perFlake(state, total);
}

// The layer art the older way: a bitmap command per flake, rewritten from
// the arrays on every frame its layer moved.
class OneBitmapEachLayer : public rt::Clip {
 public:
  OneBitmapEachLayer(std::shared_ptr<const effects::SnowField> field, int depth, effects::FlakePicture picture)
      : field_(std::move(field)), depth_(depth), picture_(std::move(picture)) {}

 protected:
  void drawFrame(int, rt::Drawing& d) override {
    const effects::SnowLayer& l = field_->layer(depth_);
    for (std::size_t i = 0; i < l.count(); ++i) {
      d.bitmap(picture_, rt::Rect::of(l.x[i], l.y[i], picture_->width(), picture_->height()), true);
    }
  }

 private:
  std::shared_ptr<const effects::SnowField> field_;
  int depth_;
  effects::FlakePicture picture_;
};

void BM_SnowFrame_OneBitmapEach(benchmark::State& state) {
  const int total = static_cast<int>(state.range(0));
  auto field = makeField(total);
  auto pictures = tinyPictures();
  std::vector<std::shared_ptr<OneBitmapEachLayer>> layers;
  for (int d = 0; d < kSnowLayers; ++d) layers.push_back(rt::Clip::create<OneBitmapEachLayer>(field, d, pictures[0]));
  bool odd = false;
  for (auto _ : state) {
    stepFrame(*field, odd, layers, [](auto& layer) { layer.redraw(); });
    benchmark::ClobberMemory();
  }
  perFlake(state, total);
}

// A renderer that only counts what it is handed: the cost of walking the
// display tree and feeding it, without any pixels.
class CountingRenderer : public rt::Renderer {
 public:
  void beginFrame(int, int, rt::Color) override {}
  void draw(const rt::DrawCommand&, const rt::Matrix& m, double alpha) override {
    sum += m.tx + alpha;
    ++commands;
  }
  void beginGroup(const rt::FilterList&) override {}
  void endGroup() override {}
  void endFrame() override {}
  double sum = 0;
  long commands = 0;
};

// Walk of the flat version: 32 layer clips holding one sprites command each.
void BM_SnowWalk_Flat(benchmark::State& state) {
  const int total = static_cast<int>(state.range(0));
  auto field = makeField(total);
  auto container = rt::Clip::create<rt::Clip>();
  for (auto& layer : layerClips(field)) container->addChild(layer);
  CountingRenderer r;
  for (auto _ : state) rt::renderClip(*container, r, rt::Matrix{});
  benchmark::DoNotOptimize(r.sum);
  perFlake(state, total);
}

// The game's own flakes: the default flake at each layer's size and blur.
std::vector<std::shared_ptr<effects::SnowLayerClip>> realLayerClips(const std::shared_ptr<effects::SnowField>& field) {
  rt::SdlRasterizer raster;
  auto flake = effects::makeDefaultFlake();
  std::vector<std::shared_ptr<effects::SnowLayerClip>> layers;
  for (int d = 0; d < kSnowLayers; ++d) {
    auto picture =
        effects::renderFlakePicture(raster, *flake, effects::snowLayerSize(d) / 6, effects::snowLayerBlur(d, 0.4));
    layers.push_back(rt::Clip::create<effects::SnowLayerClip>(field, d, std::vector{picture}));
  }
  return layers;
}

// A whole frame: the update, the moved layers marked, the tree walked into
// `r` between a frame's start and end.
void snowFrames(benchmark::State& state, rt::Renderer& r, bool realFlakes = false) {
  const int total = static_cast<int>(state.range(0));
  auto field = makeField(total);
  auto container = rt::Clip::create<rt::Clip>();
  auto layers = realFlakes ? realLayerClips(field) : layerClips(field);
  for (auto& layer : layers) container->addChild(layer);
  bool odd = false;
  for (auto _ : state) {
    stepFrame(*field, odd, layers, [](auto& layer) { layer.publish(); });
    r.beginFrame(static_cast<int>(kW), static_cast<int>(kH), rt::Color{0, 0, 0, 255});
    rt::renderClip(*container, r, rt::Matrix{});
    r.endFrame();
  }
  perFlake(state, total);
}

void BM_SnowFrameDrawn_Counted(benchmark::State& state) {
  CountingRenderer r;
  snowFrames(state, r);
  benchmark::DoNotOptimize(r.sum);
}

// Each of the two below runs both ways the SDL renderer can draw the
// flakes: `blit`, copied into the frame's pixels by our own blit, and
// `geometry`, handed to SDL as one textured-triangle call per run of flakes
// showing the same picture.
void BM_SnowFrameDrawn_SdlSubmit(benchmark::State& state, bool blit) {
  rt::SoftwareCanvas canvas(1, 1);
  canvas.sdlRenderer().setFrameBlits(blit);
  snowFrames(state, canvas.renderer());
}

// The same into an 800 x 480 software canvas, the flakes' pixels included
// (read back after each frame, since SDL may hold work until then).
void BM_SnowFrameDrawn_Software(benchmark::State& state, bool blit) {
  rt::SoftwareCanvas canvas(static_cast<int>(kW), static_cast<int>(kH));
  canvas.sdlRenderer().setFrameBlits(blit);
  rt::PixelData one(1, 1);
  class Flushed : public rt::Renderer {
   public:
    Flushed(rt::SoftwareCanvas& c, rt::PixelData& one) : c_(c), one_(one) {}
    void beginFrame(int w, int h, rt::Color bg) override { c_.renderer().beginFrame(w, h, bg); }
    void draw(const rt::DrawCommand& cmd, const rt::Matrix& m, double a) override { c_.renderer().draw(cmd, m, a); }
    void beginGroup(const rt::FilterList& f) override { c_.renderer().beginGroup(f); }
    void endGroup() override { c_.renderer().endGroup(); }
    void endFrame() override {
      c_.renderer().endFrame();
      c_.readInto(one_);
    }

   private:
    rt::SoftwareCanvas& c_;
    rt::PixelData& one_;
  } r(canvas, one);
  snowFrames(state, r, true);
}

// Walk of the plain version: one clip per flake, each with its own transform.
void BM_SnowWalk_Clips(benchmark::State& state) {
  const int total = static_cast<int>(state.range(0));
  ClipSnow& snow = clipSnow(total);
  CountingRenderer r;
  for (auto _ : state) rt::renderClip(*snow.container, r, rt::Matrix{});
  benchmark::DoNotOptimize(r.sum);
  perFlake(state, total);
}

#define SNOW_SIZES Arg(1024)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_SnowUpdate_Flat)->SNOW_SIZES;
BENCHMARK(BM_SnowUpdate_Clips)->SNOW_SIZES;
BENCHMARK(BM_SnowFrame_Batched)->SNOW_SIZES;
BENCHMARK(BM_SnowFrame_OneBitmapEach)->SNOW_SIZES;
BENCHMARK(BM_SnowWalk_Flat)->SNOW_SIZES;
BENCHMARK(BM_SnowWalk_Clips)->SNOW_SIZES;
BENCHMARK(BM_SnowFrameDrawn_Counted)->SNOW_SIZES;
BENCHMARK_CAPTURE(BM_SnowFrameDrawn_SdlSubmit, blit, true)->SNOW_SIZES;
BENCHMARK_CAPTURE(BM_SnowFrameDrawn_SdlSubmit, geometry, false)->SNOW_SIZES;
BENCHMARK_CAPTURE(BM_SnowFrameDrawn_Software, blit, true)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SnowFrameDrawn_Software, geometry, false)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// ---- the stage at the default setting, drawn by the software renderer ----

// A winter-ish picture for the background: a vertical gradient.
rt::PixelDataPtr backdrop(int w, int h) {
  auto p = std::make_shared<rt::PixelData>(w, h);
  for (int y = 0; y < h; ++y) {
    auto t = static_cast<std::uint8_t>(255 * y / h);
    for (int x = 0; x < w; ++x) p->set(x, y, rt::Color{static_cast<std::uint8_t>(20 + t / 3), 40, 90, 255});
  }
  return p;
}

struct SnowStage {
  rt::TaskQueue tasks;
  rt::MemoryLog log;
  rt::Runtime runtime{log, &tasks};
  rt::FakeImageLoader images{tasks};
  rt::SdlRasterizer raster;
  rt::SoftwareCanvas canvas{800, 480};
  std::shared_ptr<effects::SnowEffect> snow;

  // background: 0 none, 1 a picture cross-fading over the snapshot of the one before.
  explicit SnowStage(int background) {
    auto root = rt::Clip::create<rt::Clip>();
    snow = rt::Clip::create<effects::SnowEffect>(runtime.stage, raster, images, effects::SnowOptions{.seed = 7});
    snow->componentInspectorSetting(false);
    root->addChild(snow);
    runtime.stage.setRoot(root);
    if (background) {
      images.add("bg.png", backdrop(1200, 720));
      snow->transitionDuration = 1000;  // keeps both pictures showing
      snow->load({{.url = "bg.png", .duration = 3.5}});
      runtime.clock.advanceFrames(108);  // the second load has arrived and fades in
    }
  }
  void render() { rt::renderStage(runtime.stage, canvas.renderer()); }
};

// Share of the 33.3 ms frame budget (30 fps) that one iteration took, in percent.
class Budget {
 public:
  explicit Budget(benchmark::State& state) : state_(state), start_(std::chrono::steady_clock::now()) {}
  ~Budget() {
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start_;
    double perFrame = spent.count() / static_cast<double>(std::max<benchmark::IterationCount>(state_.iterations(), 1));
    state_.counters["budget_pct"] = perFrame * 30 * 100;
  }

 private:
  benchmark::State& state_;
  std::chrono::steady_clock::time_point start_;
};

// One whole frame: the tick (update, sprites marked moved) and the picture.
void BM_SnowStageFrame(benchmark::State& state) {
  SnowStage s(static_cast<int>(state.range(0)));
  {
    Budget b(state);
    for (auto _ : state) {
      s.runtime.clock.advanceFrames(1);
      s.render();
    }
  }
  perFlake(state, 1024);
}
BENCHMARK(BM_SnowStageFrame)->ArgName("background")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same 1,024 flakes drawn as one clip per flake, for the render walk's share.
void BM_SnowStageRender_Clips(benchmark::State& state) {
  SnowStage s(0);
  std::vector<effects::FlakePicture> pictures;
  for (int d = 0; d < kSnowLayers; ++d) pictures.push_back(s.snow->layer(d)->pictures()[0]);
  ClipSnow clips(s.snow->field(), pictures);
  s.snow->flakeContainer()->visible = false;
  s.snow->addChild(clips.container);
  bool odd = false;
  {
    Budget b(state);
    for (auto _ : state) {
      odd = !odd;
      clips.step(odd);
      s.render();
    }
  }
  perFlake(state, 1024);
}
BENCHMARK(BM_SnowStageRender_Clips)->Unit(benchmark::kMillisecond);

}  // namespace
