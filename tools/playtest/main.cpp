// velmora-playtest: plays scripted playthroughs of the game on fake
// services and a virtual clock, and reports what held and what did not.
//
//   velmora-playtest [--shots DIR] SCRIPT...
//
// Prints a FAIL line for every expectation that did not hold, ERROR for a
// script that cannot go on, and last "N passed, N failed". Exits 0 only when
// nothing failed.
#include <fstream>
#include <iostream>
#include <sstream>

#include "runner.h"
#include "script.h"

int main(int argc, char** argv) {
  using namespace velmora::playtest;
  std::string shots;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--shots" && i + 1 < argc) {
      shots = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::cout << "usage: velmora-playtest [--shots DIR] SCRIPT...\n";
      return 0;
    } else {
      files.push_back(a);
    }
  }
  if (files.empty()) {
    std::cerr << "usage: velmora-playtest [--shots DIR] SCRIPT...\n";
    return 2;
  }
  int passed = 0, failed = 0;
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
    for (const auto& e : errors) std::cout << "ERROR " << e << "\n";
    if (!errors.empty()) {
      ok = false;
      continue;
    }
    // Each script plays a fresh game.
    Runner runner(std::cout, shots);
    if (!runner.run(commands)) ok = false;
    passed += runner.passed();
    failed += runner.failed();
  }
  std::cout << passed << " passed, " << failed << " failed\n";
  return ok && failed == 0 ? 0 : 1;
}
