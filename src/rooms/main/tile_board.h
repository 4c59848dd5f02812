#pragma once
// `MainTileBoard`, the zoom view of `m1` in scene "main": sixteen tiles
// `m1` .. `m16` on a 4 x 4 grid, each showing one piece of a picture. Click
// a tile to select it (it glows), then a neighbour: the two slide into each
// other's places over 0.4 s and their pictures swap. A click on a tile that
// is not a neighbour drops the selection 50 ms later. When every piece is
// home the board opens (frames 3 to 10 under the input lock) and rests at
// "a3" (frame 11) with the tubes `tupe` (3) and `tupe1` (29).
#include <memory>

#include "rooms/zoom_view.h"
#include "runtime/pixels.h"

namespace velmora {

// One tile; frame k shows picture k.
class Tile : public rt::Clip {
 public:
  Tile();
  VELMORA_CLIP_CLASS(Tile)
  static constexpr double kSize = 64;
  // Set when the board is dealt: home coordinates; noted at a swap: picture.
  double dx = 0, dy = 0;
  int fm = 0;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

class MainTileBoard : public ZoomView {
 public:
  MainTileBoard();
  VELMORA_CLIP_CLASS(MainTileBoard)
  static constexpr int kRelease = 10, kRest = 11;
  // Centre of the tile at position K (1..16), in room coordinates.
  static rt::Point home(int k);

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  Tile* tile(int k) const;
  void deal();
  void clicked(Tile& t);
  void moved();
  void check();
  void armTiles(bool armed);

  Tile* selected_ = nullptr;
  Tile* partner_ = nullptr;
  int completed_ = 0;
};

// Picture k (1..16) of the puzzle: one sixteenth of a landscape, row by row.
std::shared_ptr<const rt::PixelData> tilePicture(int k);

}  // namespace velmora
