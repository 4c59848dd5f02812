#include "shell/mute_button.h"

#include "shell/ads.h"
#include "art/art.h"

namespace velmora {

using rt::Color;
using rt::Rect;

void toggleMute(Ads& ads) {
  SoundBoard& board = ads.game().sound;
  if (!board.available()) return;  // nothing to play on: it stays muted
  board.setMuted(!board.muted());
  if (board.muted()) return;
  board.play(Sfx::Tap);
  const int frame = ads.currentFrame();
  if (frame >= Ads::kFirstScene && frame <= Ads::kLastScene) board.enterScene(ads.currentLabel());
}

void MuteButton::setup() {
  addFrameScript(1, [this] {
    stop();
    on(rt::PointerType::Click).connect(rt::ListenerKey::named(this, "mute"), [this](const rt::PointerEvent&) {
      if (Ads* ads = adsOf(*this)) toggleMute(*ads);
    });
    // With no audio device there is nothing to switch: no hand over it.
    handCursor = true;
    if (SoundBoard* board = soundOf(*this)) {
      handCursor = board->available();
      board->changed.connectWhile(weak_from_this(), rt::ListenerKey::named(this, "mute"), [this] { redraw(); });
    }
    redraw();  // the look depends on the board, reachable only now
  });
}

void MuteButton::drawFrame(int, rt::Drawing& d) {
  const SoundBoard* board = soundOf(*this);
  const bool muted = board && board->muted();
  // With no audio device the button says so instead of "Sound off".
  const bool noDevice = board && !board->available();
  d.circle({0, 0}, 26, Color::rgb(0x000000, 0.5), rt::Stroke{noDevice ? art::kInactive : art::kSnow, 2.5});
  const Color speaker = noDevice ? Color::rgb(0xaab2c0) : art::kSnow;
  // The speaker: a box and its cone.
  d.polygon({{-14, -6}, {-7, -6}, {2, -14}, {2, 14}, {-7, 6}, {-14, 6}}, speaker);
  if (muted) {
    const Color red = Color::rgb(0xff6b6b);
    d.line({{7, -7}, {18, 7}}, rt::Stroke{red, 3.5});
    d.line({{7, 7}, {18, -7}}, rt::Stroke{red, 3.5});
  } else {
    d.line({{8, -6}, {11, 0}, {8, 6}}, rt::Stroke{art::kSnow, 2.5});
    d.line({{13, -11}, {18, 0}, {13, 11}}, rt::Stroke{art::kSnow, 2.5});
  }
  const char* label = noDevice ? "No sound\ndevice" : muted ? "Sound off" : "Sound on";
  const double h = noDevice ? 38 : 20;
  d.roundRect(Rect::of(-52, 30, 104, h + 2), 8, Color::rgb(0x0b1020, 0.7));
  d.text(label, Rect::of(-60, 31, 120, h), 16, art::kSnow, rt::TextAlign::Center, true);
}

}  // namespace velmora
