#pragma once
// A runtime with the fakes the snow layer needs: an image loader answering
// through the task queue the clock drains before each frame, and the real
// software rasteriser for the flake pictures and snapshots.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "effects/snow_effect.h"
#include "platform/software_canvas.h"
#include "runtime/fakes.h"
#include "runtime/runtime.h"

namespace velmora::effects::test {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline const rt::Color kRed{255, 0, 0, 255};
inline const rt::Color kBlue{0, 0, 255, 255};

inline rt::PixelDataPtr solid(rt::Color c, int w = 40, int h = 24) { return std::make_shared<rt::PixelData>(w, h, c); }

class SnowTest : public ::testing::Test {
 protected:
  rt::TaskQueue tasks;
  rt::MemoryLog log;
  rt::Runtime runtime{log, &tasks};
  rt::FakeImageLoader images{tasks};
  rt::SdlRasterizer raster;
  std::shared_ptr<SnowEffect> snow;

  SnowEffect& make(int flakes = 1000) {
    snow = rt::Clip::create<SnowEffect>(runtime.stage, raster, images, SnowOptions{.seed = 7});
    snow->numOfFlakes = flakes;
    return *snow;
  }
  SnowEffect& built(int flakes = 1000) {
    make(flakes).componentInspectorSetting(true);
    snow->componentInspectorSetting(false);
    return *snow;
  }
  void frames(int n) { runtime.clock.advanceFrames(n); }
  std::vector<SnowLayer> positions() const {
    std::vector<SnowLayer> out;
    for (int d = 0; d < kSnowLayers; ++d) out.push_back(snow->field().layer(d));
    return out;
  }
};

}  // namespace velmora::effects::test
