#pragma once
// Every sound the game plays, by name. The synthesiser in tools/synth has a
// recipe for each and renders it at build time to sounds/NAME.wav in the
// game's data folder; the game can only name a sound of this list.
#include <array>
#include <string_view>

namespace velmora {

enum class Sfx {
  Tap,            // a tap that does something (a button, an arrow)
  TapSoft,        // a tap on nothing in a room
  PickUp,         // an item lifted off the scene
  FlyIn,          // the item landing in the bar
  CountedPiece,   // a piece of a counted item taken
  CloseUpOpen,    // a close-up or a zoom opens
  CloseUpClose,   // and closes
  DialStep,       // a dial moves on one picture
  LockOpen,       // a dial lock's bolt gives
  DropRefused,    // an item dropped where it does not fit
  DropFits,       // an item dropped where it fits
  Lid,            // a lid or a pair of doors swinging open
  Drawer,         // a drawer or a panel sliding
  SafeDoor,       // a heavy metal door
  Water,          // water poured or rising
  Fizz,           // a liquid reacting
  Glint,          // a glint running over glass
  Signal,         // a receiver sending its signal on
  Machine,        // a machine running
  Smash,          // a glass pane smashed
  TileSwap,       // two tiles of the picture trading places
  DiscTurn,       // a disc of the wall box turning
  Escape,         // the door to the outside opening
  EndScreen,      // the end screen's little tune
  kCount
};

// One quiet ambient loop per scene, in the order of the scenes.
enum class Ambience { Main, F1, F2, F3, F4, F5, F6, kCount };

inline constexpr std::array<std::string_view, static_cast<int>(Sfx::kCount)> kSfxNames = {
    "tap",         "tap_soft",   "pick_up",  "fly_in",  "counted_piece", "close_up_open", "close_up_close",
    "dial_step",   "lock_open",  "drop_refused", "drop_fits", "lid",     "drawer",        "safe_door",
    "water",       "fizz",       "glint",    "signal",  "machine",       "smash",         "tile_swap",
    "disc_turn",   "escape",     "end_screen"};

inline constexpr std::array<std::string_view, static_cast<int>(Ambience::kCount)> kAmbienceNames = {
    "ambience_main", "ambience_f1", "ambience_f2", "ambience_f3", "ambience_f4", "ambience_f5", "ambience_f6"};

// The scene labels the ambiences belong to, in the same order.
inline constexpr std::array<std::string_view, static_cast<int>(Ambience::kCount)> kAmbienceScenes = {
    "main", "f1", "f2", "f3", "f4", "f5", "f6"};

inline std::string_view nameOf(Sfx s) { return kSfxNames[static_cast<int>(s)]; }
inline std::string_view nameOf(Ambience a) { return kAmbienceNames[static_cast<int>(a)]; }

}  // namespace velmora
