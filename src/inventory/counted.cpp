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

void Ads::showCount(int id) {
  const CountedStack* c = countedItem(id);
  Clip* item = inv::itemClipOf(*this, id);
  if (!c || !item) return;
  if (auto* text = item->childAs<rt::TextField>("gtxt")) text->setText(countText(*c->counter));
}

void Ads::spendPiece(int id) {
  if (const CountedStack* c = countedItem(id)) {
    *c->counter -= 1;
    showCount(id);
  }
}

void Ads::giveBackPiece(int id) {
  if (const CountedStack* c = countedItem(id)) {
    *c->counter += 1;
    showCount(id);
  }
}

void Ads::countAnimation(int id) {
  if (!countedItem(id)) return;
  DisabledFunc();
  Clip* proxy = inv::proxyOf(*this);
  if (!proxy) {
    showCount(id);
    EnabledFunc();
    return;
  }
  proxy->alpha = 1;
  rt::Point at = stageToLocal(runtime().stage.pointer());
  proxy->x = at.x;
  proxy->y = at.y;
  proxy->gotoAndStop(id);
  bringToFront(proxy);
  // Up to the middle growing, back to its size, then the count shows.
  auto done = inv::guarded(*this, [id](Ads& a) {
    if (Clip* p = inv::proxyOf(a)) p->x = -500;
    a.showCount(id);
    a.EnabledFunc();
  });
  runtime().tweens.sequence(
      *proxy, {{0.5, {.x = kCountMiddle.x, .y = kCountMiddle.y, .scaleX = kCountGrow, .scaleY = kCountGrow}},
               {0.2, {.scaleX = 1, .scaleY = 1, .onComplete = done}}});
}

void Ads::takeCountedPiece(int id, double& pieceFlag, rt::Clip& piece) {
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

void Ads::RoundTakeFun() {
  if (MyVar::RoundCount > 0 && !(MyVar::round1_hit && MyVar::round2_hit && MyVar::round3_hit)) return;
  if (Clip* item = inv::itemClipOf(*this, 9)) item->x = 1500;
  inv::removeFromList(array, 9);
  funloop();
}

void Ads::SymbolTakeFun() {
  if (MyVar::SymbolCount > 0 && !(MyVar::injuct1_hit && MyVar::injuct2_hit)) return;
  if (Clip* item = inv::itemClipOf(*this, 10)) {
    item->x = 1500;
    item->y = 1500;
  }
  inv::removeFromList(array, 10);
  funloop();
}

// clang-format off
void Ads::RoundStartFun1()  { countAnimation(9); }
void Ads::SymbolStartFun1() { countAnimation(10); }
void Ads::StickStartFun1()  { countAnimation(21); }
void Ads::NailStartFun1()   { countAnimation(63); }
void Ads::RoundtextFun()    { showCount(9); }
void Ads::SymboltextFun()   { showCount(10); }
void Ads::SticktextFun()    { showCount(21); }
void Ads::NailtextFun()     { showCount(63); }
void Ads::RoundCountFun1()  { spendPiece(9); }
void Ads::SymbolCountFun1() { spendPiece(10); }
void Ads::StickCountFun1()  { spendPiece(21); }
void Ads::NailCountFun1()   { spendPiece(63); }
void Ads::RoundCountFun2()  { giveBackPiece(9); }
void Ads::SymbolCountFun2() { giveBackPiece(10); }
void Ads::StickCountFun2()  { giveBackPiece(21); }
void Ads::NailCountFun2()   { giveBackPiece(63); }
// clang-format on

}  // namespace velmora
