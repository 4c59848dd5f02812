/*
 * Tells a tap from a drag by hanging two listeners on the stage, one for moves and one for
 * releases, both keyed to the owner clip. Whichever decides the press first removes both listeners
 * and then runs its answer.
 */
#include "runtime/press.h"

#include <memory>

namespace velmora::rt {

namespace {

// The key pairs the owner's address with a name, so a later disconnect for the same owner finds
// the listener that was connected.
ListenerKey moveKey(const Clip& owner) { return ListenerKey::named(&owner, "rt.press.move"); }
ListenerKey upKey(const Clip& owner) { return ListenerKey::named(&owner, "rt.press.up"); }

}  // namespace

void endPressWatch(Stage& stage, const Clip& owner) {
  stage.on(PointerType::Move).disconnect(moveKey(owner));
  stage.on(PointerType::Up).disconnect(upKey(owner));
}

void watchPress(Stage& stage, Clip& owner, Point start, double slop, PressAnswers answers) {
  endPressWatch(stage, owner);
  auto shared = std::make_shared<PressAnswers>(std::move(answers));
  Stage* on = &stage;
  const Clip* who = &owner;
  stage.on(PointerType::Move).connectWhile(owner.weak_from_this(), moveKey(owner),
                                           [on, who, start, slop, shared](const PointerEvent& e) {
                                             const double dx = e.stage.x - start.x, dy = e.stage.y - start.y;
                                             // Squared lengths avoid a root, and the limit itself
                                             // still counts as inside: with slop 5, a move of (3,
                                             // 4) gives 25 <= 25 and the watch goes on.
                                             if (dx * dx + dy * dy <= slop * slop) return;
                                             // Ended before the answer runs, so that a new watch
                                             // the answer starts for this owner is not torn down.
                                             endPressWatch(*on, *who);
                                             if (shared->dragged) shared->dragged(e);
                                           });
  stage.on(PointerType::Up).connectWhile(owner.weak_from_this(), upKey(owner),
                                         [on, who, shared](const PointerEvent& e) {
                                           endPressWatch(*on, *who);
                                           if (shared->released) shared->released(e);
                                         });
}

}  // namespace velmora::rt
