// `reveal PATH`: scrolls the inventory bar with its own arrows, tap by tap,
// until a held item lies in the window between them.
#include <algorithm>

#include "inventory/bar_layout.h"
#include "inventory/inventory_bar.h"
#include "runner.h"

namespace velmora::playtest {

namespace {

InventoryBar* barOf(rt::Clip* clip) {
  for (rt::Clip* p = clip; p; p = p->parent()) {
    if (auto* bar = dynamic_cast<InventoryBar*>(p)) return bar;
  }
  return nullptr;
}

bool locked(const rt::Clip* root) { return root && !root->mouseEnabled && !root->mouseChildren; }

}  // namespace

bool Runner::reveal(const Command& c, const std::string& path) {
  auto* item = dynamic_cast<InventoryItem*>(resolve(path));
  if (!item) return error(c, path + " is not an item of the inventory bar");
  InventoryBar* bar = barOf(item);
  rt::Clip* up = bar ? bar->child("Up_Arr") : nullptr;
  rt::Clip* down = bar ? bar->child("Down_Arr") : nullptr;
  rt::Clip* content = bar ? bar->child("content") : nullptr;
  if (!up || !down || !content) return error(c, path + " is not in a bar with both scroll arrows");
  const IntList& held = world_->host.ads().array;
  if (std::find(held.begin(), held.end(), item->itemId()) == held.end()) {
    return error(c, "item " + std::to_string(item->itemId()) + " is not held, so " + path + " cannot be revealed");
  }
  rt::Clip* root = world_->runtime.stage.root();
  // An item that was just picked up still flies in and slides to its slot:
  // wait, a frame at a time, until it stands still (a few seconds at most).
  for (int f = 0; f < 5 * rt::Stage::kFrameRate; ++f) {
    const rt::Rect was = item->stageBounds();
    frame();
    const rt::Rect now = item->stageBounds();
    if (now.x == was.x && now.y == was.y && !locked(root)) break;
  }

  // One tap per page; the bar has kPages positions, so more taps than that
  // mean the item cannot be reached.
  for (int taps = 0;; ++taps) {
    const rt::Rect a = up->stageBounds(), b = down->stageBounds(), it = item->stageBounds();
    const double top = a.bottom(), bottom = b.y;
    if (it.empty) return error(c, path + " has nothing drawn");
    const bool across = it.x >= std::min(a.x, b.x) && it.right() <= std::max(a.right(), b.right());
    if (!across) return error(c, path + " is not in the bar's column (x " + std::to_string(it.x) + ")");
    if (it.y >= top && it.bottom() <= bottom) return true;
    if (taps >= bar::kPages) return error(c, path + " is still out of view after " + std::to_string(taps) + " taps");
    // Content below the window comes up under the up arrow, content above
    // it comes down under the down arrow.
    const bool below = it.bottom() > bottom;
    const std::string arrow = below ? "the bar's Up_Arr" : "the bar's Down_Arr";
    const double before = content->y;
    if (!tap(c, below ? up : down, arrow)) return false;
    // The page slides under the input lock; wait, a frame at a time, until
    // the lock lifts (a few seconds at most).
    for (int f = 0; locked(root) && f < 5 * rt::Stage::kFrameRate; ++f) frame();
    if (locked(root)) return error(c, "the input lock stayed on after a tap on " + arrow);
    if (content->y == before) {
      return error(c, path + " cannot be brought into view: a tap on " + arrow + " did not scroll the bar");
    }
  }
}

}  // namespace velmora::playtest
