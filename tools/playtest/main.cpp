// velmora-playtest: plays scripted playthroughs of the game on fake
// services and a virtual clock, and reports what held and what did not.
//
//   velmora-playtest [--shots DIR] [--store DIR] [--refs DIR [--record-refs] [--cached]] SCRIPT...
//
// Prints a FAIL line for every expectation that did not hold, ERROR for a
// script that cannot go on, and last "N passed, N failed". Exits 0 only when
// nothing failed, 2 for a command line it cannot use.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "runner.h"
#include "script.h"

namespace {

constexpr const char* kUsage =
    "usage: velmora-playtest [--shots DIR] [--store DIR] [--refs DIR [--record-refs] [--cached]] SCRIPT...\n";

// Nothing ties this text to Runner::step or Runner::extension, so a command added or changed there
// needs its line here changed by hand.
constexpr const char* kHelp =
    "Plays each SCRIPT on a fresh game: fake services, a virtual clock, no window.\n"
    "\n"
    "Options:\n"
    "  --shots DIR   write the pictures of `shot` lines into DIR (without it, none are written)\n"
    "  --store DIR   keep the save store in DIR as the app does, so that runs on one folder\n"
    "                see each other's saves (without it, each script starts on an empty store)\n"
    "  --refs DIR    compare every shot with the reference picture of its name in DIR (a shot\n"
    "                off by more than a small tolerance fails, and its differences are drawn\n"
    "                in red into NAME.diff.png in the --shots folder)\n"
    "  --record-refs with --refs: write the shots into DIR as the new references\n"
    "  --cached      with --refs: draw the shots through the window's picture cache\n"
    "  --help        this text\n"
    "\n"
    "Script commands, one a line ('#' starts a comment; PATH is instance names from the\n"
    "root joined by dots, @ClassName the first child of that class):\n"
    "  wait MS                         advance the clock\n"
    "  tap PATH [xN]                   tap the centre of a clip; fails when the press reaches\n"
    "                                  another clip or nothing there takes a tap\n"
    "  press|move|release PATH|X Y     one pointer step at a time (release alone: where it is)\n"
    "  drag FROM TO                    press on FROM, move to TO, release\n"
    "  reveal PATH                     tap the bar's arrows until the held item PATH is in view\n"
    "  expect WHAT ...                 frame|label PATH V, scene NAME, visible|exists PATH BOOL,\n"
    "                                  text PATH \"T\", drawn PATH \"T\" BOOL (a line with T in the\n"
    "                                  pictures of PATH and what it shows), var NAME V, lock on/off,\n"
    "                                  store KEY V,\n"
    "                                  store-size N, log|opened \"T\" [N], prop PATH NAME V,\n"
    "                                  played \"T\" (a sound named with T started since the last\n"
    "                                  such check), playing N (sounds playing now),\n"
    "                                  winnable (the game can still be finished), winnable always\n"
    "                                  (checked after every later command; the first loss fails),\n"
    "                                  layout (controls clear of the banner, text clear of\n"
    "                                  controls and text, labels readable), fits (every text on\n"
    "                                  the screen fits its box, set in the face, size and lines\n"
    "                                  the renderer would draw it in), fits always (checked after\n"
    "                                  every later command; each text that overflows fails once)\n"
    "                                  (log|opened with N: exactly N lines or pages contain T)\n"
    "  set NAME VALUE, call NAME [INT] change Ads.NAME or MyVar.NAME, run an operation of Ads\n"
    "  goto LABEL                      send the root to a label\n"
    "  network on/off                  connectivity\n"
    "  app background/foreground/invoke  the lifecycle signals\n"
    "  arch NAME                       the platform's architecture (ARM unless changed; read at start)\n"
    "  ads supported|ready|refusing on/off, video supported|filled on/off   the fake ad extensions\n"
    "  ads dismiss|fail, video close   dismiss the full-screen ad, fail the next load, close the video\n"
    "  rating supported on/off, rating rated|declined|never|offline|displayed   the fake rating prompt\n"
    "  push supported|available on/off, push dismissed|foreground|resumed|registered|failed\n"
    "  sound device on/off             whether the fake mixer has an audio device (on until changed)\n"
    "  web URL \"BODY\"|fail             the fake web's answer for URL\n"
    "  lang CODE                       show the language CODE (de, pt-BR, ja, ...) now and after\n"
    "                                  every later restart in the script (not kept in the store)\n"
    "  restart                         the app is killed and starts again on the same store\n"
    "  shot NAME.png                   render the stage into the --shots folder\n";

}  // namespace

// Settles the whole command line first, so that a bad option ends the program before a script has
// run. After that a script that goes wrong costs only itself: the loop notes it and moves on to
// the next, and the totals are summed over them all.
int main(int argc, char** argv) {
  using namespace velmora::playtest;
  // An empty string stands for an option that was not given; the checks below and the Runner go by
  // that.
  std::string shots, store, refs;
  bool recordRefs = false, cached = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--shots" || a == "--store" || a == "--refs") {
      // The next argument is taken as the folder whatever it looks like, so `--shots --cached`
      // names a folder "--cached". Only a missing argument is refused.
      if (i + 1 >= argc) {
        std::cerr << a << " needs a folder\n" << kUsage;
        return 2;
      }
      (a == "--shots" ? shots : a == "--store" ? store : refs) = argv[++i];
    } else if (a == "--record-refs") {
      recordRefs = true;
    } else if (a == "--cached") {
      cached = true;
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage << "\n" << kHelp;
      // Help ends the run at once: arguments after it are not looked at, but a bad option before
      // it has already returned 2.
      return 0;
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" is one character long, so it does not count as an option and is taken as a
      // script's name.
      std::cerr << "unknown option " << a << "\n" << kUsage;
      return 2;
    } else {
      files.push_back(a);
    }
  }
  // Checked after the loop, so that `--cached --refs DIR` works as well as the other order.
  if ((recordRefs || cached) && refs.empty()) {
    std::cerr << "--record-refs and --cached go with --refs\n" << kUsage;
    return 2;
  }
  if (files.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  if (!store.empty()) {
    std::error_code ec;
    // Missing parent folders are made too. The error code is tested, not the returned bool,
    // because create_directories also returns false when the folder already exists.
    std::filesystem::create_directories(store, ec);
    if (ec) {
      std::cerr << "cannot create the store folder " << store << ": " << ec.message() << "\n";
      return 2;
    }
  }
  int passed = 0, failed = 0;
  // Holds what the two counts cannot show: a script that could not be read or parsed, or that
  // stopped on an error. A run may therefore print "5 passed, 0 failed" and still exit 1.
  bool ok = true;
  for (const std::string& f : files) {
    std::ifstream in(f);
    if (!in) {
      std::cout << "ERROR " << f << ": cannot read the script\n";
      ok = false;
      continue;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    std::vector<std::string> errors;
    auto commands = parseScript(f, buf.str(), errors);
    // Parse errors are printed together and the script is not started, so a typo in its last line
    // shows up before the first command plays.
    for (const auto& e : errors) std::cout << "ERROR " << e << "\n";
    if (!errors.empty()) {
      ok = false;
      continue;
    }
    // Each script plays a fresh game.
    Runner runner(std::cout, shots, store);
    // Has to come before run(), as the shots are taken while the commands play.
    if (!refs.empty()) runner.useReferences(refs, recordRefs, cached);
    // A false result means the script broke off; what it counted up to that point is still added
    // to the totals below.
    if (!runner.run(commands)) ok = false;
    passed += runner.passed();
    failed += runner.failed();
  }
  std::cout << passed << " passed, " << failed << " failed\n";
  // Failed expectations and broken scripts share the exit code 1, which leaves 2 for the command
  // line.
  return ok && failed == 0 ? 0 : 1;
}
