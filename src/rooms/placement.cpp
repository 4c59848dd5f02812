#include "rooms/placement.h"

#include "rooms/f1/f1_room.h"
#include "rooms/main/main_room.h"
#include "rooms/f2/f2_room.h"
#include "rooms/f3/f3_room.h"
#include "rooms/f4/f4_room.h"
#include "rooms/room_frame.h"
#include "rooms/room_view.h"

namespace velmora {

namespace {

template <class View>
rt::ClipFactory roomFrame() {
  return rt::factoryOf<RoomFrame>(rt::factoryOf<View>());
}

constexpr const char* kRoomFrames[] = {"dor1", "dor2", "dor3", "dor4", "dor5"};

// The room view of the scene on show; null on scenes without a room.
RoomView* shownRoomView(const rt::Clip& root) {
  for (const char* name : kRoomFrames) {
    if (rt::Clip* frame = root.child(name)) return frame->childAs<RoomView>("dor");
  }
  return nullptr;
}

}  // namespace

void addRoomChildren(rt::Timeline& root, int firstScene, double left) {
  // Each room frame is a span of its own scene frame: created on entry,
  // destroyed when the scene is left.
  const rt::Placement at{.x = left};
  root.place(kRoomFrames[0], roomFrame<MainRoomView>(), firstScene, firstScene, at);
  root.place(kRoomFrames[1], roomFrame<F1RoomView>(), firstScene + 1, firstScene + 1, at);
  root.place(kRoomFrames[2], roomFrame<F2RoomView>(), firstScene + 2, firstScene + 2, at);
  root.place(kRoomFrames[3], roomFrame<F3RoomView>(), firstScene + 3, firstScene + 3, at);
  root.place(kRoomFrames[4], roomFrame<F4RoomView>(), firstScene + 4, firstScene + 4, at);
}

const std::map<std::string, RoomOperation>& roomOperations() {
  static const std::map<std::string, RoomOperation> ops = {
      {"clipFun1",
       [](rt::Clip& root, std::optional<int>) {
         if (RoomView* view = shownRoomView(root)) view->clipFun1();
       }},
      {"endFun",
       [](rt::Clip& root, std::optional<int>) {
         if (RoomView* view = shownRoomView(root)) view->endFun();
       }},
  };
  return ops;
}

}  // namespace velmora
