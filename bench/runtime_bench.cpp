// The display runtime's hot paths: one frame tick over a tree of 1,000
// playing clips, and one pointer press dispatched through the same tree.
#include <benchmark/benchmark.h>

#include <memory>

#include "runtime/clip.h"
#include "runtime/runtime.h"

namespace {

using namespace velmora::rt;

// A clip of four frames with a rectangle of its own and a script per frame,
// as the game's animated clips have.
class Spinner : public Clip {
 public:
  Spinner() : Clip(Timeline{4, {}, {}}) {}
  int scriptRuns = 0;

 protected:
  void setup() override {
    for (int f = 1; f <= 4; ++f) addFrameScript(f, [this] { ++scriptRuns; });
  }
  void drawFrame(int frame, Drawing& d) override { d.rect(Rect::of(0, 0, 8 + frame, 8), Color::rgb(0x8899aa)); }
};

// 10 groups of 99 spinners under a root: 1,000 clips with the groups.
struct Tree {
  MemoryLog log;
  Runtime runtime{log};
  Tree() {
    auto root = Clip::create<Spinner>();
    for (int g = 0; g < 10; ++g) {
      Clip* group = root->addChild(Clip::create<Spinner>());
      group->x = g * 80;
      for (int i = 0; i < 99; ++i) {
        Clip* s = group->addChild(Clip::create<Spinner>());
        s->x = (i % 9) * 8;
        s->y = (i / 9) * 40;
        s->on(PointerType::Down).connect(ListenerKey::named(s, "press"), [](const PointerEvent&) {});
      }
    }
    runtime.stage.setRoot(root);
  }
};

void BM_TickOf1000Clips(benchmark::State& state) {
  Tree tree;
  for (auto _ : state) {
    tree.runtime.clock.advanceFrames(1);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TickOf1000Clips);

void BM_PointerDownThrough1000Clips(benchmark::State& state) {
  Tree tree;
  Point at{405, 205};  // inside a spinner of the sixth group
  for (auto _ : state) {
    tree.runtime.stage.pointerDown(at);
    tree.runtime.stage.pointerUp(at);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_PointerDownThrough1000Clips);

}  // namespace
