// Rendering cost on the CPU: a frame of mixed primitives into an 800x480
// software canvas, a glowing group, and the filters alone on a full frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/software_canvas.h"
#include "runtime/pixel_filters.h"

// GCC 12 at -O3 reports the commands moved into the list as maybe
// uninitialised (the variant's move visits every alternative); they are not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

using namespace velmora::rt;

constexpr int kW = 800, kH = 480;

struct Scene {
  std::vector<std::pair<DrawCommand, Matrix>> items;
  std::shared_ptr<PixelData> texture = std::make_shared<PixelData>(16, 8, Color{200, 100, 220, 255});
  std::shared_ptr<PixelData> bitmap = std::make_shared<PixelData>(64, 64, Color{40, 160, 90, 255});

  // 200 primitives in the proportions a busy room has: mostly rects and
  // shapes, some lines, text and bitmaps, a few of them rotated.
  Scene() {
    for (int i = 0; i < 200; ++i) {
      double x = (i * 37) % 760, y = (i * 53) % 440;
      Color c = Color::rgb(0x102030u * (i % 7 + 1), i % 5 == 0 ? 0.6 : 1.0);
      Matrix m = i % 10 == 0 ? Matrix::translate(x + 20, y + 20) * Matrix::rotate(i * 7.0) : Matrix::translate(x, y);
      switch (i % 8) {
        case 0: items.push_back({RectCmd{Rect::of(0, 0, 60, 30), 0, c, Stroke{Color::rgb(0), 2, {}}}, m}); break;
        case 1: items.push_back({RectCmd{Rect::of(0, 0, 50, 40), 8, c, {}}, m}); break;
        case 2: items.push_back({EllipseCmd{{20, 20}, 20, 14, c, Stroke{Color::rgb(0), 1, {}}}, m}); break;
        case 3:
          items.push_back({PolygonCmd{{{0, 0}, {40, 5}, {30, 20}, {45, 40}, {5, 35}}, c, {}}, m});
          break;
        case 4:
          items.push_back({LineCmd{{{0, 0}, {30, 10}, {50, 40}}, Stroke{c, 4, {}}}, m});
          break;
        case 5: items.push_back({LineCmd{{{0, 0}, {80, 20}}, Stroke{c, 6, texture}}, m}); break;
        case 6:
          items.push_back({TextCmd{"Item " + std::to_string(i % 12), Rect::of(0, 0, 120, 24), 16, c}, m});
          break;
        case 7: items.push_back({BitmapCmd{bitmap, Rect::of(0, 0, 48, 48), true}, m}); break;
      }
    }
  }
};

void flush(SoftwareCanvas& canvas) {
  PixelData one(1, 1);
  canvas.readInto(one);  // the software renderer queues work until it is read
}

void BM_MixedFrame(benchmark::State& state) {
  SoftwareCanvas canvas(kW, kH);
  Scene scene;
  Renderer& r = canvas.renderer();
  for (auto _ : state) {
    r.beginFrame(kW, kH, Color::rgb(0xF0EEE8));
    for (const auto& [cmd, m] : scene.items) r.draw(cmd, m, 1);
    r.endFrame();
    flush(canvas);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.items.size()));
}
BENCHMARK(BM_MixedFrame)->Unit(benchmark::kMillisecond);

void BM_GlowGroup200(benchmark::State& state) {
  SoftwareCanvas canvas(kW, kH);
  Renderer& r = canvas.renderer();
  FilterList glow = {GlowFilter{Color::rgb(0xFFCCFF), 1, 8, 8, 3, 2}};
  for (auto _ : state) {
    r.beginFrame(kW, kH, Color::rgb(0x202020));
    r.beginGroup(glow);
    r.draw(RectCmd{Rect::of(300, 140, 200, 200), 20, Color::rgb(0x446688), {}}, {}, 1);
    r.endGroup();
    r.endFrame();
    flush(canvas);
  }
}
BENCHMARK(BM_GlowGroup200)->Unit(benchmark::kMillisecond);

void BM_BoxBlurFullFrame(benchmark::State& state) {
  PixelData pic(kW, kH, Color{90, 120, 200, 255});
  for (auto _ : state) {
    boxBlur(pic, 8, 8, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(pic.data());
  }
}
BENCHMARK(BM_BoxBlurFullFrame)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_GlowFullFrame(benchmark::State& state) {
  PixelData pic(kW, kH);
  for (int y = 100; y < 380; ++y)
    for (int x = 200; x < 600; ++x) pic.set(x, y, Color{30, 30, 30, 255});
  for (auto _ : state) {
    PixelData work = pic;
    applyGlow(work, GlowFilter{Color::rgb(0xFFFF00), 1, 4, 4, 3, 2});
    benchmark::DoNotOptimize(work.data());
  }
}
BENCHMARK(BM_GlowFullFrame)->Unit(benchmark::kMillisecond);

}  // namespace
