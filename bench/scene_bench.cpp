// Whole frames of the game's screens, drawn by the software renderer at
// 800 x 480: the title (snow over the shipped pictures), the first room, a
// close-up with its dial lock, and the examine panel open over the room.
//
// BM_SceneFrame draws through the picture cache, BM_SceneFrame_Uncached the
// same frames with the cache switched off; both include the game's frame
// tick, after ten seconds on the screen. `made` is pictures rasterised per
// frame, `pictures` and `picture_MiB` what the cache holds. `budget` is the share of the 33.3 ms a frame has at 30 fps.
// BM_IdleFrame is what the window app spends on a frame in which nothing
// changed: the tick and the check that finds the stage as last shown;
// `redrawn` is the share of frames that did need drawing.
// BM_TitleFrame is the title with its snow falling between two cross-fades
// of its background pictures (150 frames from 12.5 s on the screen);
// BM_SceneFrame/title runs on through whatever fades come.
// BM_StillRoom is thirty seconds on the first room frame by frame, drawn
// only where it changed (region) or whole whenever it changed (whole).
// BM_FrameCopy is the least a software renderer does for a frame: one
// 800 x 480 picture of 32-bit pixels copied with memcpy; the frames are
// read as multiples of it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/software_canvas.h"
#include "runner.h"
#include "runtime/frame_list.h"
#include "runtime/picture_cache.h"

namespace {

using namespace velmora;

constexpr int kW = 800, kH = 480;

const char* const kToRoom =
    "wait 14100\n"
    "tap play_btn\n"
    "tap next_btns\n"
    "call inventrys\n";

std::string script(const std::string& screen) {
  if (screen == "title") return "wait 14100\nwait 1000\n";
  std::string s = kToRoom;
  if (screen == "room") return s + "wait 1000\n";
  if (screen == "closeup") {
    return s +
           "set MyVar.box_taken true\n"
           "tap Right_btn\nwait 20\ntap Left_btn\nwait 20\n"
           "tap dor1.dor.m3\nwait 10\ntap dor1.dor.m3.box.cc\nwait 1000\n";
  }
  // panel
  return s +
         "call subtakeInv 39\nwait 1250\ncall subtakeInv 43\nwait 1250\ncall subtakeInv 37\nwait 1600\n"
         "tap pannals.content.md37\nwait 1000\n";
}

// The game brought to a screen by a playtest script.
struct Screen {
  std::ostringstream log;
  playtest::Runner runner{log, ""};
  explicit Screen(const std::string& name) {
    std::vector<std::string> errors;
    auto commands = playtest::parseScript(name, script(name), errors);
    if (!errors.empty() || !runner.run(commands) || runner.failed() > 0) throw std::runtime_error(log.str());
  }
  rt::Stage& stage() { return runner.world().runtime.stage; }
  void tick() { runner.world().runtime.clock.advanceFrames(1); }
};

void flush(rt::SoftwareCanvas& canvas) {
  rt::PixelData one(1, 1);
  canvas.readInto(one);  // the software renderer queues work until it is read
}

void sceneFrame(benchmark::State& state, const std::string& name, bool cached, int warmFrames = 300) {
  Screen screen(name);
  rt::SoftwareCanvas canvas(kW, kH);
  rt::SdlRasterizer raster;
  rt::PictureCache cache(raster);
  cache.setEnabled(cached);
  // Ten seconds on the screen first, as a player looks at it: the cache
  // learns which parts keep changing.
  for (int i = 0; i < warmFrames; ++i) {
    screen.tick();
    cache.renderStage(screen.stage(), canvas.renderer());
  }
  long made = 0;
  for (auto _ : state) {
    screen.tick();
    cache.renderStage(screen.stage(), canvas.renderer());
    flush(canvas);
    made += cache.stats().made;
  }
  state.counters["made"] = static_cast<double>(made) / static_cast<double>(state.iterations());
  state.counters["budget"] = benchmark::Counter(1 / 30.0, benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
  state.counters["pictures"] = static_cast<double>(cache.stats().pictures);
  state.counters["picture_MiB"] = static_cast<double>(cache.stats().bytes) / (1 << 20);
}

void idleFrame(benchmark::State& state, const std::string& name) {
  Screen screen(name);
  rt::SoftwareCanvas canvas(kW, kH);
  rt::SdlRasterizer raster;
  rt::PictureCache cache(raster);
  screen.tick();
  cache.renderStage(screen.stage(), canvas.renderer());
  std::uint64_t shown = cache.stageKey(screen.stage());
  long redrawn = 0;
  for (auto _ : state) {
    screen.tick();
    std::uint64_t now = cache.stageKey(screen.stage());
    if (now != shown) {
      cache.renderStage(screen.stage(), canvas.renderer());
      shown = now;
      ++redrawn;
    }
  }
  state.counters["redrawn"] = static_cast<double>(redrawn) / static_cast<double>(state.iterations());
  state.counters["budget"] = benchmark::Counter(1 / 30.0, benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

// A still room second by second as the window app draws it: each frame
// ticked, and drawn (through the frame list) only when the stage changed;
// `region` draws only where the frame differs from the last, `whole` the
// whole frame each time. `drawn` is the share of frames drawn.
void roomSeconds(benchmark::State& state, bool regions) {
  Screen screen("room");
  rt::SoftwareCanvas canvas(kW, kH);
  rt::SdlRasterizer raster;
  rt::PictureCache cache(raster);
  rt::FrameList list;
  std::uint64_t shown = 0;
  long drawn = 0;
  auto frame = [&] {
    screen.tick();
    const std::uint64_t key = cache.stageKey(screen.stage());
    if (key == shown) return false;
    shown = key;
    cache.renderStage(screen.stage(), list);
    if (!regions) list.forget();
    const bool any = !list.replay(canvas.renderer()).empty();
    flush(canvas);
    return any;
  };
  for (int i = 0; i < 600; ++i) frame();  // twenty seconds on the screen first
  for (auto _ : state) drawn += frame();
  state.counters["drawn"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
  state.counters["budget"] = benchmark::Counter(1 / 30.0, benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void frameCopy(benchmark::State& state) {
  std::vector<std::uint8_t> from(std::size_t{kW} * kH * 4, 7), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

const char* const kScreens[] = {"title", "room", "closeup", "panel"};

[[maybe_unused]] const bool registered = [] {
  benchmark::RegisterBenchmark("BM_FrameCopy", frameCopy)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_TitleFrame", [](benchmark::State& st) { sceneFrame(st, "title", true, 375); })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(150);
  for (const char* s : kScreens) {
    std::string name = s;
    benchmark::RegisterBenchmark(("BM_SceneFrame/" + name).c_str(),
                                 [name](benchmark::State& st) { sceneFrame(st, name, true); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_SceneFrame_Uncached/" + name).c_str(),
                                 [name](benchmark::State& st) { sceneFrame(st, name, false); })
        ->Unit(benchmark::kMillisecond);
  }
  for (const char* s : kScreens) {
    std::string name = s;
    benchmark::RegisterBenchmark(("BM_IdleFrame/" + name).c_str(), [name](benchmark::State& st) { idleFrame(st, name); })
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("BM_StillRoom/region", [](benchmark::State& st) { roomSeconds(st, true); })
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(900);
  benchmark::RegisterBenchmark("BM_StillRoom/whole", [](benchmark::State& st) { roomSeconds(st, false); })
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(900);
  return true;
}();

}  // namespace
