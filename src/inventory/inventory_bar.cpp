#include "inventory/inventory_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "inventory/bar_layout.h"
#include "art/item_art.h"
#include "inventory/items.h"
#include "runtime/runtime.h"
#include "inventory/inventory_root.h"
#include "runtime/guard.h"
#include "runtime/watch.h"
#include "rooms/item_art.h"
#include "art/art.h"

namespace velmora {

using rt::Color;
using rt::Rect;

namespace {

// The badge that carries a counted item's `gtxt`, at the item's lower right.
constexpr rt::Point kBadge{20, 20};
constexpr double kBadgeRadius = 12;

// The text box is as wide as the badge and shares its centre, so the number stays on the disc that
// InventoryItem::drawFrame() paints.
class CountText : public rt::TextField {
 public:
  CountText()
      : TextField(Rect::of(kBadge.x - kBadgeRadius, kBadge.y - 9, 2 * kBadgeRadius, 20),
                  rt::TextStyle{.size = 16, .color = art::kSnow, .align = rt::TextAlign::Center, .bold = true}) {}
  VELMORA_CLIP_CLASS(CountText)
};

rt::Timeline itemTimeline(int id) {
  rt::Timeline t;
  if (countedItem(id)) t.place<CountText>("gtxt", 1, 1);
  return t;
}

// Every item has its clip from the start, parked at the not-held position, so picking up or using
// an item moves a clip and creates none.
rt::Timeline contentTimeline() {
  rt::Timeline t;
  for (int k = 0; k < bar::kSlotCount; ++k) {
    t.place<SlotMarker>(rt::numberedName("nn", k), 1, 1, {.x = bar::kSlotX, .y = bar::slotY(k)});
  }
  // Ids start at 1, slots at 0. The tap handler reads the id back from the digits after "md", so
  // name and id must stay paired.
  for (int id = 1; id <= kItemCount; ++id) {
    t.place(rt::numberedName("md", id), rt::factoryOf<InventoryItem>(id), 1, 1,
            {.x = bar::kNotHeldX, .y = bar::kNotHeldY});
  }
  return t;
}

class BarContent : public rt::Clip {
 public:
  BarContent() : Clip(contentTimeline()) {}
  VELMORA_CLIP_CLASS(BarContent)
};

// The arrows come after `content` because their bands have to cover the slots that slide past the
// window.
rt::Timeline barTimeline() {
  rt::Timeline t;
  t.place<BarContent>("content", 1, 1);
  const double topBand = bar::kWindowTop, bottomBand = 480 - bar::kWindowBottom;
  t.place("Up_Arr", rt::factoryOf<ScrollArrow>(true), 1, 1,
          {.x = bar::kSlotX, .y = topBand / 2});
  t.place("Down_Arr", rt::factoryOf<ScrollArrow>(false), 1, 1,
          {.x = bar::kSlotX, .y = bar::kWindowBottom + bottomBand / 2});
  return t;
}

}  // namespace

InventoryItem::InventoryItem(int itemId) : Clip(itemTimeline(itemId)), itemId_(itemId) {}

void InventoryItem::setup() {
  // The glass fills and empties while it stays in the bar.
  addFrameScript(1, [this] { rt::redrawOnChange(*this, [id = itemId_] { return itemLook(id); }); });
}

void InventoryItem::drawFrame(int, rt::Drawing& d) {
  // A clear square the size of the slot under the picture: a tap anywhere
  // on the slot reaches the item, also between the parts of its picture.
  const double half = art::kItemSize / 2 + 4;
  d.rect(Rect::of(-half, -half, 2 * half, 2 * half), Color::rgb(0x000000, 0));
  art::item(d, itemId_, art::kItemSize, {}, itemLook(itemId_));
  if (countedItem(itemId_)) {
    d.circle(kBadge, kBadgeRadius, Color::rgb(0xc92a2a), rt::Stroke{art::kSnow, 2});
  }
}

void SlotMarker::drawFrame(int, rt::Drawing& d) {
  d.roundRect(Rect::of(-38, -38, 76, 76), 12, Color::rgb(0xffffff, 0.07), rt::Stroke{Color::rgb(0xd9c9a8, 0.35), 1.5});
}

ScrollArrow::ScrollArrow(bool pointsUp) : Clip(rt::Timeline{.frames = 2}), up_(pointsUp) {}

// Without the stop the two frames would play in turn and the arrow would flicker between its
// active and bound looks.
void ScrollArrow::setup() { addFrameScript(1, [this] { stop(); }); }

void ScrollArrow::drawFrame(int frame, rt::Drawing& d) {
  // The clip stands at the middle of its band, so half of h each way fills the band exactly.
  const double h = up_ ? bar::kWindowTop : 480 - bar::kWindowBottom;
  // The band is opaque: it hides the slots of the pages above and below.
  d.rect(Rect::of(-bar::kWidth / 2, -h / 2, bar::kWidth, h), Color::rgb(0x241b14));
  d.line({{-bar::kWidth / 2, up_ ? h / 2 : -h / 2}, {bar::kWidth / 2, up_ ? h / 2 : -h / 2}},
         rt::Stroke{Color::rgb(0x6b5840), 2});
  const bool active = frame == 1;
  const Color body = active ? art::kGold : Color::rgb(0x5c5048);
  const double dir = up_ ? -1 : 1;  // the chevron points where the items come from
  d.circle({0, 0}, 22, active ? Color::rgb(0x3d2f22) : Color::rgb(0x2c231b),
           rt::Stroke{active ? art::kGold : Color::rgb(0x4a3f36), 2});
  // For the top arrow dir is -1, which puts the tip at y 8, below the centre: the chevron points
  // down, to where the later items wait.
  d.polygon({{-13, 6 * dir}, {0, -8 * dir}, {13, 6 * dir}, {8, 10 * dir}, {0, 1 * dir}, {-8, 10 * dir}}, body);
  if (beyond_ > 0) {
    const rt::Point b{26, up_ ? 12.0 : -12.0};
    d.circle(b, 11, Color::rgb(0xc92a2a), rt::Stroke{art::kSnow, 1.5});
    d.text(rt::numberedName("+", beyond_), Rect::of(b.x - 13, b.y - 8, 26, 16), 12, art::kSnow,
           rt::TextAlign::Center, true);
  }
}

// The count is not tied to a frame, so a change has to ask for the redraw itself.
void ScrollArrow::setBeyond(int n) {
  if (n == beyond_) return;
  beyond_ = n;
  redraw();
}

InventoryBar::InventoryBar() : Clip(barTimeline()) {}

void InventoryBar::setup() {
  addFrameScript(1, [this] {
    stop();
    if (Clip* up = child("Up_Arr")) up->on(rt::PointerType::Down).connect(this, &InventoryBar::scrollUp);
    if (Clip* down = child("Down_Arr")) down->on(rt::PointerType::Click).connect(this, &InventoryBar::scrollDown);
    showArrowStates();
  });
}

void InventoryBar::drawFrame(int, rt::Drawing& d) {
  d.rect(Rect::of(bar::kLeft, 0, bar::kWidth, 480), Color::rgb(0x3a2c20));
  d.line({{bar::kLeft + bar::kWidth - 1, 0}, {bar::kLeft + bar::kWidth - 1, 480}}, rt::Stroke{Color::rgb(0x6b5840), 2});
}

void InventoryBar::scrollUp(const rt::PointerEvent&) {
  Clip* content = child("content");
  // Never on to a page with nothing held on it.
  if (content && content->y > bar::kUpBound && heldBelowWindow() > 0) scrollBy(-bar::kScrollStep);
}

void InventoryBar::scrollDown(const rt::PointerEvent&) {
  Clip* content = child("content");
  if (content && content->y < 0) scrollBy(bar::kScrollStep);
}

// Callers have already checked the bound. The lock lasts for the half-second slide: a second tap
// in that time would start from a y between two pages and leave the layer off the page grid.
void InventoryBar::scrollBy(double dy) {
  Clip* content = child("content");
  rt::Runtime* rt = runtime();
  if (!content || !rt) return;
  InventoryRoot* ads = inventoryOf(*this);
  if (ads) ads->lockInput();
  rt->tweens.to(*content, 0.5, {.y = content->y + dy, .onComplete = rt::guardedBy(*this, [this, ads] {
                                  if (ads) ads->unlockInput();
                                  showArrowStates();
                                })});
}

// The position in the held list of the first slot in the window.
int InventoryBar::firstInWindow() const {
  const Clip* content = child("content");
  return content ? static_cast<int>(std::lround(-content->y / bar::kScrollStep)) * bar::kSlotsPerPage : 0;
}

int InventoryBar::heldBelowWindow() const {
  const InventoryRoot* ads = inventoryOf(*this);
  const int held = ads ? static_cast<int>(ads->array.size()) : 0;
  return std::max(0, held - firstInWindow() - bar::kSlotsPerPage);
}

void InventoryBar::showArrowStates() {
  Clip* content = child("content");
  if (!content) return;
  const InventoryRoot* root = inventoryOf(*this);
  const int count = root ? static_cast<int>(root->array.size()) : 0;
  // An item used up can leave the window on a page with nothing on it: the
  // bar goes back to the last page that holds an item.
  if (content->y < 0 && firstInWindow() >= count) {
    const int lastPage = count > 0 ? (count - 1) / bar::kSlotsPerPage : 0;
    content->y = -lastPage * bar::kScrollStep;
  }
  const int below = heldBelowWindow();
  if (Clip* up = child("Up_Arr")) up->gotoAndStop(content->y > bar::kUpBound && below > 0 ? 1 : 2);
  if (Clip* down = child("Down_Arr")) down->gotoAndStop(content->y < 0 ? 1 : 2);
  // How many held items lie beyond the window's four slots on either side.
  const InventoryRoot* ads = inventoryOf(*this);
  const int held = ads ? static_cast<int>(ads->array.size()) : 0;
  if (auto* up = childAs<ScrollArrow>("Up_Arr")) up->setBeyond(below);
  if (auto* down = childAs<ScrollArrow>("Down_Arr")) down->setBeyond(std::clamp(firstInWindow(), 0, held));
}

// One frame for each item, so sending the proxy to frame N is what selects the picture of item N.
ItemProxy::ItemProxy() : Clip(rt::Timeline{.frames = kItemCount}) {}

void ItemProxy::setup() {
  addFrameScript(1, [this] {
    stop();
    rt::redrawOnChange(*this, [this] { return itemLook(currentFrame()); });
  });
}

void ItemProxy::drawFrame(int frame, rt::Drawing& d) { art::item(d, frame, art::kItemSize, {}, itemLook(frame)); }

}  // namespace velmora
