#pragma once
// The window app's command line.
#include <string>

namespace velmora::app {

struct Options {
  bool help = false;
  bool version = false;
  bool noAds = false;          // --no-ads: the ad extensions report unsupported
  int adBreakSeconds = 600;    // --ad-break-seconds N: a shorter wait, for a demo
  bool fullscreen = false;     // --fullscreen: start on the whole screen (F11 toggles)
  std::string store;           // --store DIR: the save store (and the log) in DIR
  std::string record;          // --record FILE: write the playthrough as a playtest script
  bool verbose = false;        // --verbose: every log line on the terminal
  std::string language;        // --lang CODE: the language of this run (checked against the catalogs)
  std::string play;            // --play FILE: play a playtest script's moves in the window, then quit
  double speed = 1;            // --speed N: game time runs N times as fast as the clock on the wall
};

// Reads argv in the usual form: long options, `--name VALUE` or
// `--name=VALUE`, `-h` and `-V`. Returns an empty text when the line was
// understood, else what was wrong with it (one line, without the program's
// name).
std::string parseOptions(int argc, const char* const* argv, Options& out);

// The one-line synopsis, and the whole --help text (ends with a newline).
extern const char* const kUsage;
std::string helpText();
std::string versionText();

}  // namespace velmora::app
