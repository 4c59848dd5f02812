#pragma once
// Small clips for the runtime's tests: a probe whose frame scripts write
// "tag@frame" into a shared journal, and whose art is a plain rectangle.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/log.h"
#include "runtime/runtime.h"

namespace velmora::test {

using rt::Clip;
using rt::ClipPtr;
using rt::Timeline;

using Journal = std::vector<std::string>;

class Probe : public Clip {
 public:
  using Script = std::function<void(Probe&)>;
  Probe(Timeline t, std::string tag, Journal* journal, std::map<int, Script> extra, rt::Rect box)
      : Clip(std::move(t)), tag_(std::move(tag)), journal_(journal), extra_(std::move(extra)), box_(box) {}

  const std::string& tag() const { return tag_; }

 protected:
  void setup() override {
    for (int f = 1; f <= totalFrames(); ++f) {
      addFrameScript(f, [this, f] {
        if (journal_) journal_->push_back(tag_ + "@" + std::to_string(f));
        auto it = extra_.find(f);
        if (it != extra_.end()) it->second(*this);
      });
    }
  }
  void drawFrame(int, rt::Drawing& d) override {
    if (!box_.empty) d.rect(box_, rt::Color::rgb(0x336699));
  }

 private:
  std::string tag_;
  Journal* journal_;
  std::map<int, Script> extra_;
  rt::Rect box_;
};

// A clip whose art is whatever `paint` draws: screens made for a test.
class Art : public Clip {
 public:
  explicit Art(std::function<void(rt::Drawing&)> paint) : paint_(std::move(paint)) {}
  const char* className() const override { return "Art"; }

 protected:
  void drawFrame(int, rt::Drawing& d) override { paint_(d); }

 private:
  std::function<void(rt::Drawing&)> paint_;
};

struct ProbeSpec {
  std::string tag;
  Timeline timeline{};
  std::map<int, Probe::Script> scripts{};
  rt::Rect box{};
};

inline std::shared_ptr<Probe> makeProbe(ProbeSpec spec, Journal* journal) {
  return Clip::create<Probe>(std::move(spec.timeline), std::move(spec.tag), journal, std::move(spec.scripts),
                             spec.box);
}

inline rt::ClipFactory probeFactory(ProbeSpec spec, Journal* journal) {
  return [spec, journal] { return ClipPtr(makeProbe(spec, journal)); };
}

inline Timeline frames(int n) {
  Timeline t;
  t.frames = n;
  return t;
}

// A runtime with a memory log, for tests that need the clock and stage.
struct RuntimeFixture {
  rt::MemoryLog log;
  rt::Runtime runtime{log};
  rt::Stage& stage = runtime.stage;
  rt::Scheduler& clock = runtime.clock;
};

}  // namespace velmora::test
