#pragma once
// Builders for entries of the by-name table of Ads operations: an
// operation without arguments, or a pointer handler called with an event at
// the pointer's position (targeting `on`, or the stage).
#include "shell/ads.h"
#include "shell/operations.h"

namespace velmora::ops {

inline rt::PointerEvent eventAtPointer(Ads& a, rt::Clip* on = nullptr) {
  return rt::PointerEvent{rt::PointerType::Down, a.runtime().stage.pointer(), on, on};
}

template <void (Ads::*F)()>
Operation plain() {
  return [](Ads& a, std::optional<int>) { (a.*F)(); };
}

template <void (Ads::*F)(const rt::PointerEvent&)>
Operation handler() {
  return [](Ads& a, std::optional<int>) { (a.*F)(eventAtPointer(a)); };
}

}  // namespace velmora::ops
