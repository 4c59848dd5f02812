/*
 * Switches the sound and draws the button that shows its state. The button keeps no muted flag:
 * toggleMute changes the SoundBoard, and the board's changed signal makes the buttons redraw from
 * it. The pause overlay's button and the `M` key therefore stay in step without knowing of each
 * other.
 */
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
  // Played only after unmuting, as an audible answer to the tap.
  board.play(Sfx::Tap);
  const int frame = ads.currentFrame();
  // Outside the scene frames, as on the title, there is no scene ambience to start again.
  if (frame >= Ads::kFirstScene && frame <= Ads::kLastScene) board.enterScene(ads.currentLabel());
}

void MuteButton::setup() {
  addFrameScript(1, [this] {
    stop();
    handCursor = true;
    on(rt::PointerType::Click).connect(rt::ListenerKey::named(this, "mute"), [this](const rt::PointerEvent&) {
      if (Ads* ads = adsOf(*this)) toggleMute(*ads);
    });
    if (SoundBoard* board = soundOf(*this)) {
      board->changed.connectWhile(weak_from_this(), rt::ListenerKey::named(this, "mute"), [this] { redraw(); });
    }
    redraw();  // the look depends on the board, reachable only now
  });
}

void MuteButton::drawFrame(int, rt::Drawing& d) {
  const SoundBoard* board = soundOf(*this);
  // Without a board the button draws its "Sound on" look.
  const bool muted = board && board->muted();
  d.circle({0, 0}, 26, Color::rgb(0x000000, 0.5), rt::Stroke{art::kSnow, 2.5});
  // The speaker: a box and its cone.
  d.polygon({{-14, -6}, {-7, -6}, {2, -14}, {2, 14}, {-7, 6}, {-14, 6}}, art::kSnow);
  if (muted) {
    const Color red = Color::rgb(0xff6b6b);
    d.line({{7, -7}, {18, 7}}, rt::Stroke{red, 3.5});
    d.line({{7, 7}, {18, -7}}, rt::Stroke{red, 3.5});
  } else {
    d.line({{8, -6}, {11, 0}, {8, 6}}, rt::Stroke{art::kSnow, 2.5});
    d.line({{13, -11}, {18, 0}, {13, 11}}, rt::Stroke{art::kSnow, 2.5});
  }
  d.text(muted ? "Sound off" : "Sound on", Rect::of(-60, 30, 120, 22), 16, art::kSnow, rt::TextAlign::Center, true);
}

}  // namespace velmora
