// The counted items 9, 10, 21 and 63: stacks of like pieces with a counter
// in MyVar, shown on the stack's bar clip, spent when the stack is dragged
// and given back when the drop matches nothing.
#include "inventory/items.h"
#include "inventory/parts.h"
#include "runtime/text_field.h"
#include "state/my_var.h"

namespace velmora {

namespace {

// The count animation: from the pointer to the middle of the play area,
// growing; shrinking back; then the count changes.
constexpr rt::Point kCountMiddle{470, 230};
constexpr double kCountGrow = 3;

}  // namespace

void InventoryRoot::showCount(int id) {
  const CountedStack* c = countedItem(id);
  Clip* item = inv::itemClipOf(*this, id);
  if (!c || !item) return;
  if (auto* text = item->childAs<rt::TextField>("gtxt")) text->setText(countText(*c->counter));
}

void InventoryRoot::spendPiece(int id) {
  if (const CountedStack* c = countedItem(id)) {
    *c->counter -= 1;
    showCount(id);
  }
}

void InventoryRoot::giveBackPiece(int id) {
  if (const CountedStack* c = countedItem(id)) {
    *c->counter += 1;
    showCount(id);
  }
}

double* InventoryRoot::counterInFlight() const {
  const CountedStack* c = dragSpentPiece && awaitingRelease() ? countedItem(ans) : nullptr;
  return c ? c->counter : nullptr;
}

void InventoryRoot::countAnimation(int id) {
  if (!countedItem(id)) return;
  lockInput();
  Clip* proxy = inv::proxyOf(*this);
  if (!proxy) {
    showCount(id);
    unlockInput();
    return;
  }
  proxy->alpha = 1;
  rt::Point at = stageToLocal(runtime().stage.pointer());
  proxy->x = at.x;
  proxy->y = at.y;
  proxy->gotoAndStop(id);
  bringToFront(proxy);
  // Up to the middle growing, back to its size, then the count shows.
  auto done = inv::guarded(*this, [id](InventoryRoot& a) {
    if (Clip* p = inv::proxyOf(a)) p->x = -500;
    a.showCount(id);
    a.unlockInput();
  });
  runtime().tweens.sequence(
      *proxy, {{0.5, {.x = kCountMiddle.x, .y = kCountMiddle.y, .scaleX = kCountGrow, .scaleY = kCountGrow}},
               {0.2, {.scaleX = 1, .scaleY = 1, .onComplete = done}}});
}

void InventoryRoot::takeCountedPiece(int id, double& pieceFlag, rt::Clip& piece) {
  const CountedStack* c = countedItem(id);
  if (!c) return;
  pieceFlag = 1;
  double& count = *c->counter;
  const bool empty = count <= 0;
  // A counter below 0 can only come from a damaged record; the stack then
  // starts again from this one piece.
  count = (empty ? 0 : count) + 1;
  piece.visible = false;
  piece.on(rt::PointerType::Down).clear();
  piece.on(rt::PointerType::Click).clear();
  if (empty) {
    showCount(id);
    subtakeInv(id);
  } else {
    countAnimation(id);
  }
}

void InventoryRoot::RoundTakeFun() {
  if (MyVar::RoundCount > 0 && !(MyVar::round1_hit && MyVar::round2_hit && MyVar::round3_hit)) return;
  retireItem(9, inv::itemClipOf(*this, 9), 1500);
}

void InventoryRoot::SymbolTakeFun() {
  if (MyVar::SymbolCount > 0 && !(MyVar::injuct1_hit && MyVar::injuct2_hit)) return;
  retireItem(10, inv::itemClipOf(*this, 10), 1500, 1500);
}

// clang-format off
void InventoryRoot::RoundStartFun1()  { countAnimation(9); }
void InventoryRoot::SymbolStartFun1() { countAnimation(10); }
void InventoryRoot::StickStartFun1()  { countAnimation(21); }
void InventoryRoot::NailStartFun1()   { countAnimation(63); }
void InventoryRoot::RoundtextFun()    { showCount(9); }
void InventoryRoot::SymboltextFun()   { showCount(10); }
void InventoryRoot::SticktextFun()    { showCount(21); }
void InventoryRoot::NailtextFun()     { showCount(63); }
void InventoryRoot::RoundCountFun1()  { spendPiece(9); }
void InventoryRoot::SymbolCountFun1() { spendPiece(10); }
void InventoryRoot::StickCountFun1()  { spendPiece(21); }
void InventoryRoot::NailCountFun1()   { spendPiece(63); }
void InventoryRoot::RoundCountFun2()  { giveBackPiece(9); }
void InventoryRoot::SymbolCountFun2() { giveBackPiece(10); }
void InventoryRoot::StickCountFun2()  { giveBackPiece(21); }
void InventoryRoot::NailCountFun2()   { giveBackPiece(63); }
// clang-format on

}  // namespace velmora
