// The wall box of `m1`: four discs on its door, each to be turned upright.
#include <cmath>
#include <string>

#include "rooms/content.h"
#include "services/game_context.h"
#include "rooms/f3/f3_contents.h"
#include "rooms/item_art.h"
#include "rooms/room_art.h"
#include "runtime/runtime.h"
#include "art/art.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

namespace {

const rt::ListenerKey kTurnKey = rt::ListenerKey::named(nullptr, "rooms.discTurn");

// The door with the discs, seen close (frame 2 on).
const Rect kDoor = Rect::of(76, 104, 560, 250);
constexpr double kDiscY = 204, kButtonY = 304, kButtonR = 26;
double discX(int k) { return 146 + (k - 1) * 140.0; }

// The door seen from a step away (frame 1).
const Rect kSmallBox = Rect::of(206, 130, 300, 210);
constexpr double kSmallScale = 0.36;

const Color kWood = Color::rgb(0x8b5a2b), kWoodDark = Color::rgb(0x4a2e14);
const Color kUpright = Color::rgb(0x51cf66);

Color discColor(int k) {
  static const Color colors[4] = {Color::rgb(0x1098ad), Color::rgb(0x7048e8), Color::rgb(0xe8590c),
                                  Color::rgb(0xc2255c)};
  return colors[(k - 1 + 4) % 4];
}

// `p` turned `deg` degrees clockwise round `c`.
Point rotated(Point c, Point p, double deg) {
  const double r = deg * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
  const double dx = p.x - c.x, dy = p.y - c.y;
  return {c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs};
}

}  // namespace

void drawF3Disc(rt::Drawing& d, int k, Point c, double deg, bool up, double s) {
  const double r = F3Disc::kRadius * s;
  const Color face = discColor(k), dark = rooms::mix(face, Color::rgb(0), 0.5);
  d.circle(c, r, face, rt::Stroke{dark, 3 * s});
  d.circle(c, r * 0.72, rooms::mix(face, Color::rgb(0xffffff), 0.18), rt::Stroke{dark, 1.5 * s});
  for (int i = 0; i < 18; ++i) {
    const double a = deg + i * 20;
    d.line({rotated(c, {c.x, c.y - r + 2 * s}, a), rotated(c, {c.x, c.y - r + 9 * s}, a)},
           rt::Stroke{Color::rgb(0xffffff, 0.55), 2 * s});
  }
  const Color arrow = up ? kUpright : art::kPaper;
  // The arrow: a shaft from below the centre to a broad head at the rim.
  std::vector<Point> shape = {{c.x - 7 * s, c.y + r * 0.45}, {c.x + 7 * s, c.y + r * 0.45},
                              {c.x + 7 * s, c.y - r * 0.35}, {c.x + 20 * s, c.y - r * 0.35},
                              {c.x, c.y - r * 0.86},         {c.x - 20 * s, c.y - r * 0.35},
                              {c.x - 7 * s, c.y - r * 0.35}};
  for (Point& p : shape) p = rotated(c, p, deg);
  d.polygon(shape, arrow, rt::Stroke{Color::rgb(0x212529), 2 * s});
  d.circle(c, 8 * s, dark, rt::Stroke{Color::rgb(0x212529), 1.5 * s});
}

namespace {

// The socket a disc sits in: a dark ring with a gold mark at its top that
// the disc's arrow must meet.
void drawSocket(rt::Drawing& d, Point c, double s = 1) {
  const double r = (F3Disc::kRadius + 8) * s;
  d.circle(c, r, Color::rgb(0x2b1a0c), rt::Stroke{Color::rgb(0x1e130a), 2 * s});
  d.polygon({{c.x - 10 * s, c.y - r - 12 * s}, {c.x + 10 * s, c.y - r - 12 * s}, {c.x, c.y - r + 4 * s}}, art::kGold,
            rt::Stroke{kWoodDark, 1.5 * s});
}

// A round turn button with a clockwise arrow, centred on `c`.
void drawTurnButton(rt::Drawing& d, Point c) {
  d.circle(c, kButtonR, Color::rgb(0xf1ead8), rt::Stroke{kWoodDark, 3});
  std::vector<Point> arc;
  for (int i = 0; i <= 12; ++i) {
    const double a = (-150 + i * 20) * M_PI / 180.0;  // from lower left over the top to lower right
    arc.push_back({c.x + 14 * std::sin(a), c.y - 14 * std::cos(a)});
  }
  d.line(arc, rt::Stroke{kWoodDark, 4});
  const Point tip = arc.back();
  d.polygon({{tip.x - 8, tip.y - 4}, {tip.x + 7, tip.y - 7}, {tip.x + 3, tip.y + 9}}, kWoodDark);
}

void drawDoorPanel(rt::Drawing& d, Rect r) {
  rooms::drawShadow(d, r);
  rooms::drawWood(d, r, kWood);
  d.roundRect(r.inflated(-12), 6, std::nullopt, rt::Stroke{kWoodDark, 2});
}

// `r1` .. `r4`: the press area of one disc, over the disc and its button.
class DiscButton : public rt::Clip {
 public:
  DiscButton() = default;
  VELMORA_CLIP_CLASS(DiscButton)

 protected:
  void drawFrame(int, rt::Drawing& d) override {
    d.rect(Rect::of(-62, kDiscY - kButtonY - 62, 124, 62 + kButtonY - kDiscY + kButtonR + 2), Color::rgb(0xffffff, 0.0));
    drawTurnButton(d, {0, 0});
  }
};

rt::Timeline puzzleTimeline() {
  rt::Timeline t;
  t.frames = F3DiscPuzzle::kRest;
  t.label(F3DiscPuzzle::kRest, rooms::kRestLabel);
  ZoomView::placeControls(t, kSmallBox.inflated(10));
  for (int k = 1; k <= 4; ++k) {
    const std::string n = std::to_string(k);
    t.place<F3Disc>("a" + n, 2, 2, {.x = discX(k), .y = kDiscY});
    t.place<DiscButton>("r" + n, 2, 2, {.x = discX(k), .y = kButtonY});
  }
  t.place("hammer", itemClip(15, 96), F3DiscPuzzle::kRest, F3DiscPuzzle::kRest, {.x = 270, .y = 238});
  t.place("bowl", itemClip(35, 96), F3DiscPuzzle::kRest, F3DiscPuzzle::kRest, {.x = 440, .y = 244});
  return t;
}

}  // namespace

// ---- F3Disc ----

// The clip's own rotation turns the drawing, so it is drawn upright here.
void F3Disc::drawFrame(int, rt::Drawing& d) { drawF3Disc(d, num, {0, 0}, 0, rotation() == 0); }

// ---- F3DiscPuzzle ----

F3DiscPuzzle::F3DiscPuzzle() : ZoomView(puzzleTimeline()) {}

rt::Clip* F3DiscPuzzle::disc(int k) const { return child(rt::numberedName("a", k)); }

void F3DiscPuzzle::setup() {
  addFrameScript(1, [this] {
    stop();
    if (rooms::restIfSolved(*this, MyVar::rot)) return;
    armTapArea();
  });
  addFrameScript(2, [this] {
    armBackButton();
    stop();
    // Every visit starts from the same angles: turning done before leaving
    // the zoom is lost.
    setDiscs();
    if (rooms::restIfSolved(*this, MyVar::rot)) return;
    armButtons(true);
  });
  rooms::addTimedSpan(*this, {.lock = 3, .sound = Sfx::Lid, .release = kRelease, .rest = kRest,
                              .onLock = [this] { rooms::showRoomBack(*this, true); },
                              .onRest = [this] {
                                rooms::armPickUp(child("hammer"), MyVar::hammer_taken, 15);
                                rooms::armPickUp(child("bowl"), MyVar::bowl_taken, 35);
                              }});
}

void F3DiscPuzzle::setDiscs() {
  for (int k = 1; k <= 4; ++k) {
    rt::Clip* a = disc(k);
    if (!a) continue;
    a->num = k;
    a->setRotation(kStart[k - 1]);
    a->redraw();
  }
}

void F3DiscPuzzle::armButtons(bool armed) {
  for (int k = 1; k <= 4; ++k) {
    rt::Clip* r = child(rt::numberedName("r", k));
    if (!r) continue;
    r->num = k;
    r->handCursor = armed;
    if (armed) {
      r->on(rt::PointerType::Click).connect(kTurnKey, [this, r](const rt::PointerEvent&) { turn(r->num); });
    } else {
      r->on(rt::PointerType::Click).disconnect(kTurnKey);
    }
  }
}

void F3DiscPuzzle::turn(int k) {
  rt::Clip* a = disc(k);
  rt::Runtime* run = runtime();
  if (!a || !run) return;
  // Deaf until the disc has turned, so a second press is not queued; the
  // rest of the game stays live.
  mouseEnabled = false;
  mouseChildren = false;
  const double target = std::round(a->rotation() + kTurn);
  playSound(*this, Sfx::DiscTurn);
  run->tweens.to(*a, kTurnSeconds, {.rotation = target, .onComplete = [this, k, target] { turned(k, target); }});
}

void F3DiscPuzzle::turned(int k, double target) {
  if (rt::Clip* a = disc(k)) {
    a->setRotation(target);
    a->redraw();
  }
  mouseEnabled = true;
  mouseChildren = true;
  if (!upright()) return;
  rooms::lockInput(*this);
  armButtons(false);
  MyVar::rot = true;
  rooms::after(*this, 300, [this] { gotoAndPlay(3); });
}

bool F3DiscPuzzle::upright() const {
  for (int k = 1; k <= 4; ++k) {
    const rt::Clip* a = disc(k);
    if (!a || a->rotation() != 0) return false;
  }
  return true;
}

void F3DiscPuzzle::drawFrame(int frame, rt::Drawing& d) {
  if (frame == 1) {
    // The wall box from a step away, its four discs as they stand.
    drawDoorPanel(d, kSmallBox);
    for (int k = 1; k <= 4; ++k) {
      const Point c{kSmallBox.x + 48 + (k - 1) * 68.0, kSmallBox.y + 86};
      drawSocket(d, c, kSmallScale * 1.1);
      drawF3Disc(d, k, c, kStart[k - 1], false, kSmallScale * 1.1);
    }
    d.text(rt::tr("f3.discs.label"), Rect::of(kSmallBox.x, kSmallBox.bottom() + 22, kSmallBox.w, 22), 16, art::kPaper,
           rt::TextAlign::Center);
    return;
  }
  if (frame == 2) {
    drawDoorPanel(d, kDoor);
    for (int k = 1; k <= 4; ++k) drawSocket(d, {discX(k), kDiscY});
    rooms::drawHintLine(d, rt::tr("f3.discs.hint"));
    return;
  }
  // Solved: the four arrows glow, then the door swings open on its left
  // hinge onto the hollow with the hammer and the bowl.
  const double t = frame >= kRest ? 1 : rooms::progress(frame, 3, kRelease);
  const double swing = std::clamp((t - 0.3) / 0.7, 0.0, 1.0);
  d.rect(kDoor.inflated(-6), Color::rgb(0x1e130a), rt::Stroke{kWoodDark, 3});
  d.rect(Rect::of(kDoor.x + 20, kDoor.y + 190, kDoor.w - 40, 10), Color::rgb(0x5c3d1e));
  const double w = kDoor.w * (1 - 0.86 * swing);
  const double lean = 24 * swing;
  d.polygon({{kDoor.x, kDoor.y}, {kDoor.x + w, kDoor.y + lean}, {kDoor.x + w, kDoor.bottom() - lean},
             {kDoor.x, kDoor.bottom()}},
            rooms::mix(kWood, Color::rgb(0), 0.25 * swing), rt::Stroke{kWoodDark, 2});
  if (swing < 0.5) {
    // The discs ride on the door, upright, squeezed as it turns away.
    for (int k = 1; k <= 4; ++k) {
      const double x = kDoor.x + (discX(k) - kDoor.x) * (w / kDoor.w);
      if (t < 0.3) d.circle({x, kDiscY}, F3Disc::kRadius + 14, Color::rgb(0x51cf66, 0.35));
      d.ellipse({x, kDiscY}, F3Disc::kRadius * (1 - 1.6 * swing), F3Disc::kRadius, discColor(k),
                rt::Stroke{rooms::mix(discColor(k), Color::rgb(0), 0.5), 3});
      if (swing < 0.2) drawF3Disc(d, k, {x, kDiscY}, 0, true);
    }
  }
}

}  // namespace velmora
