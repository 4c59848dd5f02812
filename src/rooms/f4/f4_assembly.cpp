// The workbench under the blue cabinet: a machine with seven empty bays.
// The pot sits over the burner, a tube carries the steam to a core of two
// crystals and a sealed seam, a bent tube takes it on to the hatch; with
// every part in, the machine runs and a little robot rolls out.
#include <algorithm>
#include <cmath>

#include "art/item_art.h"
#include "rooms/content.h"
#include "rooms/f4/f4_contents.h"
#include "rooms/item_art.h"
#include "rooms/room_art.h"
#include "rooms/zoom_view.h"
#include "art/art.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

namespace {

const Color kSteel = Color::rgb(0x5c636a), kSteelDark = Color::rgb(0x212529), kPlate = Color::rgb(0x343a40);

const Rect kBody = Rect::of(56, 104, 500, 250);
const Rect kHatch = Rect::of(566, 180, 112, 150);
const Point kTray{622, 300};

// The seven bays: the four plain parts, then the three slots.
struct Bay {
  const char* name;
  int item;
  Point at;
  double size;
};
const Bay kParts[4] = {
    {"tupe1", 3, {236, 170}, 92},   // the tube from the pot to the core
    {"tupe2", 29, {470, 226}, 92},  // the bent tube from the core to the hatch
    {"bot", 28, {118, 170}, 92},    // the little pot
    {"gas", 17, {118, 282}, 92},    // the burner under it
};
const Bay kSlots[3] = {
    {"d1", 26, {356, 150}, 70},  // the blue crystal
    {"d2", 42, {356, 226}, 70},  // the paste that seals the core's seam
    {"d3", 27, {356, 302}, 70},  // the red crystal
};

enum class BayLook { Empty, Placed, Running };

// One bay: a dark plate; empty, a dashed rim and a dim picture of the part
// it wants; placed, the part itself on a lit rim; running, glowing too.
void drawBay(rt::Drawing& d, Point at, double size, int item, BayLook look, double glow = 0) {
  const Rect plate = Rect::of(at.x - size / 2, at.y - size / 2, size, size);
  d.roundRect(plate, 10, kPlate, rt::Stroke{kSteelDark, 2});
  if (look == BayLook::Empty) {
    art::item(d, item, size * 0.8, at);
    d.roundRect(plate, 10, Color::rgb(0x343a40, 0.72));
    const double step = size / 6;
    for (int i = 0; i < 6; ++i) {
      const double a = plate.x + i * step + 3, b = a + step - 7;
      d.line({{a, plate.y}, {b, plate.y}}, rt::Stroke{Color::rgb(0xffe066, 0.7), 2});
      d.line({{a, plate.bottom()}, {b, plate.bottom()}}, rt::Stroke{Color::rgb(0xffe066, 0.7), 2});
      const double c = plate.y + i * step + 3, e = c + step - 7;
      d.line({{plate.x, c}, {plate.x, e}}, rt::Stroke{Color::rgb(0xffe066, 0.7), 2});
      d.line({{plate.right(), c}, {plate.right(), e}}, rt::Stroke{Color::rgb(0xffe066, 0.7), 2});
    }
    return;
  }
  if (glow > 0) d.roundRect(plate.inflated(6), 14, Color::rgb(0xffe066, 0.35 * glow));
  d.roundRect(plate, 10, Color::rgb(0x495057), rt::Stroke{art::kGold, 3});
  art::item(d, item, size * 0.85, at);
}

// The machine's body, the pipes between its bays and the hatch, shut or
// opened by `open` (0..1).
void body(rt::Drawing& d, double open) {
  rooms::drawWood(d, Rect::of(30, 354, 652, 22), Color::rgb(0x6b4226));
  for (double x : {50.0, 640.0}) d.rect(Rect::of(x, 376, 16, 100), Color::rgb(0x4a2e14));
  d.roundRect(kBody, 14, kSteel, rt::Stroke{kSteelDark, 3});
  for (int i = 0; i < 6; ++i) d.circle({kBody.x + 14 + i * 94.0, kBody.y + 12}, 3.5, kSteelDark);
  const rt::Stroke pipe{Color::rgb(0x868e96), 10};
  d.line({{118, 170}, {236, 170}, {356, 170}}, pipe);
  d.line({{356, 150}, {356, 302}}, pipe);
  d.line({{356, 226}, {470, 226}, {566, 226}}, pipe);
  // The hatch: a dark mouth whose door slides up.
  d.roundRect(kHatch, 10, kSteel, rt::Stroke{kSteelDark, 3});
  const Rect mouth = kHatch.inflated(-12);
  d.rect(mouth, Color::rgb(0x0d0f12));
  d.rect(Rect::of(kHatch.x - 8, 330, kHatch.w + 16, 10), Color::rgb(0xadb5bd), rt::Stroke{kSteelDark, 2});
  const double h = mouth.h * (1 - open);
  if (h > 1) {
    d.rect(Rect::of(mouth.x, mouth.y, mouth.w, h), Color::rgb(0x868e96), rt::Stroke{kSteelDark, 2});
    for (double y = mouth.y + 12; y < mouth.y + h - 4; y += 18) {
      d.line({{mouth.x + 10, y}, {mouth.right() - 10, y}}, rt::Stroke{kSteelDark, 2});
    }
  }
}

// Puffs of steam moving along the pipes while the machine runs.
void steam(rt::Drawing& d, double t) {
  const std::vector<Point> path = {{118, 170}, {236, 170}, {356, 170}, {356, 226}, {470, 226}, {566, 226}};
  for (int k = 0; k < 6; ++k) {
    const double s = std::fmod(t * 4 + k / 6.0, 1.0) * (path.size() - 1);
    const std::size_t i = std::min(path.size() - 2, static_cast<std::size_t>(s));
    const double f = s - static_cast<double>(i);
    const Point p{path[i].x + (path[i + 1].x - path[i].x) * f, path[i].y + (path[i + 1].y - path[i].y) * f};
    d.circle(p, 9, Color::rgb(0xf8f9fa, 0.75));
  }
}

// ---- F4AssemblySlot ----

const Bay& slotBay(int slot) { return kSlots[std::clamp(slot, 1, 3) - 1]; }

}  // namespace

F4AssemblySlot::F4AssemblySlot(int slot)
    : Clip(rt::Timeline{.frames = releaseOf(slot) + 1}.label(releaseOf(slot) + 1, rooms::kRestLabel)), slot_(slot) {}

void F4AssemblySlot::setup() {
  addFrameScript(1, [this] { stop(); });
  rooms::TimedSpan span{.lock = 2, .release = releaseOf(slot_), .rest = releaseOf(slot_) + 1};
  if (slot_ == 1) {
    // The blue crystal has a second use in the mirror's frame: `usifun`
    // keeps it in the bar until both are done.
    span.onRelease = [this] {
      rooms::settleUsedItem(*this, rooms::kBlueCrystal);
    };
  }
  rooms::addTimedSpan(*this, std::move(span));
}

void F4AssemblySlot::drawFrame(int frame, rt::Drawing& d) {
  const Bay& bay = slotBay(slot_);
  const int release = releaseOf(slot_);
  if (frame == 1) {
    drawBay(d, bay.at, bay.size, bay.item, BayLook::Empty);
    return;
  }
  if (frame > release) {
    drawBay(d, bay.at, bay.size, bay.item, BayLook::Placed);
    return;
  }
  // The part drops into its bay and flashes as it seats.
  const double t = rooms::progress(frame, 2, release);
  const Rect plate = Rect::of(bay.at.x - bay.size / 2, bay.at.y - bay.size / 2, bay.size, bay.size);
  d.roundRect(plate, 10, kPlate, rt::Stroke{art::kGold, 3});
  d.roundRect(plate.inflated(8 * t), 14, Color::rgb(0xffe066, 0.4 * t));
  art::item(d, bay.item, bay.size * (1.3 - 0.45 * t), {bay.at.x, bay.at.y - 70 * (1 - t)});
}

// ---- F4Assembly ----

namespace {

// The picture of one of the four plain parts in its bay (`tupe1`, `tupe2`,
// `bot`, `gas`): shown by the drop table when the part goes in.
class F4PlacedPart : public rt::Clip {
 public:
  explicit F4PlacedPart(int part) : part_(part) {}
  VELMORA_CLIP_CLASS(F4PlacedPart)

 protected:
  void drawFrame(int, rt::Drawing& d) override {
    const Bay& b = kParts[part_];
    drawBay(d, b.at, b.size, b.item, BayLook::Placed);
  }

 private:
  int part_;
};

bool* const kPartFlags[4] = {&MyVar::tupe1_hit, &MyVar::tupe2_hit, &MyVar::bot_hit, &MyVar::gas_hit};
bool* const kSlotFlags[3] = {&MyVar::usi1_hit, &MyVar::usi2_hit, &MyVar::usi3_hit};

rt::Timeline assemblyTimeline() {
  rt::Timeline t;
  t.frames = F4Assembly::kTaken;
  t.framesPerTick = 4;  // the machine's run holds the input for 2 s
  t.label(F4Assembly::kRest, rooms::kRestLabel);
  t.label(F4Assembly::kTaken, "a5");
  placeDropArea(t, Rect::of(kBody.x, kBody.y - 10, kHatch.right() - kBody.x, kBody.h + 20));
  for (int i = 0; i < 4; ++i) {
    t.place(kParts[i].name, rt::factoryOf<F4PlacedPart>(i), 1, 1, {.visible = false});
  }
  for (int s = 1; s <= 3; ++s) {
    t.place(kSlots[s - 1].name, rt::factoryOf<F4AssemblySlot>(s), 1, 1);
  }
  // The product: on the tray once the machine has run.
  t.place("bot", itemClip(39, 84), F4Assembly::kRest, F4Assembly::kTaken, {.x = kTray.x, .y = kTray.y - 20});
  return t;
}

}  // namespace

F4Assembly::F4Assembly() : Clip(assemblyTimeline()) {}

void F4Assembly::setup() {
  addFrameScript(1, [this] {
    stop();
    if (rooms::restIfSolved(*this, MyVar::all_hit)) return;
    // What has gone in so far stays in.
    for (int s = 0; s < 3; ++s) {
      rt::Clip* slot = child(kSlots[s].name);
      if (slot && *kSlotFlags[s]) slot->gotoAndStop(rooms::kRestLabel);
    }
    bool all = true;
    for (int i = 0; i < 4; ++i) {
      if (rt::Clip* part = child(kParts[i].name)) part->visible = *kPartFlags[i];
      all = all && *kPartFlags[i];
    }
    for (bool* placed : kSlotFlags) all = all && *placed;
    // Every part in but the machine never started: the game was saved in
    // the half second between the last part and the machine's check. No
    // part is left to drop, so the machine starts now rather than never.
    if (all) {
      MyVar::all_hit = true;
      gotoAndPlay(2);
    }
  });
  rooms::addTimedSpan(*this, {.lock = 2, .sound = Sfx::Machine, .release = kRelease, .rest = kRest, .onRest = [this] {
                                rt::Clip* product = child("bot");
                                rooms::armPickUp(product, MyVar::bot_taken, 39);
                                if (!product || MyVar::bot_taken) return;
                                // Taken, the bench shows its empty tray.
                                product->on(rt::PointerType::Click)
                                    .connect(rt::ListenerKey::named(this, "assembly.taken"),
                                             [this](const rt::PointerEvent&) { gotoAndStop("a5"); });
                              }});
  addFrameScript(kTaken, [this] { stop(); });
}

void F4Assembly::drawFrame(int frame, rt::Drawing& d) {
  if (frame == 1) {
    body(d, 0);
    // The empty bays of the four plain parts; the slots draw their own.
    for (const Bay& b : kParts) drawBay(d, b.at, b.size, b.item, BayLook::Empty);
    rooms::drawHintLine(d, rt::tr("f4.machine.hint"));
    return;
  }
  // Running: every part in, the burner lit, steam along the pipes, the
  // crystals glowing; then the hatch opens and the robot rolls out.
  const double t = frame >= kRelease ? 1 : rooms::progress(frame, 2, kRelease);
  const bool running = frame < kRelease;
  const double open = std::clamp((t - 0.7) / 0.12, 0.0, 1.0);
  body(d, open);
  const double pulse = running ? 0.5 + 0.5 * std::sin(frame * 0.5) : 0;
  for (const Bay& b : kParts) drawBay(d, b.at, b.size, b.item, running ? BayLook::Running : BayLook::Placed, pulse);
  for (const Bay& b : kSlots) drawBay(d, b.at, b.size, b.item, running ? BayLook::Running : BayLook::Placed, pulse);
  if (running) {
    const Point flame{kParts[3].at.x, kParts[3].at.y - 50};
    d.circle(flame, 10 + 4 * pulse, Color::rgb(0xff922b, 0.8));
    if (t > 0.1) steam(d, t);
  }
  if (t > 0.82 && frame < kRest) {
    // The robot rolls from the hatch's mouth onto the tray.
    const double roll = std::clamp((t - 0.82) / 0.18, 0.0, 1.0);
    art::item(d, 39, 84 * (0.6 + 0.4 * roll), {kTray.x, kTray.y - 20 - 30 * (1 - roll)});
  }
}

}  // namespace velmora
