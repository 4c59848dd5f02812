#pragma once
// Operations by name: the game's clip scripts and the playtest runner call
// the root's operations through tables of these. An operation takes an
// optional integer; pointer handlers get an event at the pointer's position
// (targeting `on`, or the stage).
#include <functional>
#include <optional>

#include "runtime/clip.h"
#include "runtime/runtime.h"

namespace velmora::rt {

template <class Root>
using OperationOf = std::function<void(Root&, std::optional<int> arg)>;

inline PointerEvent eventAtPointer(const Clip& root, Clip* on = nullptr) {
  const Runtime* r = root.runtime();
  return PointerEvent{PointerType::Down, r ? r->stage.pointer() : Point{}, on, on};
}

namespace detail {
template <class>
struct MemberClass;
template <class T, class... A>
struct MemberClass<void (T::*)(A...)> {
  using type = T;
};
}  // namespace detail

// An operation without arguments: root.F().
template <auto F, class Root = typename detail::MemberClass<decltype(F)>::type>
OperationOf<Root> plain() {
  return [](Root& a, std::optional<int>) { (a.*F)(); };
}

// A pointer handler: root.F(an event at the pointer).
template <auto F, class Root = typename detail::MemberClass<decltype(F)>::type>
OperationOf<Root> handler() {
  return [](Root& a, std::optional<int>) { (a.*F)(eventAtPointer(a)); };
}

}  // namespace velmora::rt
