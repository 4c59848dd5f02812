#pragma once
// The pictures of the inventory items, drawn in code so that the same
// picture serves the bar (small), the proxy `called` (scaled by its
// animations) and the examine panel (large). Every picture is centred on
// the origin and fits a square of the given size.
#include "runtime/drawing.h"

namespace velmora::art {

// What has happened to an item, for the items whose picture shows it: the
// glass with water in it (Filled; usually it stands empty), the flask
// poured out and the bottle unstoppered (Opened). Any other item looks the
// same in every look.
enum class Look { Usual, Filled, Opened };

// The picture of item `id` centred on `at` inside a size x size square.
// Ids that no clip gives share one look.
void item(rt::Drawing& d, int id, double size, rt::Point at = {}, Look look = Look::Usual);

// The size the bar and the proxy draw items at.
inline constexpr double kItemSize = 64;

}  // namespace velmora::art
