#pragma once
// A small synthesiser for the game's sounds: oscillators, noise, envelopes,
// filters and mixing over mono float samples at one fixed rate. Everything
// is deterministic: noise comes from seeded generators, so a recipe renders
// the same samples on every build.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmora::synth {

inline constexpr int kRate = 44100;
using Samples = std::vector<float>;

inline std::size_t samplesFor(double seconds) { return seconds <= 0 ? 0 : std::size_t(seconds * kRate + 0.5); }

// ---- envelopes: gain 0..1 at `t` seconds ----
// Attack to 1, decay to `sustain`, held, then released to 0 so that the
// sound is silent at `length` (the whole sounding time, release included).
struct Adsr {
  double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.1;
};
double adsr(const Adsr& e, double t, double length);
// A struck sound: a linear rise over `attack`, then an exponential fall
// that loses 60 dB in `ring` seconds.
double strike(double t, double attack, double ring);

// ---- sources ----
enum class Wave { Sine, Triangle, Saw, Square };
// A tone gliding exponentially from `f0` to `f1` Hz over its length.
Samples tone(double seconds, double f0, double f1, Wave wave = Wave::Sine);
// A tone whose frequency follows `freq(t)`.
Samples toneOf(double seconds, const std::function<double(double)>& freq, Wave wave = Wave::Sine);
// White noise from a seeded generator.
Samples noise(double seconds, std::uint32_t seed);

// A seeded generator for the recipes' own choices (where a drop falls).
class Random {
 public:
  explicit Random(std::uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
  std::uint32_t next();
  double uniform(double lo, double hi);  // [lo, hi)

 private:
  std::uint32_t s_;
};

// ---- shaping ----
void shape(Samples& s, const std::function<double(double)>& gain);
void envelope(Samples& s, const Adsr& e);  // length: the whole buffer
void struck(Samples& s, double attack, double ring);

// ---- filters (RBJ biquads) ----
enum class Filter { LowPass, HighPass, BandPass };
void filter(Samples& s, Filter kind, double hz, double q = 0.707);
// As filter, with the corner following `hz(t)` (updated every 32 samples).
void sweep(Samples& s, Filter kind, const std::function<double(double)>& hz, double q = 0.707);

// ---- mixing ----
// Adds `src` times `gain` into `dst` from `at` seconds, growing `dst` as needed.
void mix(Samples& dst, const Samples& src, double at = 0, double gain = 1);
double peak(const Samples& s);
double rms(const Samples& s);
// Scales to the given peak (a silent buffer stays silent).
void normalise(Samples& s, double peakLevel);
// Short fades at both ends, against clicks.
void fadeEdges(Samples& s, double seconds = 0.003);
// A loop: the last `overlap` seconds are crossfaded over the first and cut
// off, so that the end runs on into the start without a seam.
Samples loopable(Samples s, double overlap);

// ---- rates ----
// The same sound at half the rate (kRate / 2), for a smaller copy: a
// low-pass below the new rate's limit (10 kHz), then every second sample.
// A loop is filtered as a ring, so that it still runs on across its wrap.
Samples halfRate(const Samples& s, bool loop);

}  // namespace velmora::synth
