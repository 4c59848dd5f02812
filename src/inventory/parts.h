#pragma once
// The inventory's clips as the root's operations reach them, and the
// one-shot delays they start. Inside src/inventory only.
#include <string>

#include "runtime/guard.h"
#include "inventory/inventory_root.h"

namespace velmora::inv {

inline rt::Clip* proxyOf(const InventoryRoot& ads) { return ads.child("called"); }
inline rt::Clip* panelOf(const InventoryRoot& ads) { return ads.child("panel"); }
inline rt::Clip* barContentOf(const InventoryRoot& ads) { return ads.find("pannals.content"); }

// The bar's item clip mdN; null when the bar is not on this frame.
inline rt::Clip* itemClipOf(const InventoryRoot& ads, int id) {
  rt::Clip* content = barContentOf(ads);
  return content ? content->child(rt::numberedName("md", id)) : nullptr;
}

// Slot marker nnK; null beyond the last marker.
inline rt::Clip* slotMarkerOf(const InventoryRoot& ads, int k) {
  rt::Clip* content = barContentOf(ads);
  return content ? content->child(rt::numberedName("nn", k)) : nullptr;
}

// Runs an operation of the root `ms` from now on behalf of the clip
// `serves`, unless that clip is gone (or off the stage) by then; returns
// the timer.
inline rt::TimerId later(InventoryRoot& ads, rt::Clip& serves, double ms, void (InventoryRoot::*op)()) {
  return ads.clock().after(ms, rt::guardedBy(serves, [&ads, op] { (ads.*op)(); }));
}
// The same for work that serves the root itself.
inline rt::TimerId later(InventoryRoot& ads, double ms, void (InventoryRoot::*op)()) { return later(ads, ads, ms, op); }

// Wraps `fn(InventoryRoot&)` for a callback that may run after the root is gone (or
// off the stage, after a restart): then it does nothing.
template <class F>
auto guarded(InventoryRoot& ads, F fn) {
  return rt::guardedBy(ads, [&ads, fn] { fn(ads); });
}

// Removes every occurrence of `id` from the held list; false when it was
// not there.
inline bool removeFromList(IntList& list, int id) { return std::erase(list, id) > 0; }

}  // namespace velmora::inv
