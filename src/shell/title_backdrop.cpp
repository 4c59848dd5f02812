/*
 * Builds the snow behind the title and end screens and draws the title's name banner. Both snow
 * makers need the platform's rasteriser and image loader, and return an empty clip without them,
 * so the caller still gets a clip to place.
 */
#include "shell/title_backdrop.h"

#include "effects/snow_effect.h"
#include "shell/ads.h"
#include "art/art.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Rect;

rt::ClipPtr makeTitleSnow(GameContext& game) {
  const rt::Services& p = game.platform;
  if (!p.raster || !p.images) {
    if (p.log) p.log->write("title: no rasteriser or image loader on this device; the title shows no snow");
    return rt::Clip::create<rt::Clip>();
  }
  auto snow = rt::Clip::create<effects::SnowEffect>(game.runtime.stage, *p.raster, *p.images,
                                                    effects::SnowOptions{.seed = game.snowSeed});
  snow->numOfFlakes = 700;
  snow->componentInspectorSetting(true);
  snow->componentInspectorSetting(false);
  const std::string dir = game.dataDir + "/backgrounds/";
  // A picture that names no `wind` or `gravity` takes the default of that field; the second one,
  // for example, sets only its wind.
  snow->load({
      {.url = dir + "winter_night.png", .duration = 9, .wind = 0.4, .gravity = 1},
      {.url = dir + "winter_dusk.png", .duration = 9, .wind = -0.3},
      {.url = dir + "frozen_lake.png", .duration = 9, .wind = 0.1, .gravity = 1.4},
  });
  return snow;
}

// Unlike the title's snow, this one loads no pictures, uses 320 flakes instead of 700, and falls
// back to the empty clip without a log line.
rt::ClipPtr makeEndSnow(GameContext& game) {
  const rt::Services& p = game.platform;
  if (!p.raster || !p.images) return rt::Clip::create<rt::Clip>();
  auto snow = rt::Clip::create<effects::SnowEffect>(game.runtime.stage, *p.raster, *p.images,
                                                    effects::SnowOptions{.seed = game.snowSeed});
  snow->numOfFlakes = 320;
  snow->componentInspectorSetting(true);
  snow->componentInspectorSetting(false);
  return snow;
}

// The band is drawn first because later shapes paint over earlier ones.
void TitleBanner::drawFrame(int, rt::Drawing& d) {
  // A soft dark band keeps the name readable over every picture.
  d.roundRect(Rect::of(170, 52, 460, 140), 30, Color::rgb(0x0b1020, 0.72));
  d.text("velmora", Rect::of(0, 62, 800, 92), 78, Color::rgb(0xf4ecd8), rt::TextAlign::Center, true);
  d.text(rt::tr("title.tagline"), Rect::of(0, 152, 800, 30), 22, Color::rgb(0xd7dae0), rt::TextAlign::Center);
}

}  // namespace velmora
