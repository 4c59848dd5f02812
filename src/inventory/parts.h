#pragma once
// The inventory's clips as the root's operations reach them, and the
// one-shot delays they start. Inside src/inventory only.
#include <string>

#include "shell/ads.h"

namespace velmora::inv {

inline rt::Clip* proxyOf(const Ads& ads) { return ads.child("called"); }
inline rt::Clip* panelOf(const Ads& ads) { return ads.child("panel"); }
inline rt::Clip* barContentOf(const Ads& ads) { return ads.find("pannals.content"); }

// The bar's item clip mdN; null when the bar is not on this frame.
inline rt::Clip* itemClipOf(const Ads& ads, int id) {
  rt::Clip* content = barContentOf(ads);
  return content ? content->child("md" + std::to_string(id)) : nullptr;
}

// Slot marker nnK; null beyond the last marker.
inline rt::Clip* slotMarkerOf(const Ads& ads, int k) {
  rt::Clip* content = barContentOf(ads);
  return content ? content->child("nn" + std::to_string(k)) : nullptr;
}

// Runs an operation of the root `ms` from now, unless the root is gone by
// then. These delays are never cancelled.
inline rt::TimerId later(Ads& ads, double ms, void (Ads::*op)()) {
  std::weak_ptr<rt::Clip> self = ads.self();
  return ads.clock().after(ms, [self, op] {
    if (auto root = std::static_pointer_cast<Ads>(self.lock())) ((*root).*op)();
  });
}

// Wraps `fn(Ads&)` for a callback that may run after the root is gone:
// then it does nothing.
template <class F>
auto guarded(Ads& ads, F fn) {
  std::weak_ptr<rt::Clip> self = ads.self();
  return [self, fn] {
    if (auto root = std::static_pointer_cast<Ads>(self.lock())) fn(*root);
  };
}

// Removes every occurrence of `id` from the held list; false when it was
// not there.
inline bool removeFromList(IntList& list, int id) { return std::erase(list, id) > 0; }

}  // namespace velmora::inv
