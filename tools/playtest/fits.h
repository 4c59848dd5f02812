#pragma once
// Whether every text on the stage fits its box, set as the renderer sets it:
// in the face it would use, at the size its transform gives it, broken to
// its box's width as the renderer breaks it. A text fails when a part that
// no break may split (a word) is wider than its box, or when its lines,
// each a line skip tall, are taller than the box.
#include <string>
#include <vector>

#include "platform/sdl_renderer.h"
#include "runtime/stage.h"

namespace velmora::playtest {

// One line for every text on the stage that does not fit its box; none
// when all fit. `renderer` lays the texts out (its fonts and caches).
std::vector<std::string> fitProblems(const rt::Stage& stage, rt::SdlRenderer& renderer);

}  // namespace velmora::playtest
