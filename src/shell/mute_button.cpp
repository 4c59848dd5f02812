#include "shell/mute_button.h"

#include "shell/ads.h"
#include "art/art.h"
#include "runtime/words.h"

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

namespace {
rt::Timeline muteTimeline() {
  rt::Timeline t;
  t.place("label", [] {
    return rt::Clip::create<rt::TextField>(Rect::of(-75, 31, 150, 20), rt::TextStyle{.size = 16, .color = art::kSnow,
                                                                                       .align = rt::TextAlign::Center,
                                                                                       .bold = true});
  }, 1, 1);
  return t;
}
}  // namespace

MuteButton::MuteButton() : Clip(muteTimeline()) {}

void MuteButton::showState() {
  const SoundBoard* board = soundOf(*this);
  const bool muted = board && board->muted();
  // With no audio device the button says so instead of "Sound off".
  const bool noDevice = board && !board->available();
  if (auto* label = childAs<rt::TextField>("label")) {
    label->setKey(noDevice ? rt::textKey("sound.none") : muted ? rt::textKey("sound.off") : rt::textKey("sound.on"));
    rt::TextStyle style = label->style();
    style.size = noDevice ? 14 : 16;
    label->setStyle(style);
  }
  redraw();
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
      board->changed.connectWhile(weak_from_this(), rt::ListenerKey::named(this, "mute"), [this] { showState(); });
    }
    showState();  // the look depends on the board, reachable only now
  });
}

void MuteButton::drawFrame(int, rt::Drawing& d) {
  const SoundBoard* board = soundOf(*this);
  const bool muted = board && board->muted();
  // With no audio device the button says so instead of "Sound off".
  const bool noDevice = board && !board->available();
  d.circle({0, 0}, 26, Color::rgb(0x000000, 0.5), rt::Stroke{noDevice ? Color::rgb(0x8a8f98) : art::kSnow, 2.5});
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
  // A dark tag under the words.
  const double w = noDevice ? 136 : 104;
  d.roundRect(Rect::of(-w / 2, 30, w, 22), 8, Color::rgb(0x0b1020, 0.7));
}

}  // namespace velmora
