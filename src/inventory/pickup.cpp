// The held list and the bar: pick-up with its fly-in, re-layout, the
// restore at game set-up, the consume operations and the end-of-game
// freeze.
#include <set>
#include <string>

#include "inventory/inventory_bar.h"
#include "inventory/bar_layout.h"
#include "inventory/items.h"
#include "inventory/parts.h"
#include "runtime/press.h"
#include "state/my_var.h"

namespace velmora {

using rt::PointerType;

namespace {

// The fly-in: from the pointer, growing, to the middle of the play area;
// shrinking there; then to a fixed point near the top-left corner, where
// it vanishes (whatever the bar's scroll) and the bar slides the item in.
constexpr rt::Point kFlyInMiddle{450, 217};
constexpr double kFlyInGrow = 4, kFlyInShrink = 0.8;
constexpr rt::Point kFlyInEnd{40, 110};
constexpr double kParkedX = -500;

}  // namespace

InventoryRoot* inventoryOf(const rt::Clip& clip) { return clip.treeTopAs<InventoryRoot>(); }

void InventoryRoot::subtakeInv(int id) {
  if (id < 1 || id > total || id > kItemCount) {
    log().warn("inventory: there is no item " + std::to_string(id) + "; nothing was taken");
    return;
  }
  // Each id stands in the list once: taking an id that is already held
  // (a counted stack saved while one of its pieces was being dragged)
  // moves it to the front.
  inv::removeFromList(array, id);
  array.insert(array.begin(), id);
  if (Clip* item = inv::itemClipOf(*this, id)) {
    item->y = bar::kPickUpY;
    item->alpha = 1;
    item->visible = true;
  }
  Clip* proxy = inv::proxyOf(*this);
  if (proxy) {
    proxy->alpha = 1;
    proxy->gotoAndStop(id);
    rt::Point at = stageToLocal(runtime().stage.pointer());
    proxy->x = at.x;
    proxy->y = at.y;
    bringToFront(proxy);
  }
  lockInput();
  // A pick-up is saved at once, and with it everything else as it stands
  // now: a held list written beside older flags could describe an item that
  // was used up but whose use was never saved, lost for good after a crash.
  writeSlot();
  if (!proxy) {
    unlockInput();
    funloop();
    return;
  }
  // The fly-in: up to the middle growing, shrink there, then into the
  // bar's corner, where the item takes its slot.
  auto arrive = inv::guarded(*this, [](InventoryRoot& a) {
    a.game().sound.play(Sfx::FlyIn);
    if (Clip* p = inv::proxyOf(a)) p->x = kParkedX;
    a.unlockInput();
    a.funloop();
  });
  runtime().tweens.sequence(
      *proxy, {{0.5, {.x = kFlyInMiddle.x, .y = kFlyInMiddle.y, .scaleX = kFlyInGrow, .scaleY = kFlyInGrow}},
               {0.3, {.scaleX = kFlyInShrink, .scaleY = kFlyInShrink}},
               {0.3, {.x = kFlyInEnd.x, .y = kFlyInEnd.y, .ease = rt::Ease::SineIn, .onComplete = arrive}}});
}

void InventoryRoot::funloop() {
  for (std::size_t k = 0; k < array.size(); ++k) {
    Clip* item = inv::itemClipOf(*this, array[k]);
    if (!item) continue;
    Clip* marker = inv::slotMarkerOf(*this, static_cast<int>(k));
    if (!marker) {
      log().warn("inventory: no slot marker nn" + std::to_string(k) + " for item " + std::to_string(array[k]));
      continue;
    }
    item->x = marker->x;
    marker->gotoAndStop(1);
    runtime().tweens.to(*item, 0.3, {.y = marker->y});
  }
  // The arrows' counts of items beyond the window follow the held list.
  if (auto* bar = childAs<InventoryBar>("pannals")) bar->showArrowStates();
}

void InventoryRoot::showCountedItemCounts() {
  for (int id : {9, 10, 21, 63}) showCount(id);
}

void InventoryRoot::restoreInventoryLayout() {
  // A stored list is taken as it is, except for what no bar can show: ids
  // outside 1..total and second occurrences of an id.
  // One line says what was left out, however long the list.
  IntList kept;
  std::set<int> seen;
  std::size_t dropped = 0;
  std::string examples;
  for (int id : array) {
    if (id < 1 || id > total || id > kItemCount || !seen.insert(id).second) {
      if (++dropped <= 5) examples += (dropped == 1 ? "" : ", ") + std::to_string(id);
      continue;
    }
    kept.push_back(id);
  }
  if (dropped > 0) {
    log().warn("inventory: the held list names " + std::to_string(dropped) + " item(s) wrongly (" + examples +
                (dropped > 5 ? ", ..." : "") + "); they were left out");
  }
  array = std::move(kept);
  for (std::size_t k = 0; k < array.size(); ++k) {
    Clip* item = inv::itemClipOf(*this, array[k]);
    Clip* marker = inv::slotMarkerOf(*this, static_cast<int>(k));
    if (!item || !marker) continue;
    item->x = marker->x;
    item->y = marker->y;
    item->alpha = 1;
    item->visible = true;
  }
  if (auto* bar = childAs<InventoryBar>("pannals")) bar->showArrowStates();
}

void InventoryRoot::inventrys() {
  for (int id = 1; id <= total && id <= kItemCount; ++id) {
    Clip* item = inv::itemClipOf(*this, id);
    if (!item) continue;
    item->id = id;
    item->on(PointerType::Down).connect(this, &InventoryRoot::pannalscontentclicks);
  }
  if (Clip* btn = find("panel.btn")) {
    btn->handCursor = true;
    btn->on(PointerType::Down).connect(this, &InventoryRoot::btncloserfuns);
  }
}

void InventoryRoot::retireItem(int id, Clip* item, double parkX, std::optional<double> parkY) {
  inv::removeFromList(array, id);
  if (item) {
    item->x = parkX;
    if (parkY) item->y = *parkY;
  }
  funloop();
}

void InventoryRoot::consumeItem(int id) {
  retireItem(id, inv::itemClipOf(*this, id), 1500, 1500);
  // Used up is saved at once, as a pick-up is.
  writeSlot();
}

// clang-format off
void InventoryRoot::gasfun()         { consumeItem(1); }
void InventoryRoot::obj2TakeFun()    { consumeItem(2); }
void InventoryRoot::eggfun()         { consumeItem(4); }
void InventoryRoot::bottlefun()      { consumeItem(7); }
void InventoryRoot::toolfun()        { consumeItem(8); }
void InventoryRoot::octobusfun()     { consumeItem(11); }
void InventoryRoot::gamefun()        { consumeItem(14); }
void InventoryRoot::stonefun()       { consumeItem(16); }
void InventoryRoot::juckfun()        { consumeItem(18); }
void InventoryRoot::blockfun()       { consumeItem(25); }
void InventoryRoot::obj26TakeFun()   { consumeItem(26); }
void InventoryRoot::bowlfun()        { consumeItem(35); }
void InventoryRoot::clue2fun()       { consumeItem(36); }
void InventoryRoot::clue1fun()       { consumeItem(37); }
void InventoryRoot::greenbottlefun() { consumeItem(39); }
void InventoryRoot::glassfun1()      { consumeItem(41); }
// clang-format on

void InventoryRoot::freezeBar() {
  for (int id = 1; id <= kItemCount; ++id) {
    if (Clip* item = inv::itemClipOf(*this, id)) {
      item->on(PointerType::Down).disconnect(this, &InventoryRoot::pannalscontentclicks);
    }
  }
  stopListeningForRelease();
  // A press still deciding between a tap and a drag decides nothing now.
  rt::endPressWatch(runtime().stage, *this);
}

}  // namespace velmora
