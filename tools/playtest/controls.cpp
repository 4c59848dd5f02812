/*
 * Answers which clips react to a pointer and names them, by reading handlers, the hand cursor and
 * the chain of parents.
 */
#include "controls.h"

namespace velmora::playtest {

bool listens(const rt::Clip& c) {
  auto& clip = const_cast<rt::Clip&>(c);  // the signals are looked at, not changed
  for (auto t : {rt::PointerType::Down, rt::PointerType::Up, rt::PointerType::Click}) {
    if (clip.on(t).size() > 0) return true;
  }
  return c.handCursor;
}

const rt::Clip* controlAt(const rt::Clip* c) {
  for (; c; c = c->parent()) {
    if (c->handCursor) return c;
  }
  return nullptr;
}

std::string pathOf(const rt::Clip* clip) {
  std::string path;
  // The root has no parent and is left out: an unnamed Door inside hall gives hall.@Door.
  for (const rt::Clip* p = clip; p && p->parent(); p = p->parent()) {
    std::string n = p->name().empty() ? std::string("@") + p->className() : p->name();
    path = path.empty() ? n : n + "." + path;
  }
  return path.empty() ? "root" : path;
}

}  // namespace velmora::playtest
