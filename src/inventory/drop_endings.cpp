// Resolving a release: the drop table or the fall-through, the three
// endings, the re-arm guard and the follow-up checks of multi-step uses.
#include "inventory/bar_layout.h"
#include "inventory/drop_table.h"
#include "inventory/items.h"
#include "inventory/parts.h"
#include "art/answers.h"
#include "runtime/words.h"
#include "state/my_var.h"

namespace velmora {

namespace {

constexpr double kUsedUpX = -500;  // a bar clip used up by a drop
constexpr double kProxyAsideX = 1500;

rt::ListenerKey releaseKey(const InventoryRoot* ads) { return rt::ListenerKey::member(ads, &InventoryRoot::hitfunscheck); }

}  // namespace

void InventoryRoot::listenForRelease() {
  runtime().stage.on(rt::PointerType::Up).connectWhile(weak_from_this(), releaseKey(this),
                                                       [this](const rt::PointerEvent& e) { hitfunscheck(e); });
}

void InventoryRoot::stopListeningForRelease() { runtime().stage.on(rt::PointerType::Up).disconnect(releaseKey(this)); }

bool InventoryRoot::awaitingRelease() const { return game_.runtime.stage.on(rt::PointerType::Up).connected(releaseKey(this)); }

void InventoryRoot::hitfunscheck(const rt::PointerEvent& e) {
  if (abcdefgh) return;  // a release inside the guard: the drag goes on
  Clip* proxy = inv::proxyOf(*this);
  const int item = proxy ? proxy->id : 0;
  // A drag off an empty counted stack carries no piece: nothing to place,
  // nothing to give back.
  const bool spent = dragSpentPiece;
  dragSpentPiece = false;
  const bool carriesPiece = !countedItem(item) || spent;
  const drop::Row* row = carriesPiece ? drop::firstMatch(*this, item) : nullptr;
  if (row) {
    game_.sound.play(Sfx::DropFits);
    drop::run(*this, *row);
    return;
  }
  // Let go over the room (not back on the bar): a refused drop.
  if (e.stage.x > bar::kLeft + bar::kWidth) game_.sound.play(Sfx::DropRefused);
  // No row matched: the item goes back, a counted one with its piece, and
  // the player is told why nothing happened.
  if (countedItem(item) && spent) giveBackPiece(item);
  answerRefusedDrop(item, e.stage);
  allhidefun();
  unlockInput();
  abcdefgh = true;
  cleartimer = inv::later(*this, 100, &InventoryRoot::boolabcdstru);
}

void InventoryRoot::answerRefusedDrop(int item, rt::Point releasedAt) {
  AnswerLayer* answers = answersOf(*this);
  if (!answers || item == 0) return;
  // Let go where it was picked up, in the bar: that was a tap on the item,
  // and its name is the answer. On a thing in the room whose close-up would
  // take it, the player is sent to the close-up. Anywhere else it was a
  // drop that fits nothing.
  const double dx = releasedAt.x - valx, dy = releasedAt.y - valy;
  const bool tapped = dx * dx + dy * dy <= bar::kTapSlop * bar::kTapSlop && releasedAt.x < bar::kLeft + bar::kWidth;
  if (tapped) {
    answers->caption({bar::kLeft + bar::kWidth + 14, releasedAt.y}, itemInfo(item).caption);
  } else if (drop::shutCloseUpFor(*this, item)) {
    answers->word(releasedAt, rt::textKey("answer.look_closer"));
  } else {
    answers->word(releasedAt, rt::textKey("answer.doesnt_fit"));
  }
}

void InventoryRoot::boolabcdstru() { abcdefgh = false; }

void InventoryRoot::coomonremo() {
  rt::Stage& stage = runtime().stage;
  stage.setPointerVisible(true);
  if (Clip* proxy = inv::proxyOf(*this)) proxy->x = kProxyAsideX;
  stage.stopDrag();
  stopListeningForRelease();
  coomonboo = false;
  retireItem(ans, anothermov.lock().get(), kUsedUpX);
}

void InventoryRoot::handOver() {
  handedOver = ans;
  rt::Stage& stage = runtime().stage;
  stage.setPointerVisible(true);
  stage.stopDrag();
  if (Clip* proxy = inv::proxyOf(*this)) proxy->alpha = 0;
  stopListeningForRelease();
}

void InventoryRoot::allhidefun() {
  rt::Stage& stage = runtime().stage;
  stage.setPointerVisible(true);
  Clip* proxy = inv::proxyOf(*this);
  if (proxy) proxy->alpha = 0;
  stage.stopDrag();
  lockInput();
  stopListeningForRelease();
  coomonboo = false;
  if (!proxy) {
    showobjects();
    return;
  }
  runtime().tweens.to(*proxy, 0.01, {.x = double(valx), .y = double(valy), .ease = rt::Ease::SineIn,
                                     .onComplete = inv::guarded(*this, [](InventoryRoot& a) { a.showobjects(); })});
}

void InventoryRoot::showobjects() {
  if (Clip* proxy = inv::proxyOf(*this)) {
    proxy->x = kProxyAsideX;
    proxy->alpha = 1;
  }
  for (int id = 1; id <= kItemCount; ++id) {
    if (Clip* item = inv::itemClipOf(*this, id)) {
      item->alpha = 1;
      item->visible = true;
    }
  }
  unlockInput();
}

void InventoryRoot::Round_Fun() {
  if (!(MyVar::round1_hit && MyVar::round2_hit && MyVar::round3_hit)) return;
  MyVar::round_hit = true;
  if (Clip* box = find("dor4.dor.m2.box")) box->gotoAndPlay(2);
}

void InventoryRoot::checkfun() {
  using M = MyVar;
  if (!(M::usi1_hit && M::usi2_hit && M::usi3_hit && M::tupe1_hit && M::tupe2_hit && M::bot_hit && M::gas_hit)) return;
  // Already started: the assembly found all seven parts in when it was
  // shown again within the half second.
  if (M::all_hit) return;
  M::all_hit = true;
  if (Clip* box = find("dor5.dor.m3.box")) box->gotoAndPlay(2);
}

void InventoryRoot::glassfun() {
  if (!(MyVar::glass1_hit && MyVar::glass2_hit && MyVar::glass3_hit)) {
    allhidefun();
    return;
  }
  obj2TakeFun();
  coomonboo = false;
  unlockInput();
}

void InventoryRoot::usifun() {
  // The crystal is settled once for each hand-over. The bench's slot asks
  // again as it seats the crystal, after the drop's own call has already
  // brought it back or used it up; by then the player may be dragging
  // something else, and that drag must go on untouched.
  if (handedOver != rooms::kBlueCrystal) return;
  handedOver = 0;
  if (!(MyVar::usi1_hit && MyVar::blue_hit)) {
    allhidefun();
    return;
  }
  obj26TakeFun();
  coomonboo = false;
  unlockInput();
}

void InventoryRoot::settleUsedItem(int id) {
  switch (id) {
    case rooms::kGlass:
      glassfun();
      return;
    case rooms::kBlueCrystal:
      usifun();
      return;
    default:
      log().warn("inventory: item " + std::to_string(id) + " has no targets to settle; nothing was done");
  }
}

}  // namespace velmora
