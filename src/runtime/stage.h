#pragma once
// The stage: the design canvas that holds the root clip, turns pointer input
// into clip events, drags a clip with the pointer, tracks the pointer's look
// (hidden, hand cursor) and advances playing clips on each frame tick.
#include <cstdint>
#include <memory>

#include "clip.h"
#include "log.h"

namespace velmora::rt {

class ClassRegistry;
class Runtime;

class Stage {
 public:
  static constexpr double kWidth = 800;
  static constexpr double kHeight = 480;
  static constexpr int kFrameRate = 30;

  explicit Stage(Log& log, ClassRegistry* registry = nullptr, Runtime* runtime = nullptr);
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  double width() const { return kWidth; }
  double height() const { return kHeight; }
  int frameRate() const { return kFrameRate; }
  Log& log() { return log_; }
  ClassRegistry* registry() const { return registry_; }
  // The runtime this stage belongs to (clock, tweens); null for a bare stage.
  Runtime* runtime() const { return runtime_; }

  // Puts the root on the stage and runs its deferred frame-1 scripts.
  void setRoot(ClipPtr root);
  Clip* root() const { return root_.get(); }
  // Takes the root off, drops every stage listener and drag, and shows the
  // pointer again: the stage as a newly started app finds it.
  void reset();

  // ---- pointer input, in design-canvas coordinates ----
  void pointerDown(Point p);
  void pointerMove(Point p);
  void pointerUp(Point p);
  Point pointer() const { return pointer_; }
  // How many pointer downs the stage has delivered, counted as each one
  // begins: what a handler sees during a press is that press's number.
  std::uint64_t downCount() const { return downs_; }
  // Listeners on the stage hear every pointer event, whatever the target.
  PointerSignal& on(PointerType type) { return signals_[static_cast<int>(type)]; }
  // The clip that would receive an event at `p`; null for the stage itself.
  Clip* targetAt(Point p) const;

  // ---- dragging ----
  // The clip follows the pointer with its origin on it (lockCenter) or at
  // the offset it had when the drag started.
  void startDrag(Clip* clip, bool lockCenter = true);
  void stopDrag();
  Clip* dragged() const { return drag_.lock().get(); }

  // ---- the pointer's look ----
  void setPointerVisible(bool visible) { pointerVisible_ = visible; }
  bool pointerVisible() const { return pointerVisible_; }
  // Whether the pointer is over a control that shows the hand cursor.
  bool handCursor() const;

  // ---- frame ticks ----
  // Advances every playing clip one frame, in display order, over the tree
  // as it stood when the tick began; clips removed meanwhile are skipped.
  void advanceClips();
  // Per-frame listeners, called after the clips advanced.
  Signal<> enterFrame;

  // Called by a clip when it (with its subtree) leaves the stage.
  void childRemoved(Clip* c);

 private:
  void dispatch(PointerType type, Point p, Clip* target);
  void moveDragged(Point p);

  Log& log_;
  ClassRegistry* registry_;
  Runtime* runtime_;
  ClipPtr root_;
  Point pointer_;
  bool pointerVisible_ = true;
  std::uint64_t downs_ = 0;
  std::weak_ptr<Clip> downTarget_;
  bool downOnStage_ = false;
  std::weak_ptr<Clip> drag_;
  Point dragOffset_;
  PointerSignal signals_[4];
};

}  // namespace velmora::rt
