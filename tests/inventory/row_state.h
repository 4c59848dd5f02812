#pragma once
// A drop row's state in the whole game, for tests that need the real rooms
// and panel contents rather than stand-ins.
#include "game_fixture.h"
#include "inventory/drop_table.h"
#include "state/my_var.h"

namespace velmora::test {

// In a game under way: enters the room or opens the panel frame the row is
// for, then makes its checks hold in their order (outer clips first).
inline void enterRowState(Game& g, const drop::Row& row) {
  for (const drop::Check& k : row.checks) {
    if (k.kind == drop::Check::Kind::FlagOn || k.kind == drop::Check::Kind::FlagOff) {
      *const_cast<bool*>(k.flag) = k.kind == drop::Check::Kind::FlagOn;
    }
  }
  if (row.place.scene) {
    g.ads().gotoAndStop(std::string(row.place.scene) == "main" ? "f1" : "main");
    g.ads().gotoAndStop(row.place.scene);
  } else {
    g.at("panel")->gotoAndStop(row.place.panelFrame);
  }
  for (const drop::Check& k : row.checks) {
    rt::Clip* c = k.path ? g.at(k.path) : nullptr;
    if (!c) continue;  // the caller finds it missing
    if (k.kind == drop::Check::Kind::Frame) c->gotoAndStop(k.frame);
    if (k.kind == drop::Check::Kind::Label) c->gotoAndStop(std::string(k.label));
  }
}

}  // namespace velmora::test
