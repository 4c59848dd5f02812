// The sounds of the game, each made from oscillators, noise, envelopes and
// filters. Effects are normalised to a moderate peak, the room ambiences to
// a quiet one, so that nothing clips and the rooms stay in the background.
#include "recipes.h"

#include <cmath>
#include <numbers>

namespace velmora::synth {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
// Peak levels handed to normalise, as a share of full scale: 0.72 reaches a 16-bit sample of
// 23592, 0.16 one of 5243.
constexpr double kLoud = 0.72, kSoft = 0.4, kQuiet = 0.16;

// The fades come before the scaling, so the peak is measured on what is left. The other way round,
// a peak inside the faded edge would leave the sound below its level.
Samples finish(Samples s, double level) {
  fadeEdges(s);
  normalise(s, level);
  return s;
}

// A struck bell: a few inharmonic partials ringing down.
Samples bell(double hz, double seconds, double ring) {
  Samples out;
  // Each row is a multiple of the base pitch and the gain of that partial.
  const double partials[][2] = {{1.0, 1.0}, {2.0, 0.45}, {2.76, 0.3}, {5.4, 0.12}};
  for (const auto& p : partials) {
    Samples t = tone(seconds, hz * p[0], hz * p[0]);
    // Dividing by the ratio makes higher partials die sooner: with a ring of 0.25 s the lowest
    // takes 0.375 s to fall 60 dB, the one at 5.4 about 0.07 s.
    struck(t, 0.002, ring / p[0] * 1.5);
    mix(out, t, 0, p[1]);
  }
  return out;
}

// A short mechanical click: bright noise that dies in a few milliseconds.
Samples click(std::uint32_t seed, double hz, double ring = 0.02) {
  Samples n = noise(0.04, seed);
  // Filtered before the envelope, so that the filter's own ringing is cut short by the decay too.
  // The buffer is 40 ms whatever the ring, which is the length that callers' timings must allow
  // for.
  filter(n, Filter::HighPass, hz);
  struck(n, 0.0005, ring);
  return n;
}

// A soft low knock.
Samples thump(double hz, double seconds) {
  // The pitch starts 1.6 times too high and drops to hz, so 150 begins at 240 Hz. Using the length
  // as the ring brings it down almost 60 dB by the buffer's end.
  Samples t = tone(seconds, hz * 1.6, hz);
  struck(t, 0.002, seconds);
  return t;
}

// Air moving: noise through a band that slides from f0 to f1, swelling in
// and out over its length.
Samples whoosh(double seconds, double f0, double f1, std::uint32_t seed) {
  Samples n = noise(seconds, seed);
  // The centre moves by equal ratios, not equal steps: from 500 to 2600 Hz it passes 1140 Hz
  // halfway. Both ends must be above zero.
  sweep(n, Filter::BandPass, [=](double t) { return f0 * std::pow(f1 / f0, t / seconds); }, 1.4);
  // A squared half sine: 0 at both ends, 0.5 at a quarter and 1 in the middle, so the noise can be
  // mixed in anywhere without a click.
  shape(n, [=](double t) { return std::pow(std::sin(std::numbers::pi * t / seconds), 2); });
  return n;
}

// Wood or a hinge under strain: a buzzing saw whose pitch wanders, through
// a resonant band.
Samples creak(double seconds, double base, std::uint32_t seed, double band = 900) {
  Random r(seed);
  // The seed also picks where the two wobbles start, so creaks with different seeds bend
  // differently.
  const double p1 = r.uniform(0, kTau), p2 = r.uniform(0, kTau);
  // The wobbles add up to at most 32% either way: a base of 110 stays between 74.8 and 145.2 Hz.
  // toneOf sums the frequency into a phase, so the wave doesn't jump as the pitch bends.
  Samples s = toneOf(
      seconds,
      [=](double t) { return base * (1 + 0.22 * std::sin(kTau * 1.3 * t + p1) + 0.1 * std::sin(kTau * 4.7 * t + p2)); },
      Wave::Saw);
  filter(s, Filter::BandPass, band, 2.5);
  // In series with the first band, not beside it: a band of 900 is followed by a wider one at 1440
  // Hz.
  filter(s, Filter::BandPass, band * 1.6, 1.2);
  // The tremor moves the gain between 0.4 and 1 about three times a second, on top of the envelope
  // that closes both ends.
  shape(s, [=](double t) { return adsr({0.05, 0.1, 0.8, 0.15}, t, seconds) * (0.7 + 0.3 * std::sin(kTau * 3.1 * t)); });
  return s;
}

// One bubble: a sine that rises as it closes.
Samples bubble(double hz, double seconds) {
  Samples b = tone(seconds, hz, hz * 1.7);
  struck(b, 0.002, seconds);
  return b;
}

// A soft bed of noise, low-passed twice: the hush of a room.
Samples hush(double seconds, std::uint32_t seed, double hz) {
  Samples n = noise(seconds, seed);
  // One pass is 3 dB down at hz, so two are 6 dB down there and fall twice as steeply above it.
  filter(n, Filter::LowPass, hz);
  filter(n, Filter::LowPass, hz);
  return n;
}

// Notes of the tunes, in Hz.
constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.5, E6 = 1318.5, G6 = 1568.0, B6 = 1975.5;

// ---- effects ----

Samples tapSound() {
  Samples s = tone(0.03, 1800, 1100);
  struck(s, 0.001, 0.025);
  // The click lasts 40 ms and the tone 30, so mix lengthens the buffer and the click's tail ends
  // the sound.
  mix(s, click(11, 3000, 0.01), 0, 0.4);
  return finish(s, kSoft);
}

Samples tapSoftSound() {
  Samples s = thump(260, 0.06);
  Samples n = noise(0.05, 12);
  filter(n, Filter::LowPass, 900);
  struck(n, 0.001, 0.04);
  mix(s, n, 0, 0.5);
  // A level of its own, between kSoft and kQuiet.
  return finish(s, 0.22);
}

Samples pickUpSound() {
  Samples s = bell(G5, 0.3, 0.25);
  mix(s, bell(C6, 0.3, 0.25), 0.05, 0.7);
  mix(s, whoosh(0.45, 500, 2600, 13), 0.05, 0.5);
  return finish(s, kLoud);
}

Samples flyInSound() {
  // The whoosh is loudest at 0.1 s, so the bells at 0.12 s strike just past its crest and ring on
  // alone to 0.82 s.
  Samples s = whoosh(0.2, 2400, 900, 14);
  mix(s, bell(E6, 0.7, 0.6), 0.12, 0.8);
  mix(s, bell(B6, 0.7, 0.5), 0.12, 0.4);
  return finish(s, kLoud);
}

// The second bell is a fifth higher and enters at 90 ms, while the first still rings.
Samples countedPieceSound() {
  Samples s = bell(C6, 0.35, 0.25);
  mix(s, bell(G6, 0.4, 0.3), 0.09, 0.9);
  mix(s, click(15, 2500), 0, 0.3);
  return finish(s, kLoud);
}

Samples closeUpOpenSound() {
  Samples s = whoosh(0.28, 350, 2200, 16);
  mix(s, click(17, 2000), 0.2, 0.25);
  return finish(s, kSoft);
}

// Mirrors closeUpOpenSound: the band falls from 2200 to 350 Hz instead of rising. The thump at
// 0.17 s outlasts the whoosh by 10 ms.
Samples closeUpCloseSound() {
  Samples s = whoosh(0.24, 2200, 350, 18);
  mix(s, thump(180, 0.08), 0.17, 0.4);
  return finish(s, kSoft);
}

// Two clicks 35 ms apart with different seeds, so the second isn't a copy of the first. The whole
// lasts 75 ms.
Samples dialStepSound() {
  Samples s = click(19, 2200, 0.015);
  mix(s, thump(190, 0.05), 0.004, 0.6);
  mix(s, click(20, 4000, 0.008), 0.035, 0.5);
  return finish(s, kSoft);
}

// Two events, at 0 and at 0.12 s, the second with a metallic ring. escapeSound starts with this
// finished result, so a change here alters that sound as well.
Samples lockOpenSound() {
  Samples s = click(21, 1500, 0.03);
  mix(s, thump(120, 0.12), 0, 0.8);
  mix(s, click(22, 1800, 0.04), 0.12, 1.0);
  // The ring is gathered in its own buffer so that one gain sets all three tones: each ends up at
  // 0.3 times 0.6, or 0.18.
  Samples ring;
  for (double hz : {820.0, 1234.0, 2051.0}) {
    Samples t = tone(0.6, hz, hz);
    struck(t, 0.002, 0.5);
    mix(ring, t, 0, 0.3);
  }
  mix(s, ring, 0.12, 0.6);
  return finish(s, kLoud);
}

Samples dropRefusedSound() {
  Samples s;
  // Two equal buzzes of 0.12 s, with 40 ms of silence between them.
  for (double at : {0.0, 0.16}) {
    Samples a = tone(0.12, 155, 140, Wave::Square);
    // The second square stays about 7 Hz below the first through the whole glide, so the two drift
    // against each other and sound rough.
    mix(a, tone(0.12, 148, 133, Wave::Square), 0, 0.8);
    filter(a, Filter::LowPass, 700);
    envelope(a, {0.005, 0.03, 0.7, 0.04});
    mix(s, a, at);
  }
  return finish(s, kSoft);
}

Samples dropFitsSound() {
  Samples s = thump(150, 0.12);
  mix(s, click(23, 1800), 0, 0.5);
  // The same two notes as in pickUpSound, but 100 ms apart and after a knock.
  mix(s, bell(G5, 0.5, 0.35), 0.06, 0.6);
  mix(s, bell(C6, 0.5, 0.4), 0.16, 0.6);
  return finish(s, kLoud);
}

Samples lidSound() {
  Samples s = creak(0.75, 110, 24);
  // The creak starts its release at 0.6 s and ends at 0.75, so the thump at 0.72 lands on its last
  // trace and leaves no gap.
  mix(s, thump(95, 0.25), 0.72, 0.9);
  return finish(s, kLoud);
}

Samples drawerSound() {
  Samples s = noise(0.5, 25);
  filter(s, Filter::BandPass, 700, 0.8);
  Random r(26);
  Samples grain(s.size());
  // A separate random gain between 0.6 and 1 for each sample, which roughens the filtered noise.
  for (float& g : grain) g = float(0.6 + 0.4 * r.uniform(0, 1));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] *= grain[i];
  envelope(s, {0.05, 0.1, 0.8, 0.08});
  mix(s, thump(140, 0.15), 0.47, 1.2);
  mix(s, click(27, 1500), 0.47, 0.4);
  return finish(s, kLoud);
}

Samples safeDoorSound() {
  Samples s = click(28, 1200, 0.05);
  mix(s, thump(70, 0.3), 0, 1.0);
  // The creak runs from 0.15 to 1.25 s and the closing thump falls at 1.2, just before it ends.
  // Move one and the other has to follow.
  mix(s, creak(1.1, 62, 29, 420), 0.15, 0.8);
  mix(s, thump(55, 0.4), 1.2, 1.2);
  mix(s, click(30, 900, 0.06), 1.2, 0.5);
  return finish(s, kLoud);
}

Samples waterSound() {
  const double len = 1.6;
  Samples s = hush(len, 31, 1200);
  envelope(s, {0.15, 0.2, 0.7, 0.4});
  Random r(32);
  for (int i = 0; i < 40; ++i) {
    // The latest start is 1.3 s and the longest bubble 0.06 s, so each ends before the bed does at
    // 1.6 s and the buffer doesn't grow.
    const double at = r.uniform(0.05, len - 0.3);
    mix(s, bubble(r.uniform(350, 1100), r.uniform(0.02, 0.06)), at, r.uniform(0.2, 0.6));
  }
  return finish(s, kLoud);
}

Samples fizzSound() {
  const double len = 1.4;
  Samples s = noise(len, 33);
  filter(s, Filter::HighPass, 3500);
  Random r(34);
  for (int i = 0; i < 160; ++i) {
    mix(s, click(35 + i, 5000, 0.004), r.uniform(0, len - 0.05), r.uniform(0.5, 1.5));
  }
  // Shaped after the clicks are mixed in, so they swell and fade with the noise. The last can end
  // at 1.39 s, inside len; a longer one would be silenced past it.
  shape(s, [=](double t) { return adsr({0.25, 0.3, 0.6, 0.5}, t, len); });
  return finish(s, kSoft);
}

Samples glintSound() {
  Samples s;
  const double notes[] = {2093.0, 2637.0, 3136.0, 4186.0};
  // The starts are 70 ms apart while each bell lasts 0.6 s, so the notes overlap into a chord.
  for (int i = 0; i < 4; ++i) mix(s, bell(notes[i], 0.6, 0.45), 0.07 * i, 0.5);
  return finish(s, kSoft);
}

Samples signalSound() {
  Samples s;
  // Beeps of 70 ms every 120 ms leave gaps of 50 ms; the last ends at 0.31 s, before the glide at
  // 0.4.
  for (int i = 0; i < 3; ++i) {
    Samples b = tone(0.07, 1200, 1200, Wave::Triangle);
    envelope(b, {0.004, 0.01, 0.9, 0.01});
    mix(s, b, 0.12 * i);
  }
  Samples up = tone(0.35, 800, 2400, Wave::Triangle);
  envelope(up, {0.01, 0.05, 0.8, 0.15});
  mix(s, up, 0.4, 0.8);
  return finish(s, kSoft);
}

Samples machineSound() {
  const double len = 2.4;
  Samples s = tone(len, 72, 80, Wave::Saw);
  filter(s, Filter::LowPass, 1100);
  shape(s, [](double t) { return 0.6 + 0.4 * std::sin(kTau * 8 * t); });
  // Six clicks a second, from 0.1 to 2.1 s. The seed comes from the time in milliseconds (140 for
  // the first), so they differ from one another.
  for (double at = 0.1; at < len - 0.2; at += 1.0 / 6) mix(s, click(unsigned(at * 1000) + 40, 2000, 0.012), at, 0.5);
  shape(s, [=](double t) { return adsr({0.3, 0.1, 1.0, 0.4}, t, len); });
  return finish(s, kSoft);
}

Samples smashSound() {
  Samples s = noise(0.5, 41);
  filter(s, Filter::HighPass, 800);
  struck(s, 0.001, 0.35);
  mix(s, thump(110, 0.15), 0, 0.8);
  Random r(42);
  // Short high tones scattered up to 0.7 s. With 0.25 s each, the buffer can grow from 0.5 to
  // nearly 0.95 s.
  for (int i = 0; i < 26; ++i) {
    const double hz = r.uniform(2800, 7000);
    Samples t = tone(0.25, hz, hz);
    struck(t, 0.001, r.uniform(0.06, 0.2));
    mix(s, t, r.uniform(0.02, 0.7), r.uniform(0.1, 0.3));
  }
  return finish(s, kLoud);
}

Samples tileSwapSound() {
  Samples s = noise(0.12, 43);
  filter(s, Filter::BandPass, 1400, 1.0);
  envelope(s, {0.01, 0.03, 0.6, 0.04});
  // Starts 10 ms before the slide ends, when the release has nearly closed it.
  mix(s, click(44, 2500, 0.01), 0.11, 0.8);
  return finish(s, kSoft);
}

Samples discTurnSound() {
  Samples s = noise(0.22, 45);
  filter(s, Filter::LowPass, 500);
  envelope(s, {0.02, 0.05, 0.5, 0.05});
  // Clicks at 0.02, 0.07, 0.12 and 0.17 s; the last ends at 0.21, inside the noise.
  for (int i = 0; i < 4; ++i) mix(s, click(46 + i, 2600, 0.01), 0.02 + 0.05 * i, 1.2);
  return finish(s, kSoft);
}

// Four overlapping layers: the lock from 0, the creak from 0.35 to 1.25 s, the wind from 0.8 to 4
// and the chord from 1.2 to 3.8. The final finish rescales the sum, so the gains matter relative
// to the lock's peak of 0.72.
Samples escapeSound() {
  Samples s = lockOpenSound();
  mix(s, creak(0.9, 85, 50, 600), 0.35, 0.6);
  Samples wind = hush(3.2, 51, 700);
  // The centre swings between 150 and 650 Hz. The wind has by then been low-passed twice and is
  // banded again here, hence the large gain of 3 when it is mixed.
  sweep(wind, Filter::BandPass, [](double t) { return 400 + 250 * std::sin(kTau * 0.4 * t); }, 1.0);
  shape(wind, [](double t) { return adsr({1.2, 0.5, 0.8, 1.2}, t, 3.2); });
  mix(s, wind, 0.8, 3.0);
  Samples chord;
  for (double hz : {C5, E5, G5, C6}) {
    Samples t = tone(2.6, hz, hz, Wave::Triangle);
    envelope(t, {1.0, 0.3, 0.7, 1.0});
    mix(chord, t, 0, 0.12);
  }
  mix(s, chord, 1.2);
  return finish(s, kLoud);
}

Samples endScreenSound() {
  Samples s;
  const double notes[] = {C5, E5, G5, C6};
  for (int i = 0; i < 4; ++i) mix(s, bell(notes[i], 0.9, 0.7), 0.24 * i, 0.6);
  // The last note of the run starts at 0.72 s and still rings when this chord enters at 1.05.
  for (double hz : {C5, G5, E6}) mix(s, bell(hz, 1.6, 1.4), 1.05, 0.4);
  return finish(s, kLoud);
}

// ---- ambiences: 8 s loops, every slow movement a whole number of cycles ----

constexpr double kLoopSeconds = 8, kOverlap = 1;

// Takes a bed of kLoopSeconds + kOverlap, 9 s, and returns 8. It must not go through finish:
// fadeEdges would bring both ends to silence and make a dip at each wrap.
Samples ambience(Samples bed) {
  Samples s = loopable(std::move(bed), kOverlap);
  normalise(s, kQuiet);
  return s;
}

Samples roomBed(std::uint32_t seed, double hz, double hum) {
  const double len = kLoopSeconds + kOverlap;
  Samples s = hush(len, seed, hz);
  // The period of 4 s fits twice into the loop, so the gain at 8 to 9 s equals that at 0 to 1 s,
  // where loopable lays one over the other. A period of 3 s would not match.
  shape(s, [](double t) { return 0.8 + 0.2 * std::sin(kTau * t / 4); });
  // A hum of 0 means none.
  if (hum > 0) {
    Samples h = tone(len, hum, hum);
    mix(h, tone(len, hum * 2, hum * 2), 0, 0.3);
    mix(s, h, 0, 0.04);
  }
  return s;
}

Samples ambienceMain() {
  Samples s = roomBed(60, 300, 0);
  Samples wind = noise(kLoopSeconds + kOverlap, 61);
  // The centre and the gain below follow the same 8 s sine: highest and loudest at 2 s, lowest and
  // silent at 6 s.
  sweep(wind, Filter::BandPass, [](double t) { return 500 + 150 * std::sin(kTau * t / 8); }, 3.0);
  shape(wind, [](double t) { return 0.5 + 0.5 * std::sin(kTau * t / 8); });
  mix(s, wind, 0, 0.25);
  return ambience(s);
}

Samples ambienceF1() {
  Samples s = roomBed(62, 260, 0);
  for (double at : {0.7, 3.1, 5.6}) mix(s, bubble(1400, 0.05), at, 0.25);  // a slow drip
  return ambience(s);
}

Samples ambienceF2() {
  Samples s = roomBed(63, 220, 0);
  Random r(64);
  // Starts stop at 7.8 s, so the bubbles are over before the last second, which is folded onto the
  // start.
  for (int i = 0; i < 18; ++i) mix(s, bubble(r.uniform(300, 700), 0.04), r.uniform(0.2, kLoopSeconds - 0.2), 0.08);
  return ambience(s);
}

Samples ambienceF3() {
  Samples s = roomBed(65, 320, 0);
  Samples whistle = noise(kLoopSeconds + kOverlap, 66);
  sweep(whistle, Filter::BandPass, [](double t) { return 900 + 120 * std::sin(kTau * t / 4); }, 8.0);
  // The sine makes only half a cycle in 8 s, but its square makes a whole one: the gain is 0.3 at
  // 0 s, 1 at 4 s and 0.3 again at 8 s.
  shape(whistle, [](double t) { return 0.3 + 0.7 * std::pow(std::sin(kTau * t / 16), 2); });
  mix(s, whistle, 0, 0.5);
  return ambience(s);
}

Samples ambienceF4() { return ambience(roomBed(67, 240, 60)); }

Samples ambienceF5() {
  Samples s = roomBed(68, 280, 0);
  for (double at = 0; at < kLoopSeconds; at += 1) mix(s, click(69 + unsigned(at), 3000, 0.006), at, 0.05);  // a clock
  return ambience(s);
}

Samples ambienceF6() {
  Samples s = roomBed(70, 200, 0);
  Samples air = noise(kLoopSeconds + kOverlap, 71);
  filter(air, Filter::BandPass, 650, 0.7);
  // The offset of 1 radian starts the swell near its top, at about 0.94, and leaves the 8 s period
  // intact.
  shape(air, [](double t) { return 0.6 + 0.4 * std::sin(kTau * t / 8 + 1); });
  mix(s, air, 0, 0.35);
  return ambience(s);
}

}  // namespace

// Built on the first call and kept until the program ends, so the references and pointers handed
// out stay valid. A row holds a function, so nothing is rendered until render is called. The name
// also becomes the WAV file's name and its line in sounds.list.
const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> all = {
      {"tap", tapSound},
      {"tap_soft", tapSoftSound},
      {"pick_up", pickUpSound},
      {"fly_in", flyInSound},
      {"counted_piece", countedPieceSound},
      {"close_up_open", closeUpOpenSound},
      {"close_up_close", closeUpCloseSound},
      {"dial_step", dialStepSound},
      {"lock_open", lockOpenSound},
      {"drop_refused", dropRefusedSound},
      {"drop_fits", dropFitsSound},
      {"lid", lidSound},
      {"drawer", drawerSound},
      {"safe_door", safeDoorSound},
      {"water", waterSound},
      {"fizz", fizzSound},
      {"glint", glintSound},
      {"signal", signalSound},
      {"machine", machineSound},
      {"smash", smashSound},
      {"tile_swap", tileSwapSound},
      {"disc_turn", discTurnSound},
      {"escape", escapeSound},
      {"end_screen", endScreenSound},
      {"ambience_main", ambienceMain, true},
      {"ambience_f1", ambienceF1, true},
      {"ambience_f2", ambienceF2, true},
      {"ambience_f3", ambienceF3, true},
      {"ambience_f4", ambienceF4, true},
      {"ambience_f5", ambienceF5, true},
      {"ambience_f6", ambienceF6, true},
  };
  return all;
}

// A linear search by exact name. The pointer leads into the static table, so the caller doesn't
// own it.
const Recipe* recipeFor(std::string_view name) {
  for (const Recipe& r : recipes()) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

}  // namespace velmora::synth
