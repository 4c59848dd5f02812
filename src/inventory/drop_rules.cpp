// Walking the drop table: matching a release against a row, and running
// the row that won.
#include <string>

#include "inventory/drop_table.h"
#include "inventory/parts.h"
#include "rooms/hotspot.h"
#include "rooms/placement.h"

namespace velmora::drop {

namespace {

bool checkHolds(const InventoryRoot& ads, const Check& c) {
  switch (c.kind) {
    case Check::Kind::Frame: {
      const rt::Clip* clip = ads.find(c.path);
      return clip && clip->currentFrame() == c.frame;
    }
    case Check::Kind::Label: {
      const rt::Clip* clip = ads.find(c.path);
      return clip && clip->currentLabel() == c.label;
    }
    case Check::Kind::FlagOn:
      return *c.flag;
    case Check::Kind::FlagOff:
      return !*c.flag;
  }
  return false;
}

// The clip a step acts on; a missing one is a line in the log, since the
// row's conditions found the target in place a moment ago.
rt::Clip* target(InventoryRoot& ads, const Row& row, const Step& s) {
  rt::Clip* clip = ads.find(s.path);
  if (!clip) ads.log().warn("drop row " + std::to_string(row.number) + ": no clip at " + s.path);
  return clip;
}

// The target that took the drop: the clip holding the row's drop area.
rt::Clip* dropTarget(InventoryRoot& ads, const Row& row) {
  rt::Clip* area = ads.find(row.area);
  rt::Clip* to = area ? area->parent() : nullptr;
  if (!to) ads.log().warn("drop row " + std::to_string(row.number) + ": no target holds " + row.area);
  return to;
}

void apply(InventoryRoot& ads, const Row& row, const Step& s) {
  switch (s.kind) {
    case Step::Kind::Set:
      *s.flag = true;
      break;
    case Step::Kind::Play:
      if (rt::Clip* c = target(ads, row, s)) c->gotoAndPlay(s.frame);
      break;
    case Step::Kind::PlayLabel:
      if (rt::Clip* c = target(ads, row, s)) c->gotoAndPlay(std::string(s.label));
      break;
    case Step::Kind::Show:
    case Step::Kind::Hide:
      if (rt::Clip* c = target(ads, row, s)) c->visible = s.kind == Step::Kind::Show;
      break;
    case Step::Kind::Lock:
      ads.lockInput();
      break;
    case Step::Kind::Unlock:
      ads.unlockInput();
      break;
    case Step::Kind::Rearm:
      // The room view on show re-arms its hotspots; the row names the view
      // it expects, so that a row run elsewhere says so.
      if (target(ads, row, s)) roomOperations().at("clipFun1")(ads, std::nullopt);
      break;
    case Step::Kind::Call:
      (ads.*s.op)();
      break;
    case Step::Kind::Later:
      // A late check belongs to the target that took the drop. Once that
      // target is gone (its view left, its scene changed) the check does
      // nothing, and never acts on whatever the view shows in its place;
      // the target, shown again, picks up from the flags itself.
      if (rt::Clip* to = dropTarget(ads, row)) inv::later(ads, *to, s.ms, s.op);
      break;
  }
}

}  // namespace

bool holds(const InventoryRoot& ads, const Row& row, int item) {
  if (row.item != item) return false;
  if (row.place.scene) {
    if (ads.currentLabel() != row.place.scene || ads.DragClip) return false;
  } else {
    const rt::Clip* panel = inv::panelOf(ads);
    if (!panel || panel->currentFrame() != row.place.panelFrame) return false;
  }
  const rt::Clip* area = ads.find(row.area);
  const rt::Clip* proxy = inv::proxyOf(ads);
  if (!area || !proxy || !proxy->hitTestObject(*area)) return false;
  for (const Check& c : row.checks) {
    if (!checkHolds(ads, c)) return false;
  }
  return true;
}

const Row* firstMatch(const InventoryRoot& ads, int item) {
  for (const Row& row : table()) {
    if (holds(ads, row, item)) return &row;
  }
  return nullptr;
}

namespace {

// The hotspot whose close-up holds `area`: the longest leading part of the
// path that names a hotspot on show; null when none does.
const rt::Clip* hotspotHolding(const InventoryRoot& ads, const std::string& area) {
  for (std::size_t end = area.rfind('.'); end != std::string::npos && end > 0; end = area.rfind('.', end - 1)) {
    const rt::Clip* clip = ads.find(area.substr(0, end));
    if (dynamic_cast<const Hotspot*>(clip)) return clip;
  }
  return nullptr;
}

bool flagsHold(const Row& row) {
  for (const Check& c : row.checks) {
    const bool isFlag = c.kind == Check::Kind::FlagOn || c.kind == Check::Kind::FlagOff;
    if (isFlag && *c.flag != (c.kind == Check::Kind::FlagOn)) return false;
  }
  return true;
}

}  // namespace

const rt::Clip* shutCloseUpFor(const InventoryRoot& ads, int item) {
  const rt::Clip* proxy = inv::proxyOf(ads);
  if (!proxy || ads.DragClip) return nullptr;
  for (const Row& row : table()) {
    if (row.item != item || !row.place.scene || ads.currentLabel() != row.place.scene) continue;
    // An area on show took part in the row's own test; this is about the
    // areas the room view does not show.
    if (ads.find(row.area)) continue;
    const rt::Clip* spot = hotspotHolding(ads, row.area);
    if (!spot || spot->currentFrame() != 1 || !spot->handCursor || !flagsHold(row)) continue;
    if (proxy->hitTestObject(*spot)) return spot;
  }
  return nullptr;
}

void run(InventoryRoot& ads, const Row& row) {
  for (const Step& s : row.effect) apply(ads, row, s);
  switch (row.ending) {
    case Ending::UseUp:
      ads.coomonremo();
      break;
    case Ending::HandOver:
      ads.handOver();
      break;
    case Ending::Return:
      ads.allhidefun();
      break;
  }
  for (const Step& s : row.then) apply(ads, row, s);
  // Every row records progress (a flag, an item or a piece used up): it is
  // saved at once, as a pick-up is, so that a crash cannot undo it.
  ads.writeSlot();
  ads.abcdefgh = true;
  ads.cleartimer = inv::later(ads, row.rearmMs, &InventoryRoot::boolabcdstru);
}

}  // namespace velmora::drop
