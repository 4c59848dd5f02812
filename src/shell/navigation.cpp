// Walking between the scenes: the scene frames' entry actions, the arrows
// and their table of moves, the first-entry set-up, and the input lock.
#include <string_view>

#include "shell/ads.h"
#include "shell/busy_mark.h"
#include "shell/hud.h"
#include "state/my_var.h"

namespace velmora {

using rt::PointerType;

namespace {

// Where each arrow leads from each scene; null: the press does nothing.
struct Moves {
  std::string_view scene;
  const char* right;
  const char* left;
  const char* up;
  // Kept apart from `up` because the two differ: "main" shows the arrow though it leads nowhere,
  // and "f3" has a target but hides the arrow.
  bool upShown;
};

// clang-format off
constexpr Moves kMoves[] = {
  // scene   Right_btn  Left_btn  Up_btn   Up_btn shown
  {"main",   "f1",      nullptr,  nullptr, true},
  {"f1",     "f2",      "main",   "f3",    true},
  {"f2",     "f3",      "f1",     nullptr, true},
  {"f3",     "f4",      "f2",     "f4",    false},
  {"f4",     "f5",      "f3",     nullptr, false},
  {"f5",     "f6",      "f4",     nullptr, false},
  {"f6",     nullptr,   "f5",     nullptr, false},
};
// clang-format on

const Moves* movesFrom(std::string_view scene) {
  // Returns a pointer into the constant table, so it stays valid. A label that is not a listed
  // scene gives null, which callers must check.
  for (const Moves& m : kMoves) {
    if (m.scene == scene) return &m;
  }
  return nullptr;
}

}  // namespace

// Set on the root, this shuts out taps on everything under it until EnabledFunc() runs.
void Ads::DisabledFunc() {
  mouseEnabled = false;
  mouseChildren = false;
}

void Ads::EnabledFunc() {
  mouseEnabled = true;
  mouseChildren = true;
  // Taps are taken again: the busy answer to the last refused one goes.
  if (auto* busy = childAs<BusyMark>("busy")) busy->hide();
}

// Locks input for 10 ms, then unlocks it and jumps, so a second press cannot start another move in
// between. A null target returns before the sound and the lock, which makes an arrow that leads
// nowhere silent.
void Ads::moveTo(const char* target, bool replayFade) {
  if (!target) return;
  game_.sound.play(Sfx::Tap);
  DisabledFunc();
  // The delayed callback gets its own copy of the name, as it runs after this call has returned.
  std::string scene = target;
  clock().after(10, rt::guardedBy(*this, [this, scene, replayFade] {
    EnabledFunc();
    if (replayFade) {
      if (Clip* fade = child("BlackTween")) fade->gotoAndPlay(2);
    }
    gotoAndStop(scene);
  }));
}

// The scene is read at the moment of the press, so one handler serves every scene. Of the three
// arrows only this one replays the fade.
void Ads::Right_btnFun(const rt::PointerEvent&) {
  if (const Moves* m = movesFrom(currentLabel())) moveTo(m->right, true);
}

void Ads::Left_btnFun(const rt::PointerEvent&) {
  if (const Moves* m = movesFrom(currentLabel())) moveTo(m->left, false);
}

void Ads::Up_btnFun(const rt::PointerEvent&) {
  if (const Moves* m = movesFrom(currentLabel())) moveTo(m->up, false);
}

// The root's own Down_btn stays hidden; pressing it does nothing.
void Ads::Down_btnFun(const rt::PointerEvent&) {}

// Runs on every scene entry and once more within the first coomonfunscalls(), on whichever arrows
// are present.
void Ads::subscribeArrows() {
  if (Clip* b = child("Right_btn")) b->on(PointerType::Down).connect(this, &Ads::Right_btnFun);
  if (Clip* b = child("Left_btn")) b->on(PointerType::Down).connect(this, &Ads::Left_btnFun);
  if (Clip* b = child("Up_btn")) b->on(PointerType::Down).connect(this, &Ads::Up_btnFun);
}

// Brings the shared controls in line with the scene just reached. With a label outside the table
// `m` is null: Up is hidden and all three arrows read as leading nowhere.
void Ads::enterScene(int frame) {
  stop();
  const bool onMain = frame == kFirstScene;
  if (onMain) {
    if (Clip* v = child("watch_vid")) v->visible = false;
    if (Clip* w = child("walk_btn")) w->handCursor = true;
    armRateButton(child("rateBtn"));
    clearDragFlag();
    coomonfunscalls();
  }
  const Moves* m = movesFrom(currentLabel());
  if (Clip* b = child("Right_btn")) b->visible = true;
  if (Clip* b = child("Left_btn")) b->visible = true;
  if (Clip* b = child("Up_btn")) b->visible = m && m->upShown;
  if (Clip* b = child("Down_btn")) b->visible = false;
  subscribeArrows();
  MyVar::lastFrame = frame;
  if (MyVar::so) MyVar::so->set("lastFrame", frame);
  game_.sound.enterScene(currentLabel());
  // On "main" this returns at once, because the call above has already done the set-up. It does
  // the work when the first scene entered is another one.
  coomonfunscalls();
  // The arrows that lead nowhere from here stay shown but read as disabled.
  if (auto* b = childAs<SceneArrow>("Right_btn")) b->setLeads(m && m->right);
  if (auto* b = childAs<SceneArrow>("Left_btn")) b->setLeads(m && m->left);
  if (auto* b = childAs<SceneArrow>("Up_btn")) b->setLeads(m && m->up);
  if (onMain) coomonenterfun();
}

// One-time set-up of the game's shared controls, clock and inventory; `once` turns later calls
// into no-ops.
void Ads::coomonfunscalls() {
  if (once) return;
  if (Clip* popUp = child("popUp")) popUp->visible = false;
  isConnectionOn();
  if (Clip* fade = child("BlackTween")) fade->visible = false;
  // From here on handleDeactivate() saves the game, as it does so only while this flag is set.
  once = true;
  if (Clip* bg = child("pauseBg")) bg->visible = false;
  // Shown now because the clock's first tick comes only after a second.
  if (auto* clockText = childAs<rt::TextField>("timer_txt")) clockText->setText(min + ":" + sec);
  // A clock left from an earlier set-up is cancelled first; two running together would call
  // gametimer() twice a second.
  if (gid) clock().cancel(gid);
  gid = clock().every(1000, rt::guardedBy(*this, [this] { gametimer(); }));
  for (const char* name : {"pause_btn", "Right_btn", "Left_btn", "Up_btn", "pannals"}) {
    if (Clip* c = child(name)) c->handCursor = true;
  }
  subscribeArrows();
  // Pause and Down are connected only here, unlike the arrows, which enterScene() connects again
  // for each scene.
  if (Clip* p = child("pause_btn")) p->on(PointerType::Down).connect(this, &Ads::pauseGame);
  if (Clip* d = child("Down_btn")) d->on(PointerType::Down).connect(this, &Ads::Down_btnFun);
  if (Clip* v = child("watch_vid")) v->visible = false;
  if (Clip* w = child("walk_btn")) w->handCursor = true;
  inventoryGameSetUp(InventoryStep::Counts);
  showSmartBanner();
  inventoryGameSetUp(InventoryStep::Layout);
  inventoryGameSetUp(InventoryStep::Items);
}

}  // namespace velmora
