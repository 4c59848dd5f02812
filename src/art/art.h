#pragma once
// The game's shared look: its palette and the drawing of its controls, so
// that every screen shows tappable things the same way.
#include <string>

#include "runtime/drawing.h"

namespace velmora::art {

using rt::Color;
using rt::Drawing;
using rt::Rect;

inline constexpr Color kNight = Color::rgb(0x14213d);      // title backdrop
inline constexpr Color kDusk = Color::rgb(0x2b3a67);
inline constexpr Color kPaper = Color::rgb(0xf4ecd8);      // panels
inline constexpr Color kInk = Color::rgb(0x1f1a17);        // text on paper
inline constexpr Color kSnow = Color::rgb(0xffffff);
// Button bodies dark enough for a white label to read at 4.5:1 or more.
inline constexpr Color kGo = Color::rgb(0x237a35);         // primary action
inline constexpr Color kGoEdge = Color::rgb(0x14491f);
inline constexpr Color kResume = Color::rgb(0x1864ab);
inline constexpr Color kResumeEdge = Color::rgb(0x0b3d70);
inline constexpr Color kInactive = Color::rgb(0x5c636e);
inline constexpr Color kInactiveEdge = Color::rgb(0x3d424a);
// A disabled button: a light grey body with a dark grey label.
inline constexpr Color kDisabledBody = Color::rgb(0xc3c7ce);
inline constexpr Color kDisabledLabel = Color::rgb(0x3a3f47);
inline constexpr Color kGold = Color::rgb(0xf2c14e);
inline constexpr Color kDanger = Color::rgb(0xc92a2a);

// Where a scene's play area lies on the canvas, free of the scene controls:
// right of the inventory bar (x 0..88), below the top strip of the clock,
// score, hint, pause and exit (y 0..56), above the banner's band at the
// bottom (y 430..480).
inline constexpr Rect kPlayArea{88, 56, 712, 374, false};

// A push button centred on the origin: a raised rounded body with a darker
// lip underneath and its label in bold. `enabled` false draws it flat and
// grey with a dimmed label, so it reads as not tappable.
void button(Drawing& d, double w, double h, const std::string& label, Color body, Color edge, bool enabled = true,
            double textSize = 26);

// The width of a tag or pill behind `words` drawn at `size`: the words as
// they are drawn and `pad` at each end, no narrower than `least` (the look
// the art was drawn for) and no wider than `most` (the room it has).
double tagWidth(const std::string& words, double size, bool bold, double pad, double least, double most);

// A five-pointed star centred at (cx, cy).
void star(Drawing& d, double cx, double cy, double outer, double inner, Color fill, Color edge);

// A sheet of paper with a soft border: panels and notices.
void paperPanel(Drawing& d, Rect r);

// A vertical gradient approximated by bands, from `top` to `bottom`.
void gradient(Drawing& d, Rect r, Color top, Color bottom, int bands = 24);

// A pine under snow, `h` tall, standing on `foot`: the snowy night outside.
void snowyPine(Drawing& d, rt::Point foot, double h);

}  // namespace velmora::art
