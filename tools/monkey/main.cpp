// velmora-monkey: random play on the game, looking for crashes, a stuck
// input lock, a held list with repeats and a game that can no longer be
// finished.
//
//   velmora-monkey [--seed S] [--seeds N] [--events N] [--store DIR] [--trace FILE] [--from SCRIPT[:LINE]]
//   velmora-monkey --replay SCRIPT [--store DIR] [--targets]
//
// Plays N seeds from S, each a fresh game of --events random steps. A seed
// that goes wrong prints what went wrong and the playtest script that
// replays it (run it with --replay to see the same checks fail, or with
// velmora-playtest to step through it); the exit status is then 1. With
// --trace each line is also written to FILE as it is played, so that a
// crash (which ends the process) leaves the steps that led to it. With
// --from each seed first plays SCRIPT (up to its line LINE), so the random
// steps start deep in a game, from a moment of the walkthrough say.
// --targets, with --replay, lists what a tap could reach once the script has
// run: the points the monkey chooses from.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "monkey.h"

namespace {
constexpr const char* kUsage =
    "usage: velmora-monkey [--seed S] [--seeds N] [--events N] [--store DIR] [--trace FILE] [--from SCRIPT[:LINE]]\n"
    "       velmora-monkey --replay SCRIPT [--store DIR] [--targets]\n";

void report(const velmora::monkey::Outcome& o) {
  std::cout << "FAIL " << o.failure << "\nThe script that plays it:\n";
  for (const auto& l : o.lines) std::cout << l << "\n";
  std::cout << "# the check failed here: " << o.failure << "\n";
}
}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  int seeds = 1, events = 1000;
  std::string store, trace, replayFile, fromSpec;
  bool listTargets = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << a << " needs a value\n" << kUsage;
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--seed") {
      seed = std::stoull(value());
    } else if (a == "--seeds") {
      seeds = std::stoi(value());
    } else if (a == "--events") {
      events = std::stoi(value());
    } else if (a == "--store") {
      store = value();
    } else if (a == "--trace") {
      trace = value();
    } else if (a == "--targets") {
      listTargets = true;
    } else if (a == "--replay") {
      replayFile = value();
    } else if (a == "--from") {
      fromSpec = value();
    } else {
      std::cerr << "unknown option " << a << "\n" << kUsage;
      return 2;
    }
  }
  if (!replayFile.empty()) {
    auto o = velmora::monkey::replay(replayFile, store, listTargets ? &std::cout : nullptr);
    if (!o.ok) {
      std::cout << "FAIL " << o.failure << "\n";
      return 1;
    }
    std::cout << "replayed " << o.lines.size() << " lines, all checks held\n";
    return 0;
  }
  // --from SCRIPT[:LINE]: every seed starts from that script's moment.
  std::vector<std::string> from;
  if (!fromSpec.empty()) {
    std::string file = fromSpec;
    int last = 0;
    if (auto colon = fromSpec.rfind(':'); colon != std::string::npos) {
      file = fromSpec.substr(0, colon);
      last = std::atoi(fromSpec.c_str() + colon + 1);
      if (last < 1) {
        std::cerr << "--from SCRIPT:LINE takes a line number from 1\n" << kUsage;
        return 2;
      }
    }
    auto lines = velmora::monkey::scriptLines(file, last);
    if (!lines) {
      std::cerr << "cannot read " << file << "\n";
      return 2;
    }
    from = std::move(*lines);
  }
  int failed = 0;
  long steps = 0;
  for (int k = 0; k < seeds; ++k) {
    std::unique_ptr<std::ofstream> out;
    if (!trace.empty()) out = std::make_unique<std::ofstream>(trace, std::ios::trunc);
    auto o = velmora::monkey::play(seed + k, events, store, out.get(), from);
    steps += static_cast<long>(o.lines.size());
    if (!o.ok) {
      ++failed;
      report(o);
    }
  }
  std::cout << seeds << " seeds, " << steps << " script lines, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}
