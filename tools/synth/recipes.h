#pragma once
// The recipe of every sound the game names: how the synthesiser makes it.
#include <string_view>
#include <vector>

#include "synth.h"

namespace velmora::synth {

struct Recipe {
  std::string_view name;
  Samples (*render)();
  bool loop = false;  // an ambience: rendered seamless, played looping
};

const std::vector<Recipe>& recipes();
// Null when no recipe has that name.
const Recipe* recipeFor(std::string_view name);

}  // namespace velmora::synth
