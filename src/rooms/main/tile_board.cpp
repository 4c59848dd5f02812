/*
 * Runs a swap puzzle on an eleven-frame timeline: a scrambled preview, the playable grid at frame
 * 2, then the opening and the two tubes at rest. deal() sets up the tiles, clicked() picks a pair
 * and starts two slides, and moved() completes the swap and calls check(). A tile object keeps its
 * position for good; what passes between tiles is the frame number, which is the picture. The
 * arrangement lives only in those frames, so leaving an unsolved board loses it.
 */
#include "rooms/main/tile_board.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "rooms/content.h"
#include "services/game_context.h"
#include "rooms/item_art.h"
#include "rooms/main/tile_logic.h"
#include "rooms/room_art.h"
#include "art/art.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

namespace {

constexpr double kStep = 70;
// Centre of position 1: the frame's top stays below the close-up's title.
constexpr Point kFirst{251, 146};
const rt::ListenerKey kTileKey = rt::ListenerKey::named(nullptr, "rooms.tile");

rt::GlowFilter selectionGlow() {
  return rt::GlowFilter{.color = Color::rgb(0xFFFF00), .alpha = 1, .blurX = 4, .blurY = 4, .strength = 3,
                        .quality = 2};
}

rt::Timeline boardTimeline() {
  rt::Timeline t;
  t.frames = MainTileBoard::kRest;
  t.label(MainTileBoard::kRest, rooms::kRestLabel);
  ZoomView::placeControls(t, Rect::of(236, 128, 240, 240));
  for (int k = 1; k <= tiles::kCount; ++k) {
    const Point at = MainTileBoard::home(k);
    // The tiles exist at frame 2 alone; before and after it drawFrame() paints the pieces itself.
    t.place<Tile>(rt::numberedName("m", k), 2, 2, {.x = at.x, .y = at.y});
  }
  t.place("tupe", itemClip(3, 84), MainTileBoard::kRest, MainTileBoard::kRest, {.x = 306, .y = 250});
  t.place("tupe1", itemClip(29, 84), MainTileBoard::kRest, MainTileBoard::kRest, {.x = 406, .y = 250});
  return t;
}

// The picture in its frame; `pieceAt` gives the picture shown at each position.
template <class PieceAt>
void drawPicture(rt::Drawing& d, Point first, double step, double size, PieceAt pieceAt) {
  for (int k = 1; k <= tiles::kCount; ++k) {
    const Point c{first.x + ((k - 1) % tiles::kSide) * step, first.y + ((k - 1) / tiles::kSide) * step};
    d.bitmap(tilePicture(pieceAt(k)), Rect::of(c.x - size / 2, c.y - size / 2, size, size));
  }
}

void frameAround(rt::Drawing& d, Rect r) {
  d.rect(r.inflated(14), Color::rgb(0x8b5a2b), rt::Stroke{Color::rgb(0x4a2e14), 3});
  d.rect(r.inflated(6), Color::rgb(0xc08a3e), rt::Stroke{Color::rgb(0x4a2e14), 2});
  d.rect(r, Color::rgb(0x1e130a));
}

}  // namespace

// ---- Tile ----

Tile::Tile() : Clip(rt::Timeline{.frames = tiles::kCount}) {}

void Tile::setup() {
  addFrameScript(1, [this] { stop(); });
}

void Tile::drawFrame(int frame, rt::Drawing& d) {
  const double h = kSize / 2;
  d.bitmap(tilePicture(frame), Rect::of(-h, -h, kSize, kSize));
  d.rect(Rect::of(-h, -h, kSize, kSize), std::nullopt, rt::Stroke{Color::rgb(0x000000, 0.6), 1.5});
  // The piece's number, small in its corner, for telling like pieces apart.
  d.roundRect(Rect::of(-h + 2, -h + 2, 17, 14), 4, Color::rgb(0x000000, 0.75));
  d.text(std::to_string(frame), Rect::of(-h + 2, -h + 2, 17, 14), 10, Color::rgb(0xffffff),
         rt::TextAlign::Center, true);
}

// ---- MainTileBoard ----

Point MainTileBoard::home(int k) {
  // Position 7 has column 6 % 4 = 2 and row 6 / 4 = 1, so its centre is (391, 216).
  return {kFirst.x + ((k - 1) % tiles::kSide) * kStep, kFirst.y + ((k - 1) / tiles::kSide) * kStep};
}

MainTileBoard::MainTileBoard() : ZoomView(boardTimeline()) {}

Tile* MainTileBoard::tile(int k) const { return childAs<Tile>(rt::numberedName("m", k)); }

void MainTileBoard::setup() {
  addFrameScript(1, [this] {
    stop();
    // Once the puzzle flag is set, the view goes to its rest frame and the tap area is not armed.
    if (rooms::restIfSolved(*this, MyVar::puzzle)) return;
    armTapArea();
  });
  addFrameScript(2, [this] {
    armBackButton();
    if (rooms::restIfSolved(*this, MyVar::puzzle)) return;
    stop();
    deal();
  });
  rooms::addTimedSpan(*this, {.lock = 3, .sound = Sfx::Lid, .release = kRelease, .rest = kRest,
                              .onLock = [this] { rooms::showRoomBack(*this, true); },
                              .onRest = [this] {
                                rooms::armPickUp(child("tupe"), MyVar::tupe_taken, 3);
                                rooms::armPickUp(child("tupe1"), MyVar::tupe1_taken, 29);
                              }});
}

void MainTileBoard::deal() {
  selected_ = nullptr;
  partner_ = nullptr;
  completed_ = 0;
  for (int k = 1; k <= tiles::kCount; ++k) {
    Tile* t = tile(k);
    if (!t) continue;
    t->gotoAndStop(tiles::kStart[k - 1]);
    // The number and home coordinates stay with the tile through every swap. They are taken here,
    // while the tile still stands where the timeline placed it.
    t->num = k;
    t->dx = t->x;
    t->dy = t->y;
    t->filters.clear();
  }
  armTiles(true);
}

void MainTileBoard::armTiles(bool armed) {
  for (int k = 1; k <= tiles::kCount; ++k) {
    Tile* t = tile(k);
    if (!t) continue;
    t->handCursor = armed;
    if (armed) {
      t->on(rt::PointerType::Click).connect(kTileKey, [this, t](const rt::PointerEvent&) { clicked(*t); });
    } else {
      t->on(rt::PointerType::Click).disconnect(kTileKey);
    }
  }
}

void MainTileBoard::clicked(Tile& t) {
  if (!selected_) {
    selected_ = &t;
    t.filters = {selectionGlow()};
    return;
  }
  if (partner_) return;  // a swap is under way
  if (&t == selected_ || !tiles::neighbours(selected_->num, t.num)) {
    // Drop this selection 50 ms from now, unless a swap has taken it by then.
    // The delay belongs to the tile: leaving the board removes the tiles,
    // and with them the delay.
    Tile* dropping = selected_;
    // A click on a neighbour within the 50 ms still starts a swap; partner_ is then set and this
    // callback leaves the glow alone. The pointer comparison covers a selection that an earlier
    // delay has already dropped.
    rooms::after(*dropping, 50, [this, dropping] {
      if (selected_ != dropping || partner_) return;
      dropping->filters.clear();
      selected_ = nullptr;
    });
    return;
  }
  partner_ = &t;
  // Both pictures are noted before either tile changes frame, because the first gotoAndStop() in
  // moved() overwrites one of them.
  selected_->fm = selected_->currentFrame();
  partner_->fm = partner_->currentFrame();
  partner_->filters = {selectionGlow()};
  rooms::lockInput(*this);
  playSound(*this, Sfx::TileSwap);
  rt::Runtime* run = runtime();
  if (!run) return;
  // The targets are the stored homes, not the live x and y, which change during the slide.
  run->tweens.to(*selected_, 0.4, {.x = partner_->dx, .y = partner_->dy, .onComplete = [this] { moved(); }});
  run->tweens.to(*partner_, 0.4, {.x = selected_->dx, .y = selected_->dy, .onComplete = [this] { moved(); }});
}

void MainTileBoard::moved() {
  // Both slides report here; the first to finish is only counted, so the exchange happens once.
  if (++completed_ < 2) return;
  Tile* a = selected_;
  Tile* b = partner_;
  // Each tile jumps back home and takes the other's picture, which looks just like the end of the
  // slide. On a fresh board tiles 1 and 2 show 16 and 12; after their swap they show 12 and 16.
  for (Tile* t : {a, b}) {
    t->x = t->dx;
    t->y = t->dy;
    t->filters.clear();
  }
  a->gotoAndStop(b->fm);
  b->gotoAndStop(a->fm);
  rooms::unlockInput(*this);
  selected_ = nullptr;
  partner_ = nullptr;
  completed_ = 0;
  check();
}

void MainTileBoard::check() {
  tiles::Arrangement shown{};
  // A tile that cannot be found counts as picture 0, which no position accepts, so the board stays
  // unsolved.
  for (int k = 1; k <= tiles::kCount; ++k) shown[k - 1] = tile(k) ? tile(k)->currentFrame() : 0;
  if (!tiles::solved(shown)) return;
  armTiles(false);
  // This lock covers the 400 ms before frame 3, where the timed span has its own. The flag is set
  // ahead of the animation, so later entries go straight to rest.
  rooms::lockInput(*this);
  MyVar::puzzle = true;
  rooms::after(*this, 400, [this] { gotoAndPlay(3); });
}

void MainTileBoard::drawFrame(int frame, rt::Drawing& d) {
  if (frame == 1) {
    // The framed puzzle on the wall, still scrambled.
    frameAround(d, Rect::of(256, 130, 200, 200));
    drawPicture(d, {281, 155}, 50, 48, [](int k) { return tiles::kStart[k - 1]; });
    rooms::drawHintLine(d, rt::tr("main.tiles.hint"));
    return;
  }
  // The 38 is half a tile, 32, plus a margin of 6. The board starts at (213, 108) and measures 3 *
  // 70 + 76 = 286 each way.
  const Rect board = Rect::of(kFirst.x - 38, kFirst.y - 38, 3 * kStep + 76, 3 * kStep + 76);
  if (frame == 2) {
    frameAround(d, board);
    return;
  }
  // Solved: the picture glows, then splits down the middle and its halves
  // swing aside to show a compartment with two tubes.
  const double t = frame >= kRest ? 1 : rooms::progress(frame, 3, kRelease);
  frameAround(d, board);
  d.rect(board, Color::rgb(0x2b1a0c));
  d.rect(Rect::of(board.x + 40, board.y + 150, board.w - 80, 10), Color::rgb(0x5c3d1e));
  // First the whole picture glows, then its halves slide apart and fold away.
  const double split = std::clamp((t - 0.4) / 0.6, 0.0, 1.0);
  const double shift = board.w / 2 * split;
  const double width = Tile::kSize * (1 - split);
  for (int k = 1; k <= tiles::kCount; ++k) {
    if (width < 1) break;
    const int col = (k - 1) % tiles::kSide;
    const Point c = home(k);
    const double dxk = col < 2 ? -shift : shift;
    d.bitmap(tilePicture(k), Rect::of(c.x + dxk - width / 2, c.y - Tile::kSize / 2, width, Tile::kSize));
  }
  if (t < 0.4) d.rect(board.inflated(4), std::nullopt, rt::Stroke{Color::rgb(0xffff00, 0.9 - t), 6});
}

}  // namespace velmora
