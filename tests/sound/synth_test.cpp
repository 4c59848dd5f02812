// The synthesiser's building blocks and every sound it renders for the game.
#include "synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "recipes.h"
#include "sound/sound_names.h"
#include "wav.h"

namespace velmora::synth {
namespace {

TEST(SynthEnvelope, AdsrRisesDecaysHoldsAndReleasesToSilence) {
  const Adsr e{.attack = 0.1, .decay = 0.1, .sustain = 0.5, .release = 0.2};
  const double length = 1.0;
  struct Case {
    double t, level;
  };
  const Case cases[] = {
      {0.0, 0.0},  {0.05, 0.5}, {0.1, 1.0},  {0.15, 0.75}, {0.2, 0.5},
      {0.5, 0.5},  {0.8, 0.5},  {0.9, 0.25}, {1.0, 0.0},   {-0.1, 0.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(adsr(e, c.t, length), c.level, 1e-9) << "t = " << c.t;
}

TEST(SynthEnvelope, StrikeLosesSixtyDecibelsOverItsRing) {
  EXPECT_DOUBLE_EQ(strike(0, 0.01, 0.5), 0);
  EXPECT_DOUBLE_EQ(strike(0.01, 0.01, 0.5), 1);
  EXPECT_NEAR(strike(0.51, 0.01, 0.5), 0.001, 1e-9);
  EXPECT_LT(strike(0.3, 0.01, 0.5), strike(0.2, 0.01, 0.5));
}

TEST(SynthSources, ToneHasItsFrequencyAndNoiseIsSeeded) {
  // 1 s of 440 Hz crosses zero upwards 440 times.
  const Samples s = tone(1.0, 440, 440);
  ASSERT_EQ(s.size(), std::size_t(kRate));
  int rising = 0;
  for (std::size_t i = 1; i < s.size(); ++i) rising += s[i - 1] < 0 && s[i] >= 0;
  EXPECT_NEAR(rising, 440, 1);
  EXPECT_NEAR(peak(s), 1.0, 1e-3);

  EXPECT_EQ(noise(0.1, 7), noise(0.1, 7));
  EXPECT_NE(noise(0.1, 7), noise(0.1, 8));
  EXPECT_NEAR(rms(noise(1.0, 7)), 1 / std::sqrt(3.0), 0.01);  // uniform in -1..1
}

TEST(SynthFilters, PassTheirBandAndCutTheRest) {
  struct Case {
    Filter kind;
    double corner, hz;
    bool passes;
  };
  const Case cases[] = {
      {Filter::LowPass, 500, 100, true},    {Filter::LowPass, 500, 8000, false},
      {Filter::HighPass, 2000, 8000, true}, {Filter::HighPass, 2000, 100, false},
      {Filter::BandPass, 1000, 1000, true}, {Filter::BandPass, 1000, 8000, false},
  };
  for (const Case& c : cases) {
    Samples s = tone(0.5, c.hz, c.hz);
    filter(s, c.kind, c.corner, c.kind == Filter::BandPass ? 2.0 : 0.707);
    // Past the first 0.1 s, where the filter settles.
    const double level = rms(Samples(s.begin() + kRate / 10, s.end())) / (1 / std::sqrt(2.0));
    if (c.passes) {
      EXPECT_GT(level, 0.8) << c.hz << " Hz through " << c.corner;
    } else {
      EXPECT_LT(level, 0.1) << c.hz << " Hz through " << c.corner;
    }
  }
}

TEST(SynthMixing, MixesAtAnOffsetAndNormalises) {
  Samples dst(10, 0.0f);
  mix(dst, Samples(20, 0.5f), 5.0 / kRate, 2);
  ASSERT_EQ(dst.size(), 25u);
  EXPECT_FLOAT_EQ(dst[4], 0);
  EXPECT_FLOAT_EQ(dst[5], 1);
  normalise(dst, 0.25);
  EXPECT_NEAR(peak(dst), 0.25, 1e-6);
  Samples silent(100, 0.0f);
  normalise(silent, 0.5);
  EXPECT_EQ(peak(silent), 0);
}

// The largest step between neighbouring samples, in `s` as it loops.
double largestStep(const Samples& s, bool acrossTheWrap) {
  double step = 0;
  for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, double(std::fabs(s[i] - s[i - 1])));
  if (acrossTheWrap) step = std::max(step, double(std::fabs(s.front() - s.back())));
  return step;
}

TEST(SynthLoop, LoopableRunsOnAcrossTheWrapWithoutASeam) {
  // A tone that does not fit its length a whole number of times: cut
  // plainly it jumps at the wrap.
  const Samples raw = tone(1.3, 97.25, 97.25);
  Samples cut(raw.begin(), raw.begin() + std::ptrdiff_t(samplesFor(1.0)));
  const double smooth = largestStep(cut, false);
  EXPECT_GT(std::fabs(cut.front() - cut.back()), 3 * smooth);

  const Samples loop = loopable(raw, 0.3);
  EXPECT_EQ(loop.size(), samplesFor(1.0));
  EXPECT_LT(largestStep(loop, true), 1.5 * smooth);
}

// The energy of `s`, per second of sound at `rate`.
double energyPerSecond(const Samples& s, int rate) {
  double sum = 0;
  for (float x : s) sum += double(x) * x;
  return sum / rate;
}

TEST(SynthRates, HalfRateKeepsWhatTheLowerRateCanCarryAndCutsTheRest) {
  struct Case {
    double hz;
    bool passes;
  };
  const Case cases[] = {{100, true}, {1000, true}, {8000, true}, {12000, false}, {16000, false}, {21000, false}};
  for (const Case& c : cases) {
    const Samples s = tone(0.5, c.hz, c.hz);
    const Samples half = halfRate(s, false);
    ASSERT_EQ(half.size(), (s.size() + 1) / 2);
    // Away from the ends, where the filter runs into silence.
    const double level = rms(Samples(half.begin() + 200, half.end() - 200)) / (1 / std::sqrt(2.0));
    if (c.passes) {
      EXPECT_NEAR(level, 1.0, 0.02) << c.hz << " Hz";
    } else {
      EXPECT_LT(level, 0.01) << c.hz << " Hz";  // 40 dB down
    }
  }
}

TEST(SynthRates, HalfRateFiltersALoopAsARing) {
  // A loop at half rate is the middle of the same loop, thrice in a row,
  // at half rate: its wrap is filtered like any other place.
  const Samples loop = loopable(noise(1.3, 5), 0.3);
  ASSERT_EQ(loop.size() % 2, 0u);
  Samples thrice;
  for (int i = 0; i < 3; ++i) thrice.insert(thrice.end(), loop.begin(), loop.end());
  const Samples ring = halfRate(loop, true);
  const Samples run = halfRate(thrice, false);
  ASSERT_EQ(ring.size(), loop.size() / 2);
  double worst = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) worst = std::max(worst, double(std::fabs(ring[i] - run[ring.size() + i])));
  EXPECT_LT(worst, 1e-5);
}

TEST(SynthWav, RoundTripsItsSamplesAndRefusesOtherBytes) {
  Samples s = tone(0.01, 1000, 1000);
  s.push_back(1.5f);  // clamped on the way out
  const auto back = decodeWav(encodeWav(s));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rate, kRate);
  EXPECT_EQ(back->channels, 1);
  ASSERT_EQ(back->samples.size(), s.size());
  for (std::size_t i = 0; i + 1 < s.size(); ++i) EXPECT_NEAR(back->samples[i], s[i], 1.0 / 16000) << i;
  EXPECT_NEAR(back->samples.back(), 1.0, 1e-4);

  EXPECT_FALSE(decodeWav(""));
  EXPECT_FALSE(decodeWav("RIFF\x10\0\0\0WAVEjunk"));
  std::string truncated = encodeWav(s);
  truncated.resize(truncated.size() - 10);
  EXPECT_FALSE(decodeWav(truncated));
}

TEST(SynthRecipes, EveryRecipeRendersTheSameSamplesEachTime) {
  for (const Recipe& r : recipes()) EXPECT_EQ(r.render(), r.render()) << r.name;
}

TEST(SynthRecipes, EverySoundTheGameNamesHasARecipeOfItsKind) {
  for (std::string_view name : kSfxNames) {
    const Recipe* r = recipeFor(name);
    ASSERT_NE(r, nullptr) << name;
    EXPECT_FALSE(r->loop) << name;
  }
  for (std::string_view name : kAmbienceNames) {
    const Recipe* r = recipeFor(name);
    ASSERT_NE(r, nullptr) << name;
    EXPECT_TRUE(r->loop) << name;
  }
  EXPECT_EQ(recipeFor("no_such_sound"), nullptr);
}

// The room loops go to the browser page at half the rate: nothing of them
// may be lost there.
TEST(SynthRecipes, TheRoomLoopsKeepTheirSoundAtHalfTheRate) {
  for (const Recipe& r : recipes()) {
    if (!r.loop) continue;
    const Samples s = r.render();
    const double kept = energyPerSecond(halfRate(s, true), kRate / 2) / energyPerSecond(s, kRate);
    EXPECT_GT(kept, 0.99) << r.name;
    EXPECT_LT(kept, 1.01) << r.name;
  }
}

// What the build rendered: a file for every name, audible and unclipped,
// effects short, ambiences quiet and seamless.
TEST(SynthRecipes, TheBuildRenderedEverySoundAudibleAndUnclipped) {
  auto check = [](std::string_view name, bool ambience) {
    const std::filesystem::path path = std::filesystem::path(VELMORA_DATA_DIR) / "sounds" / (std::string(name) + ".wav");
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path;
    const auto wav = decodeWav(std::string((std::istreambuf_iterator<char>(in)), {}));
    ASSERT_TRUE(wav) << path << " is not a 16-bit PCM WAV";
    EXPECT_EQ(wav->rate, kRate) << name;
    const double seconds = double(wav->samples.size()) / wav->rate;
    const double top = peak(wav->samples);
    int atFullScale = 0;
    for (float x : wav->samples) atFullScale += std::fabs(x) > 0.99f;
    EXPECT_EQ(atFullScale, 0) << name << " clips";
    EXPECT_GT(rms(wav->samples), 0.01) << name << " is silent";
    if (ambience) {
      EXPECT_NEAR(seconds, 8.0, 0.01) << name;
      EXPECT_LT(top, 0.25) << name << " is too loud for a room tone";
      EXPECT_LT(largestStep(wav->samples, true), 0.1) << name << " clicks where it loops";
    } else {
      EXPECT_GT(seconds, 0.03) << name;
      EXPECT_LT(seconds, 5.0) << name;
      EXPECT_GT(top, 0.15) << name << " is too quiet to hear";
    }
  };
  for (std::string_view name : kSfxNames) check(name, false);
  for (std::string_view name : kAmbienceNames) check(name, true);
}

}  // namespace
}  // namespace velmora::synth
