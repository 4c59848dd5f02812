#include "rooms/item_art.h"

#include "art/item_art.h"
#include "rooms/hotspot.h"
#include "state/my_var.h"

namespace velmora {

bool glassIsFull() {
  if (MyVar::glass3_hit) return false;
  return MyVar::glass2_hit ? MyVar::click6 : MyVar::click5;
}

art::Look itemLook(int id) {
  switch (id) {
    case 2:
      return glassIsFull() ? art::Look::Filled : art::Look::Usual;
    case 7:
      return MyVar::click8 ? art::Look::Opened : art::Look::Usual;
    case 18:
      return MyVar::click9 ? art::Look::Opened : art::Look::Usual;
    default:
      return art::Look::Usual;
  }
}

void ItemClip::drawFrame(int, rt::Drawing& d) {
  // A clear disc under the picture: a finger anywhere on the item takes it.
  d.circle({0, 0}, size_ * 0.5, rt::Color::rgb(0xffffff, 0.0));
  d.ellipse({0, size_ * 0.44}, size_ * 0.38, size_ * 0.08, rt::Color::rgb(0x000000, 0.3));
  art::item(d, item_, size_, {}, itemLook(item_));
  // An armed pick-up sparkles, so the player sees it can be taken.
  if (handCursor) drawSparkle(d, {size_ * 0.38, -size_ * 0.38}, size_ * 0.22);
}

rt::ClipFactory itemClip(int item, double size) {
  return rt::factoryOf<ItemClip>(item, size);
}

}  // namespace velmora
