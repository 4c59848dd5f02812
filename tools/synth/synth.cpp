/*
 * Makes and reshapes mono float buffers. A source fills a new buffer sample by sample, the shaping
 * and filter calls change it in place, and mix adds one buffer into another at an offset.
 * Envelopes are plain functions of time that shape multiplies in. No state outlives a call except
 * a Random's own and the filter table that halfRate builds once. Levels may pass 1 on the way, so
 * normalise belongs after the last mix.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora::synth {

namespace {
constexpr double kTau = 2 * std::numbers::pi;

double waveAt(Wave w, double phase) {  // phase in cycles, 0..1
  switch (w) {
    case Wave::Sine: return std::sin(kTau * phase);
    // Starts at -1, peaks at 1 in mid-cycle and returns, unlike the sine, which starts at 0.
    case Wave::Triangle: return 1 - 4 * std::fabs(phase - 0.5);
    case Wave::Saw: return 2 * phase - 1;
    case Wave::Square: return phase < 0.5 ? 1 : -1;
  }
  return 0;
}

// A second-order filter that remembers its last two inputs and outputs. set replaces the
// coefficients and leaves that memory alone, which lets sweep retune it in mid-sound without a
// restart.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  void set(Filter kind, double hz, double q) {
    // Held between 10 and 19845 Hz: at half the sample rate or above, the formulas below no longer
    // give a usable filter.
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    const double w = kTau * hz / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    double nb0, nb1, nb2;
    switch (kind) {
      case Filter::LowPass: nb0 = (1 - cw) / 2, nb1 = 1 - cw, nb2 = (1 - cw) / 2; break;
      case Filter::HighPass: nb0 = (1 + cw) / 2, nb1 = -(1 + cw), nb2 = (1 + cw) / 2; break;
      default: nb0 = alpha, nb1 = 0, nb2 = -alpha; break;
    }
    const double a0 = 1 + alpha;
    b0 = nb0 / a0, b1 = nb1 / a0, b2 = nb2 / a0, a1 = -2 * cw / a0, a2 = (1 - alpha) / a0;
  }
  float step(float x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values must move first; setting x1 before x2 would lose a sample of history.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return float(y);
  }
};
}  // namespace

double adsr(const Adsr& e, double t, double length) {
  if (t < 0 || t >= length) return 0;
  double level;
  if (t < e.attack) {
    level = t / e.attack;
  } else if (t < e.attack + e.decay) {
    level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
  } else {
    level = e.sustain;
  }
  const double releaseStart = length - e.release;
  // The release scales whatever level the earlier stages gave. With the default envelope and a
  // length of 0.5 s it starts at 0.4, and at 0.45 the level is 0.7 times a half, 0.35.
  if (t > releaseStart && e.release > 0) level *= (length - t) / e.release;
  return level;
}

double strike(double t, double attack, double ring) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::pow(10.0, -3.0 * (t - attack) / ring);  // -60 dB over `ring`
}

Samples toneOf(double seconds, const std::function<double(double)>& freq, Wave wave) {
  Samples s(samplesFor(seconds));
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = float(waveAt(wave, phase));
    // Adds up the phase instead of multiplying frequency by time, so a changing pitch bends the
    // wave without a jump. The floor below keeps it within the one cycle that waveAt expects.
    phase += freq(double(i) / kRate) / kRate;
    phase -= std::floor(phase);
  }
  return s;
}

Samples tone(double seconds, double f0, double f1, Wave wave) {
  // f0 must not be zero. A glide from 100 to 400 Hz passes 200 halfway.
  const double ratio = f1 / f0;
  return toneOf(seconds, [=](double t) { return f0 * std::pow(ratio, seconds > 0 ? t / seconds : 0); }, wave);
}

// A 32-bit xorshift. A state of zero would stay zero for good, which is why the constructor
// replaces a zero seed.
std::uint32_t Random::next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return s_;
}

double Random::uniform(double lo, double hi) { return lo + (hi - lo) * (next() / 4294967296.0); }

Samples noise(double seconds, std::uint32_t seed) {
  Random r(seed);
  Samples s(samplesFor(seconds));
  for (float& x : s) x = float(r.uniform(-1, 1));
  return s;
}

void shape(Samples& s, const std::function<double(double)>& gain) {
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = float(s[i] * gain(double(i) / kRate));
}

void envelope(Samples& s, const Adsr& e) {
  const double length = double(s.size()) / kRate;
  shape(s, [&](double t) { return adsr(e, t, length); });
}

void struck(Samples& s, double attack, double ring) {
  shape(s, [=](double t) { return strike(t, attack, ring); });
}

void filter(Samples& s, Filter kind, double hz, double q) {
  Biquad b;
  b.set(kind, hz, q);
  for (float& x : s) x = b.step(x);
}

void sweep(Samples& s, Filter kind, const std::function<double(double)>& hz, double q) {
  Biquad b;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Every 32 samples is about 0.7 ms. Sample 0 counts, so the filter is set before its first
    // step.
    if (i % 32 == 0) b.set(kind, hz(double(i) / kRate), q);
    s[i] = b.step(s[i]);
  }
}

void mix(Samples& dst, const Samples& src, double at, double gain) {
  const std::size_t from = samplesFor(at);
  if (dst.size() < from + src.size()) dst.resize(from + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[from + i] += float(src[i] * gain);
}

double peak(const Samples& s) {
  double p = 0;
  for (float x : s) p = std::max(p, double(std::fabs(x)));
  return p;
}

double rms(const Samples& s) {
  if (s.empty()) return 0;
  double sum = 0;
  for (float x : s) sum += double(x) * x;
  return std::sqrt(sum / double(s.size()));
}

void normalise(Samples& s, double peakLevel) {
  const double p = peak(s);
  // Silence has no peak to scale by, and dividing by it would fill the buffer with NaN.
  if (p <= 0) return;
  for (float& x : s) x = float(x * peakLevel / p);
}

void fadeEdges(Samples& s, double seconds) {
  // At most half the buffer, so the two fades can't overlap. The default 3 ms is 132 samples.
  const std::size_t n = std::min(samplesFor(seconds), s.size() / 2);
  for (std::size_t i = 0; i < n; ++i) {
    const float g = float(i) / float(n);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

Samples loopable(Samples s, double overlap) {
  const std::size_t n = std::min(samplesFor(overlap), s.size() / 2);
  const std::size_t keep = s.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    // Equal power: the tail fades out as the head fades in.
    const double u = (double(i) + 0.5) / double(n);
    // The first output sample is almost purely s[keep], which followed s[keep - 1], the last one
    // kept: that is what hides the seam. Squared, the two gains add to 1, so unrelated noise keeps
    // its loudness.
    s[i] = float(s[i] * std::sin(u * std::numbers::pi / 2) + s[keep + i] * std::cos(u * std::numbers::pi / 2));
  }
  s.resize(keep);
  return s;
}

Samples halfRate(const Samples& s, bool loop) {
  // A windowed sinc (Blackman): flat to about 9 kHz, down 70 dB past the
  // new limit of 11 kHz.
  constexpr int kHalf = 63;
  constexpr double kCorner = 10000.0 / kRate;  // cycles per sample
  static const std::vector<double> taps = [] {
    std::vector<double> t(2 * kHalf + 1);
    double sum = 0;
    for (int k = -kHalf; k <= kHalf; ++k) {
      // At k = 0 the quotient would be 0/0, so its limit is used.
      const double sinc = k == 0 ? 2 * kCorner : std::sin(kTau * kCorner * k) / (std::numbers::pi * k);
      const double u = double(k + kHalf) / (2 * kHalf);
      const double window = 0.42 - 0.5 * std::cos(kTau * u) + 0.08 * std::cos(2 * kTau * u);
      sum += t[std::size_t(k + kHalf)] = sinc * window;
    }
    for (double& x : t) x /= sum;  // unity gain at 0 Hz
    return t;
  }();
  const std::ptrdiff_t n = std::ptrdiff_t(s.size());
  Samples out((s.size() + 1) / 2);
  for (std::ptrdiff_t i = 0; i < std::ptrdiff_t(out.size()); ++i) {
    double acc = 0;
    for (int k = -kHalf; k <= kHalf; ++k) {
      std::ptrdiff_t at = 2 * i + k;
      // The remainder of a negative index is negative, hence the second one: with n = 100, -3
      // becomes 97. An empty input has no output samples, so n is not 0 here.
      if (loop) at = ((at % n) + n) % n;
      else if (at < 0 || at >= n) continue;  // silence beyond the ends
      acc += taps[std::size_t(k + kHalf)] * s[std::size_t(at)];
    }
    out[std::size_t(i)] = float(acc);
  }
  return out;
}

}  // namespace velmora::synth
