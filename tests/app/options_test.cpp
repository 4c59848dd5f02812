// The window app's command line: the usual long forms, values after a space
// or '=', and a plain message for what it cannot use.
#include <gtest/gtest.h>

#include <vector>

#include "options.h"

namespace velmora::test {
namespace {

// Each test passes an argument list to parse, which puts a program name in front as argv[0] and
// returns the parser's message, empty on success. The parsed values come back through out, so each
// call gets a fresh Options and nothing left from an earlier parse can hide a missing value. The
// first test checks values and defaults, the second the exact wording of the errors.
std::string parse(std::vector<const char*> args, app::Options& out) {
  args.insert(args.begin(), "velmora");
  // The vector has no null after its last pointer, unlike main's argv, so the parser must stop at
  // the count.
  return app::parseOptions(static_cast<int>(args.size()), args.data(), out);
}

TEST(WindowOptions, ReadsEveryOptionInBothForms) {
  app::Options o;
  ASSERT_EQ(parse({"--fullscreen", "--no-ads", "--ad-break-seconds", "30", "--store=/tmp/s", "--record", "a.play",
                   "--verbose", "--lang", "de_DE", "--play=w.play", "--speed", "2.5"},
                  o),
            "");
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(o.noAds);
  EXPECT_EQ(o.adBreakSeconds, 30);
  EXPECT_EQ(o.store, "/tmp/s");
  EXPECT_EQ(o.record, "a.play");
  EXPECT_TRUE(o.verbose);
  EXPECT_EQ(o.language, "de_DE");  // checked against the catalogs once they are read
  EXPECT_EQ(o.play, "w.play");
  // 2.5 has an exact binary form, so plain equality is enough.
  EXPECT_EQ(o.speed, 2.5);
  EXPECT_FALSE(o.help);

  app::Options d;
  ASSERT_EQ(parse({}, d), "");
  EXPECT_FALSE(d.fullscreen || d.noAds || d.verbose || d.help || d.version);
  EXPECT_EQ(d.adBreakSeconds, 600);
  EXPECT_EQ(d.store, "");
  EXPECT_EQ(d.play, "");
  EXPECT_EQ(d.speed, 1);

  for (const char* help : {"-h", "--help"}) {
    app::Options h;
    EXPECT_EQ(parse({help}, h), "");
    EXPECT_TRUE(h.help) << help;
  }
  app::Options v;
  // Parsing goes on after -V: the seconds become 5, not the default 600.
  EXPECT_EQ(parse({"-V", "--ad-break-seconds=5"}, v), "");
  EXPECT_TRUE(v.version);
  EXPECT_EQ(v.adBreakSeconds, 5);
}

TEST(WindowOptions, SaysWhatIsWrong) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  };
  // An empty value after '=' counts as missing for --store and --lang, but --speed= quotes it as
  // ''. A number must use up its whole text, so 12s fails.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"extra"}, "unexpected argument 'extra'"},
      {{"--store"}, "--store needs a folder"},
      {{"--store="}, "--store needs a folder"},
      {{"--record"}, "--record needs a file name"},
      {{"--lang"}, "--lang needs a language code (en, de, fr, ...)"},
      {{"--lang="}, "--lang needs a language code (en, de, fr, ...)"},
      {{"--ad-break-seconds"}, "--ad-break-seconds needs a number of seconds"},
      {{"--ad-break-seconds", "0"}, "--ad-break-seconds needs a whole number of seconds above 0, not '0'"},
      {{"--ad-break-seconds", "12s"}, "--ad-break-seconds needs a whole number of seconds above 0, not '12s'"},
      {{"--ad-break-seconds=-3"}, "--ad-break-seconds needs a whole number of seconds above 0, not '-3'"},
      {{"--play"}, "--play needs a file name"},
      {{"--speed"}, "--speed needs a number"},
      {{"--speed", "0"}, "--speed needs a number from 0.25 to 16, not '0'"},
      {{"--speed=fast"}, "--speed needs a number from 0.25 to 16, not 'fast'"},
      {{"--speed", "17"}, "--speed needs a number from 0.25 to 16, not '17'"},
      {{"--speed="}, "--speed needs a number from 0.25 to 16, not ''"},
      {{"--fullscreen=yes"}, "--fullscreen takes no value"},
      {{"--help=me"}, "--help takes no value"},
  };
  for (const Case& c : cases) {
    app::Options o;
    // parse inserts the program name into its own copy, so front() is still the row's first
    // argument; a row therefore needs at least one.
    EXPECT_EQ(parse(c.args, o), c.message) << c.args.front();
  }
}

}  // namespace
}  // namespace velmora::test
