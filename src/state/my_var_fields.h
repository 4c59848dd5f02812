#pragma once
// Every field of the puzzle-state registry, one per line: the one list that
// declares the fields, resets them, describes them for access by name and
// gives the save slot its keys and their order.
//
//   X(name, type, start, key, reset)
//     name   the field's name, also its key in the save slot
//     type   Number (double), Int (std::int32_t) or Boolean (bool)
//     start  the value the field has when the app starts
//     key    the number of its key in the save slot's key list (keys 1 to 141,
//            the others belong to Ads); 0 for a field the slot does not keep
//     reset  Reset: reset_fun returns it to its start;
//            Keep:  reset_fun leaves it alone (lastFrame is overwritten at the
//                   next scene entry instead)
//
// Saved fields stand in the order of their keys, so walking the list walks
// the save slot. The store handle `so` is not a value and is not listed here.

// clang-format off
#define VELMORA_MY_VAR_FIELDS(X) \
  /* Navigation and the open close-up */ \
  X(lastFrame,          Int,      0,      2,    Keep) \
  X(TopCount,           Number,   0,      25,   Reset) \
  X(HitClip,            Boolean,  false,  26,   Reset) \
  X(cframe,             Int,      1,      27,   Reset) \
  /* Collected-piece markers */ \
  X(round1,             Number,   0,      28,   Reset) \
  X(round3,             Number,   0,      29,   Reset) \
  X(round4,             Number,   0,      30,   Reset) \
  X(round2,             Number,   0,      31,   Reset) \
  X(injuct1,            Number,   0,      32,   Reset) \
  X(injuct3,            Number,   0,      33,   Reset) \
  X(injuct2,            Number,   0,      34,   Reset) \
  /* Counters of the stackable items 9, 10, 21 and 63 */ \
  X(RoundCount,         Number,   0,      35,   Reset) \
  X(SymbolCount,        Number,   0,      36,   Reset) \
  X(StickCount,         Number,   0,      37,   Reset) \
  X(NailCount,          Number,   0,      38,   Reset) \
  /* Taken flags: the item is in the inventory, its offering clip hides it */ \
  X(gas_taken,          Boolean,  false,  39,   Reset) \
  X(glass_taken,        Boolean,  false,  40,   Reset) \
  X(tupe_taken,         Boolean,  false,  41,   Reset) \
  X(tupe1_taken,        Boolean,  false,  42,   Reset) \
  X(egg_taken,          Boolean,  false,  43,   Reset) \
  X(pasi_taken,         Boolean,  false,  44,   Reset) \
  X(injuct1_taken,      Boolean,  false,  45,   Reset) \
  X(box_taken,          Boolean,  false,  46,   Reset) \
  X(tool1_taken,        Boolean,  false,  47,   Reset) \
  X(bottle_taken,       Boolean,  false,  48,   Reset) \
  X(octobus_taken,      Boolean,  false,  49,   Reset) \
  X(puchi_taken,        Boolean,  false,  50,   Reset) \
  X(pot1_taken,         Boolean,  false,  51,   Reset) \
  X(game_taken,         Boolean,  false,  52,   Reset) \
  X(hammer_taken,       Boolean,  false,  53,   Reset) \
  X(stone_taken,        Boolean,  false,  54,   Reset) \
  X(gas1_taken,         Boolean,  false,  55,   Reset) \
  X(bottle1_taken,      Boolean,  false,  56,   Reset) \
  X(injuct2_taken,      Boolean,  false,  57,   Reset) \
  X(tap_taken,          Boolean,  false,  58,   Reset) \
  X(flower_taken,       Boolean,  false,  59,   Reset) \
  X(knife_taken,        Boolean,  false,  60,   Reset) \
  X(bot_taken,          Boolean,  false,  61,   Reset) \
  X(paper1_taken,       Boolean,  false,  62,   Reset) \
  X(paper2_taken,       Boolean,  false,  63,   Reset) \
  X(bowl_taken,         Boolean,  false,  64,   Reset) \
  X(mirror_taken,       Boolean,  false,  65,   Reset) \
  X(block_taken,        Boolean,  false,  66,   Reset) \
  X(usi1_taken,         Boolean,  false,  67,   Reset) \
  X(usi2_taken,         Boolean,  false,  68,   Reset) \
  X(top_taken,          Boolean,  false,  69,   Reset) \
  X(greenbottle_taken,  Boolean,  false,  70,   Reset) \
  X(juck_taken,         Boolean,  false,  71,   Reset) \
  X(tool2_taken,        Boolean,  false,  72,   Reset) \
  X(game1_taken,        Boolean,  false,  73,   Reset) \
  X(pasi1_taken,        Boolean,  false,  74,   Reset) \
  X(glass2_taken,       Boolean,  false,  75,   Reset) \
  X(pots_taken,         Boolean,  false,  76,   Reset) \
  /* Use flags: an item was used on its target */ \
  X(puchi_hit,          Boolean,  false,  77,   Reset) \
  X(liquid_hit,         Boolean,  false,  78,   Reset) \
  X(liquid1_hit,        Boolean,  false,  79,   Reset) \
  X(glass1_hit,         Boolean,  false,  80,   Reset) \
  X(glass2_hit,         Boolean,  false,  81,   Reset) \
  X(pot_hit,            Boolean,  false,  82,   Reset) \
  X(remote_hit,         Boolean,  false,  83,   Reset) \
  X(pot1_hit,           Boolean,  false,  84,   Reset) \
  X(knife_hit,          Boolean,  false,  85,   Reset) \
  X(round_hit,          Boolean,  false,  86,   Reset) \
  X(round1_hit,         Boolean,  false,  87,   Reset) \
  X(round2_hit,         Boolean,  false,  88,   Reset) \
  X(round3_hit,         Boolean,  false,  89,   Reset) \
  X(round4_hit,         Boolean,  false,  90,   Reset) \
  X(tool_hit,           Boolean,  false,  91,   Reset) \
  X(hammer_hit,         Boolean,  false,  92,   Reset) \
  X(mirror_hit,         Boolean,  false,  93,   Reset) \
  X(usi1_hit,           Boolean,  false,  94,   Reset) \
  X(usi2_hit,           Boolean,  false,  95,   Reset) \
  X(usi3_hit,           Boolean,  false,  96,   Reset) \
  X(tupe1_hit,          Boolean,  false,  97,   Reset) \
  X(tupe2_hit,          Boolean,  false,  98,   Reset) \
  X(gas_hit,            Boolean,  false,  99,   Reset) \
  X(bot_hit,            Boolean,  false,  100,  Reset) \
  X(all_hit,            Boolean,  false,  101,  Reset) \
  X(green_hit,          Boolean,  false,  102,  Reset) \
  X(box_hit,            Boolean,  false,  103,  Reset) \
  X(glass3_hit,         Boolean,  false,  104,  Reset) \
  X(flower_hit,         Boolean,  false,  105,  Reset) \
  X(injuct1_hit,        Boolean,  false,  106,  Reset) \
  X(injuct2_hit,        Boolean,  false,  107,  Reset) \
  X(top_hit,            Boolean,  false,  108,  Reset) \
  X(pasi_hit,           Boolean,  false,  109,  Reset) \
  X(blue_hit,           Boolean,  false,  110,  Reset) \
  /* Puzzle progress */ \
  X(puzzle,             Boolean,  false,  111,  Reset) \
  X(symboldone,         Boolean,  false,  112,  Reset) \
  X(done,               Boolean,  false,  113,  Reset) \
  X(done1,              Boolean,  false,  114,  Reset) \
  X(done2,              Boolean,  false,  115,  Reset) \
  X(done3,              Boolean,  false,  116,  Reset) \
  X(shapedone,          Boolean,  false,  117,  Reset) \
  X(greendone,          Boolean,  false,  118,  Reset) \
  X(snakedone,          Boolean,  false,  119,  Reset) \
  X(rot,                Boolean,  false,  120,  Reset) \
  X(num296,             Boolean,  false,  121,  Reset) \
  X(face1,              Boolean,  false,  122,  Reset) \
  X(reach1,             Boolean,  false,  123,  Reset) \
  X(reach2,             Boolean,  false,  124,  Reset) \
  X(reach3,             Boolean,  false,  125,  Reset) \
  X(done5,              Boolean,  false,  126,  Reset) \
  /* Clues seen */ \
  X(hint1,              Boolean,  false,  127,  Reset) \
  X(hint2,              Boolean,  false,  128,  Reset) \
  X(hint3,              Boolean,  false,  129,  Reset) \
  X(hint4,              Boolean,  false,  130,  Reset) \
  /* One-time interactions */ \
  X(click1,             Boolean,  false,  131,  Reset) \
  X(click2,             Boolean,  false,  132,  Reset) \
  X(click3,             Boolean,  false,  133,  Reset) \
  X(click4,             Boolean,  false,  134,  Reset) \
  X(click5,             Boolean,  false,  135,  Reset) \
  X(click6,             Boolean,  false,  136,  Reset) \
  X(click7,             Boolean,  false,  137,  Reset) \
  X(click8,             Boolean,  false,  138,  Reset) \
  X(click9,             Boolean,  false,  139,  Reset) \
  X(click10,            Boolean,  false,  140,  Reset) \
  X(click11,            Boolean,  false,  141,  Reset) \
  /* Shared with the ad and hint services; not saved */ \
  X(monopen,            Boolean,  false,  0,    Reset) \
  X(monVal,             Boolean,  false,  0,    Reset) \
  X(Hint_clicked,       Boolean,  false,  0,    Reset) \
  X(yes_Clicked,        Boolean,  false,  0,    Reset) \
  X(no_Clicked,         Boolean,  false,  0,    Reset) \
  X(screenDismiss,      Boolean,  false,  0,    Reset)
// clang-format on
