/*
 * Turns the command line into an Options record and holds the texts for usage, help and version.
 * parseOptions walks the words once from left to right, splits a long option at its first '=', and
 * writes each accepted value straight into the caller's record. It stops at the first word it
 * cannot accept and returns the message for it, so fields set by earlier words keep their new
 * values. When an option is repeated, the last one wins.
 */
#include "options.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace velmora::app {

// External linkage comes from the extern declaration in the header; a const at namespace scope
// would otherwise be local to this file.
const char* const kUsage =
    "usage: velmora [--fullscreen] [--no-ads] [--ad-break-seconds N] [--store DIR] [--record FILE.play] [--play FILE.play] [--speed N] [--lang CODE] [--verbose]";

// The numbers quoted here are plain text: 600 has to match the default in Options, and 0.25 to 16
// the range check in parseOptions.
std::string helpText() {
  return std::string(kUsage) +
         "\n\n"
         "velmora, a point-and-click escape game. Closing the window saves the game.\n"
         "\n"
         "Options:\n"
         "  --fullscreen            start on the whole screen (F11 switches in the game)\n"
         "  --no-ads                start with no ad extensions, as on a device without them\n"
         "  --ad-break-seconds N    wait N seconds between ad breaks instead of 600 (for a demo)\n"
         "  --store DIR             keep the saved game and the log in DIR instead of the\n"
         "                          user's data folder (the folder is made when missing)\n"
         "  --record FILE.play      write what is played as a playtest script that\n"
         "                          velmora-playtest replays to the same state; the game\n"
         "                          starts new (an empty store) and without ads\n"
         "  --play FILE.play        play the moves of a playtest script in the window as\n"
         "                          mouse clicks and drags (a new game, no ads), then quit;\n"
         "                          the exit status is 1 when a move could not be played\n"
         "  --speed N               run game time N times as fast as the clock on the wall\n"
         "                          (0.25 to 16; for a scripted run)\n"
         "  --lang CODE             show the game in the language CODE for this run (en, de,\n"
         "                          fr, es, it, pt-BR, ru, ja, zh-CN, ko); without it the\n"
         "                          language chosen in the game, else the system's (LANG)\n"
         "  --verbose               show every log line on the terminal, not only warnings\n"
         "  -h, --help              this text\n"
         "  -V, --version           the version\n"
         "\n"
         "In the window: F11 full screen on and off, Escape leaves full screen.\n";
}

std::string versionText() { return std::string("velmora ") + VELMORA_VERSION + "\n"; }

std::string parseOptions(int argc, const char* const* argv, Options& out) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    std::string_view name = a, value;
    bool inlineValue = false;
    // Only words with two dashes are split, so "--speed=2" gives the name "--speed" and the value
    // "2", while "-h=1" stays whole and ends up as an unknown option.
    if (a.rfind("--", 0) == 0) {
      if (std::size_t eq = a.find('='); eq != std::string_view::npos) {
        name = a.substr(0, eq);
        value = a.substr(eq + 1);
        inlineValue = true;
      }
    }
    // The value of an option that takes one: after '=' or the next word.
    auto takeValue = [&](std::string_view& v) {
      // An inline value counts even when it is empty, as in "--store="; each caller decides
      // whether to accept that.
      if (inlineValue) {
        v = value;
        return true;
      }
      if (i + 1 >= argc) return false;
      // Advancing i here keeps the loop from reading the value as an option. The word is taken as
      // it is, even with a leading dash, so "--speed -1" gets as far as the range check.
      v = argv[++i];
      return true;
    };
    // Sets a switch, and refuses "--verbose=1" instead of ignoring the value.
    auto flag = [&](bool& field) {
      if (inlineValue) return false;
      field = true;
      return true;
    };

    if (name == "-h" || name == "--help") {
      if (!flag(out.help)) return "--help takes no value";
    } else if (name == "-V" || name == "--version") {
      if (!flag(out.version)) return "--version takes no value";
    } else if (name == "--no-ads" || name == "--fullscreen" || name == "--verbose") {
      bool& field = name == "--no-ads" ? out.noAds : name == "--fullscreen" ? out.fullscreen : out.verbose;
      if (!flag(field)) return std::string(name) + " takes no value";
    } else if (name == "--ad-break-seconds") {
      std::string_view v;
      if (!takeValue(v)) return "--ad-break-seconds needs a number of seconds";
      int n = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // The end check refuses trailing text: "60s" parses as 60 but stops at the 's'. Empty text
      // and numbers too large for an int come back as an error in ec.
      if (ec != std::errc() || end != v.data() + v.size() || n <= 0) {
        return "--ad-break-seconds needs a whole number of seconds above 0, not '" + std::string(v) + "'";
      }
      out.adBreakSeconds = n;
    } else if (name == "--speed") {
      std::string_view v;
      if (!takeValue(v)) return "--speed needs a number";
      // strtod needs a terminated string, which a string_view does not promise.
      const std::string text(v);
      char* end = nullptr;
      const double n = std::strtod(text.c_str(), &end);
      // The range test is negated so that NaN, which fails every comparison, is refused too. Empty
      // text is tested by itself because there *end is already '\0'.
      if (text.empty() || *end != '\0' || !(n >= 0.25 && n <= 16)) {
        return "--speed needs a number from 0.25 to 16, not '" + std::string(v) + "'";
      }
      out.speed = n;
    } else if (name == "--lang") {
      std::string_view v;
      if (!takeValue(v) || v.empty()) return "--lang needs a language code (en, de, fr, ...)";
      out.language = std::string(v);
    } else if (name == "--store" || name == "--record" || name == "--play") {
      std::string_view v;
      if (!takeValue(v) || v.empty()) {
        return std::string(name) + (name == "--store" ? " needs a folder" : " needs a file name");
      }
      (name == "--store" ? out.store : name == "--record" ? out.record : out.play) = std::string(v);
    } else if (a.size() > 1 && a[0] == '-') {
      return "unknown option '" + std::string(a) + "'";
    } else {
      return "unexpected argument '" + std::string(a) + "'";
    }
  }
  return "";
}

}  // namespace velmora::app
