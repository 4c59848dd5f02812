// A press on a bar item: examine it in the panel, or drag it.
#include <cctype>
#include <string>

#include "inventory/bar_layout.h"
#include "inventory/examine_panel.h"
#include "inventory/items.h"
#include "inventory/parts.h"
#include "runtime/press.h"

namespace velmora {

namespace {

// The item id in a bar clip's name: the digits after "md"; 0 when the
// name is not of that form.
int idFromName(const std::string& name) {
  if (name.size() < 3 || name.size() > 5 || name.compare(0, 2, "md") != 0) return 0;
  int id = 0;
  for (std::size_t i = 2; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    id = id * 10 + (name[i] - '0');
  }
  return id;
}

}  // namespace

void InventoryRoot::pannalscontentclicks(const rt::PointerEvent& e) {
  if (coomonboo) return;
  Clip* item = e.currentTarget;
  const int id = item ? idFromName(item->name()) : 0;
  Clip* proxy = inv::proxyOf(*this);
  if (id == 0 || !proxy) return;

  coomonboo = true;
  ans = id;
  anothermov = item->self();
  proxy->alpha = 1;
  proxy->id = item->id;
  proxy->gotoAndStop(ans);
  const rt::Point at = stageToLocal(e.stage);
  valx = static_cast<std::int32_t>(at.x);
  valy = static_cast<std::int32_t>(at.y);

  Clip* panel = inv::panelOf(*this);
  const int frame = examineFrameOf(ans);
  if (frame != 0 && panel && (panel->currentFrame() == 1 || panel->currentFrame() == frame)) {
    // An item that opens the panel when tapped: the press is a tap only
    // if it is let go where it went down; moved away, it drags the item
    // and the panel stays as it is.
    rt::watchPress(runtime().stage, *this, e.stage, bar::kTapSlop,
                   {.dragged = [this](const rt::PointerEvent&) { startItemDrag(); },
                    .released = [this, frame](const rt::PointerEvent&) { openPanelAt(frame); }});
    return;
  }
  startItemDrag();
}

void InventoryRoot::openPanelAt(int frame) {
  Clip* panel = inv::panelOf(*this);
  Clip* proxy = inv::proxyOf(*this);
  coomonboo = false;
  if (!panel || !proxy) return;
  DragClip = true;
  panel->x = ExaminePanel::kOpenX;
  panel->y = ExaminePanel::kOpenY;
  proxy->x = 900;
  proxy->y = 0;
  panel->gotoAndStop(frame);
}

void InventoryRoot::startItemDrag() {
  Clip* proxy = inv::proxyOf(*this);
  rt::ClipPtr item = anothermov.lock();
  if (!proxy || !item) {
    coomonboo = false;
    return;
  }
  dragSpentPiece = false;
  if (const CountedStack* counted = countedItem(ans)) {
    // A stack shows one piece fewer while one is dragged; a stack whose
    // counter is already spent stays as it is, and its drag carries no
    // piece.
    if (*counted->counter >= 1) {
      spendPiece(ans);
      dragSpentPiece = true;
      item->visible = *counted->counter > 0;
    }
  } else {
    item->visible = false;
  }
  rt::Stage& stage = runtime().stage;
  stage.setPointerVisible(false);
  proxy->alpha = 1;
  lockInput();
  bringToFront(proxy);
  stage.startDrag(proxy, true);
  listenForRelease();
}

void InventoryRoot::btncloserfuns(const rt::PointerEvent&) {
  DragClip = false;
  if (Clip* panel = inv::panelOf(*this)) {
    panel->x = ExaminePanel::kClosedX;
    panel->y = ExaminePanel::kOpenY;
    panel->gotoAndStop(1);
  }
}

}  // namespace velmora
