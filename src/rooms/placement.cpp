#include "rooms/placement.h"

#include "inventory/bar_layout.h"
#include "rooms/f1/f1_room.h"
#include "rooms/main/main_room.h"
#include "rooms/f2/f2_room.h"
#include "rooms/f3/f3_room.h"
#include "rooms/f4/f4_room.h"
#include "rooms/room_frame.h"
#include "rooms/room_view.h"
#include "shell/ads.h"

namespace velmora {

namespace {

template <class View>
rt::ClipFactory roomFrame() {
  return [] { return rt::ClipPtr(rt::Clip::create<RoomFrame>([] { return rt::ClipPtr(rt::Clip::create<View>()); })); };
}

// The rooms draw in their own coordinates, x 0..712; the inventory bar
// takes the canvas's left edge, so the room area starts right of it.
constexpr double kRoomLeft = bar::kLeft + bar::kWidth;

}  // namespace

void addRoomChildren(rt::Timeline& root) {
  // Each room frame is a span of its own scene frame: created on entry,
  // destroyed when the scene is left.
  const int main = Ads::kFirstScene;
  const rt::Placement at{.x = kRoomLeft};
  root.place("dor1", roomFrame<MainRoomView>(), main, main, at);
  root.place("dor2", roomFrame<F1RoomView>(), main + 1, main + 1, at);
  root.place("dor3", roomFrame<F2RoomView>(), main + 2, main + 2, at);
  root.place("dor4", roomFrame<F3RoomView>(), main + 3, main + 3, at);
  root.place("dor5", roomFrame<F4RoomView>(), main + 4, main + 4, at);
}

namespace {
// The room view of the scene on show; null on scenes without a room.
RoomView* shownRoomView(Ads& ads) {
  for (const char* name : {"dor1", "dor2", "dor3", "dor4", "dor5"}) {
    if (auto* frame = ads.childAs<RoomFrame>(name)) return frame->view();
  }
  return nullptr;
}
}  // namespace

void addRoomOperations(std::map<std::string, std::function<void(Ads&, std::optional<int>)>>& ops) {
  // The shown room view's own operations: re-arm its hotspots from MyVar,
  // and close its open close-up.
  ops["clipFun1"] = [](Ads& ads, std::optional<int>) {
    if (RoomView* view = shownRoomView(ads)) view->clipFun1();
  };
  ops["endFun"] = [](Ads& ads, std::optional<int>) {
    if (RoomView* view = shownRoomView(ads)) view->endFun();
  };
}

}  // namespace velmora
