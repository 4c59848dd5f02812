#pragma once
// One running display runtime: the clock, the stage, the tweens and the
// class registry, wired so that each frame tick advances the playing clips,
// then calls the per-frame listeners, then moves the tweens.
#include "log.h"
#include "registry.h"
#include "scheduler.h"
#include "stage.h"
#include "task_queue.h"
#include "tween.h"

namespace velmora::rt {

class Runtime {
 public:
  explicit Runtime(Log& log, TaskQueue* tasks = nullptr)
      : clock(Stage::kFrameRate, tasks), stage(log, &classes, this), tweens(clock) {
    clock.setFrameHandler([this] {
      stage.advanceClips();
      stage.enterFrame.emit();
      tweens.update();
    });
  }
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  ClassRegistry classes;
  Scheduler clock;
  Stage stage;
  Tweener tweens;
};

}  // namespace velmora::rt
