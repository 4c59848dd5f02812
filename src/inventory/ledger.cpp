// The rows of the ledger of progress: every item the rooms give, with
// where it is found and what uses it up, and the two counted stacks whose
// pieces the rooms give. Sticks (21) and nails (63) are never given.
#include "inventory/ledger.h"

#include "state/my_var.h"

namespace velmora::ledger {

namespace {
using M = MyVar;
}  // namespace

// Rows hold the addresses of progress flags, so the table is built once, on the first call, and
// still reflects the present state. Every id in items.cpp has a row except the four counted ones.
// Rows are not in id order (29 follows 3), so find them by id, not by position. Flags are shared
// between rows: glass3_hit ends both the gas (1) and the glass (2), and an item that holds another
// is ended by the taken flag of its content, as usi2_taken ends the egg (4) and starts item 27.
// Changing what such a flag means affects both rows.
const std::vector<Item>& items() {
  // clang-format off
  static const std::vector<Item> rows = {
  // id  taken                   found in                                        used up when                                               used on
    {1,  &M::gas_taken,          "the dial safe of the sitting room",            {&M::glass3_hit},                                          "the water tank, on its second filling"},
    {2,  &M::glass_taken,        "the dial safe of the sitting room",            {&M::glass1_hit, &M::glass2_hit, &M::glass3_hit},          "the scale of the glass cabinet and the water tank, twice"},
    {3,  &M::tupe_taken,         "the tile picture of the sitting room",         {&M::tupe1_hit},                                           "the machine in the blue cabinet"},
    {29, &M::tupe1_taken,        "the tile picture of the sitting room",         {&M::tupe2_hit},                                           "the machine in the blue cabinet"},
    {4,  &M::egg_taken,          "the wall niche of the sitting room",           {&M::usi2_taken},                                          "its own crystal, once cracked"},
    {30, &M::box_taken,          "the chest of the stone room",                  {&M::box_hit},                                             "the socket of the door out"},
    {5,  &M::pasi_taken,         "the glass cabinet's scale",                    {&M::pasi_hit},                                            "the bowl"},
    {36, &M::paper1_taken,       "the stone basin",                              {&M::shapedone},                                           "the plaque of shapes"},
    {37, &M::paper2_taken,       "the floor of the tank room",                   {&M::symboldone},                                          "the dial safe of the sitting room"},
    {7,  &M::bottle_taken,       "the green safe",                               {&M::pots_taken, &M::top_taken},                           "what it holds"},
    {8,  &M::tool1_taken,        "the plaque of shapes",                         {&M::tool2_taken},                                         "the screwdriver inside it"},
    {11, &M::octobus_taken,      "the water tank",                               {&M::usi1_taken},                                          "the crystal it holds"},
    {12, &M::pot1_taken,         "the shelf by the dry pipe",                    {&M::pot1_hit},                                            "the scale pan of the attic's chest"},
    {13, &M::puchi_taken,        "the shelf by the dry pipe",                    {&M::puchi_hit},                                           "the cabinet's round socket in the sitting room"},
    {14, &M::game_taken,         "the snake chest",                              {&M::game1_taken},                                         "the remote inside it"},
    {22, &M::tap_taken,          "the attic's floor",                            {&M::pot_hit},                                             "the dry pipe"},
    {15, &M::hammer_taken,       "the attic's wall box of discs",                {&M::hammer_hit},                                          "the glass of the tool box"},
    {35, &M::bowl_taken,         "the attic's wall box of discs",                {&M::pasi1_taken},                                         "the paste made in it"},
    {16, &M::stone_taken,        "the attic's slot box",                         {&M::done},                                                "the stone case's trace boards"},
    {17, &M::gas1_taken,         "the attic's slot box",                         {&M::gas_hit},                                             "the machine in the blue cabinet"},
    {18, &M::bottle1_taken,      "the attic's chest",                            {&M::juck_taken},                                          "the jug inside it"},
    {20, &M::flower_taken,       "the attic's red box",                          {&M::flower_hit},                                          "the block"},
    {34, &M::game1_taken,        "the game, opened",                             {&M::remote_hit},                                          "the attic's receiver"},
    {32, &M::juck_taken,         "the flask, poured out",                        {&M::liquid_hit},                                          "the stone basin"},
    {33, &M::tool2_taken,        "the wrench, taken apart",                      {&M::tool_hit},                                            "the panel of the tool box"},
    {28, &M::pots_taken,         "the bottle, opened",                           {&M::bot_hit},                                             "the machine in the blue cabinet"},
    {43, &M::top_taken,          "the bottle, opened",                           {&M::top_hit},                                             "the bot"},
    {25, &M::block_taken,        "the floor of the last room",                   {&M::snakedone},                                           "the snake chest"},
    {31, &M::knife_taken,        "the tool box",                                 {&M::knife_hit},                                           "the cord of the attic's red box"},
    {26, &M::usi1_taken,         "the octopus",                                  {&M::usi1_hit, &M::blue_hit},                              "the mirror and the machine in the blue cabinet"},
    {27, &M::usi2_taken,         "the egg",                                      {&M::usi3_hit},                                            "the machine in the blue cabinet"},
    {41, &M::mirror_taken,       "the bench in the blue cabinet",                {&M::glass2_taken},                                        "the lens inside it"},
    {40, &M::glass2_taken,       "the mirror",                                   {&M::mirror_hit},                                          "the projector in the blue cabinet"},
    {42, &M::pasi1_taken,        "the bowl",                                     {&M::usi2_hit},                                            "the machine in the blue cabinet"},
    {39, &M::bot_taken,          "the machine in the blue cabinet",              {&M::greenbottle_taken},                                   "the green bottle it gives"},
    {38, &M::greenbottle_taken,  "the bot",                                      {&M::green_hit},                                           "the lock of the door out"},
  };
  // clang-format on
  return rows;
}

// Both flag lists of a row must describe the same pieces: three and three for item 9, two and two
// for item 10. The counter is the same MyVar field that countedItem() returns for that id, so the
// bar and the ledger read one number. It need not equal the pieces picked up less the pieces
// placed while a drag runs, since a piece leaves the counter at the press and is marked placed
// only later: with two round pieces picked up, none placed and one on the pointer, the counter
// stands at 1.
const std::vector<Stack>& stacks() {
  // clang-format off
  static const std::vector<Stack> rows = {
  // id  counter          pieces (picked up)                  placed                                              piece
    {9,  &M::RoundCount,  {&M::round1, &M::round2, &M::round3}, {&M::round1_hit, &M::round2_hit, &M::round3_hit}, "round piece"},
    {10, &M::SymbolCount, {&M::injuct1, &M::injuct2},           {&M::injuct1_hit, &M::injuct2_hit},               "symbol piece"},
  };
  // clang-format on
  return rows;
}

}  // namespace velmora::ledger
