#pragma once
// The whole game over a real file store in a folder, for tests of what the
// game makes of the records it finds there.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_store.h"
#include "runtime/fakes.h"
#include "runtime/runtime.h"
#include "shell/host.h"

namespace velmora::test {

// The whole game over a real file store in `dir`.
struct FileGame {
  rt::FakeServices fakes;
  rt::FileStoreProvider files;
  rt::Runtime runtime{fakes.log, &fakes.tasks};
  GameHost host;
  explicit FileGame(const std::filesystem::path& dir) : files(dir, fakes.log), host(runtime, servicesOver(fakes, files)) {
    host.start();
  }
  static rt::Services servicesOver(rt::FakeServices& fakes, rt::FileStoreProvider& files) {
    rt::Services s = fakes.services();
    s.stores = &files;
    return s;
  }
  Ads& ads() { return host.ads(); }
  bool loadOffered() { return ads().child("loadbtn")->currentFrame() == 2; }
  // The lines about the saved game (the fakes also report services that
  // this device lacks).
  std::vector<std::string> storeLines() const {
    std::vector<std::string> out;
    for (const auto& l : fakes.log.lines()) {
      for (const char* p : {"store", "save slot", "load:", "inventory:"}) {
        if (l.rfind(p, 0) == 0) {
          out.push_back(l);
          break;
        }
      }
    }
    return out;
  }
  std::size_t linesWith(std::string_view part) const {
    std::size_t n = 0;
    for (const auto& l : fakes.log.lines()) n += l.find(part) != std::string::npos;
    return n;
  }
};

}  // namespace velmora::test
