#pragma once
// The rooms' shared drawing: walls and floors, close-up backdrops and the
// furniture pieces that several rooms use. Everything is in room
// coordinates: the room area is x 0..712, y 0..480 (the room frames stand
// beside the inventory bar, which takes the rest of the canvas).
#include <string>

#include "runtime/drawing.h"

namespace velmora::rooms {

using rt::Color;
using rt::Drawing;
using rt::Point;
using rt::Rect;

inline constexpr double kRoomWidth = 712;
inline constexpr double kRoomHeight = 480;
inline constexpr double kFloorY = 330;

struct RoomColors {
  Color wallTop;
  Color wallBottom;
  Color floor;
  Color trim;  // baseboard and picture rails
};

// Walls, a picture rail, the baseboard and a planked floor.
void drawRoom(Drawing& d, const RoomColors& c);
// A close-up backdrop over the whole room area: a surface seen up close
// with a darkened edge, so it reads as "looking closer".
void drawCloseUpBackdrop(Drawing& d, Color top, Color bottom);
// A window with a night sky.
void drawWindow(Drawing& d, Rect r, Color frame);
// A wooden piece of furniture: a body with a darker top edge.
void drawWood(Drawing& d, Rect r, Color wood);
// A caption in a close-up, top centre (below the scene controls). The
// caption and the hint line take words to show, already in the language in
// use (`rt::tr` as the frame draws).
void drawCaption(Drawing& d, const std::string& text);
// A hint line in a close-up: a short sentence on a dark band centred on
// the room area, its top at `y`. The default stands clear of the Back
// button (whose top is at y 410).
inline constexpr double kHintY = 370, kHintSize = 15;
void drawHintLine(Drawing& d, const std::string& text, double y = kHintY);
// A soft drop shadow under `r`.
void drawShadow(Drawing& d, Rect r);

Color mix(Color a, Color b, double t);

// Plain pieces of furniture that stand in several rooms, drawn filling `r`
// in the colour `c`.
enum class Furniture { Cabinet, Chest, TableBox, WallBox, Door, Dials };
void drawFurniture(Drawing& d, Furniture piece, Rect r, Color c);

// An opened cupboard with nothing in it, over the whole room area.
void drawEmptyCloseUp(Drawing& d, Color top, Color bottom);

}  // namespace velmora::rooms
