#include "stage.h"

#include <algorithm>
#include <vector>

#include "words.h"

namespace velmora::rt {

namespace {

// The deepest visible clip whose own art covers `p`, topmost first.
Clip* deepestHit(Clip* c, const Matrix& parentToStage, Point p) {
  // Tested before the children are visited, so a hidden or pointerThrough clip takes its whole
  // subtree out of the hit test.
  if (!c->visible || c->pointerThrough) return nullptr;
  Matrix m = parentToStage * c->localMatrix();
  // A clip scaled to nothing covers no point, and neither do its children.
  if (m.determinant() == 0) return nullptr;
  const auto& kids = c->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    if (Clip* h = deepestHit(it->get(), m, p)) return h;
  }
  Point local = m.inverted().apply(p);
  if (c->art().contains(local) || c->graphics().contains(local)) return c;
  return nullptr;
}

void redrawTree(Clip* c) {
  c->redraw();
  for (auto& k : c->children()) redrawTree(k.get());
}

// Collects owning pointers, parents before children, so a clip removed during the tick still
// exists when its turn comes.
void collectPlaying(Clip* c, std::vector<ClipPtr>& out) {
  if (c->isPlaying() && c->totalFrames() > 1) out.push_back(c->self());
  for (auto& k : c->children()) collectPlaying(k.get(), out);
}

}  // namespace

Stage::Stage(Log& log, ClassRegistry* registry, Runtime* runtime)
    : log_(log), registry_(registry), runtime_(runtime) {
  // Whatever shows text draws itself again in the language chosen.
  words().changed.connect(ListenerKey::named(this, "stage:words"), [this] {
    if (root_) redrawTree(root_.get());
  });
}

Stage::~Stage() {
  words().changed.disconnect(ListenerKey::named(this, "stage:words"));
  if (root_) root_->setStage(nullptr);
}

void Stage::setRoot(ClipPtr root) {
  if (root_) root_->setStage(nullptr);
  root_ = std::move(root);
  if (!root_) return;
  root_->attach(nullptr, this);
  // Runs last, when root_ is set and attached, so the scripts find the tree on the stage.
  root_->runDeferredScripts();
}

void Stage::reset() {
  setRoot(nullptr);
  for (auto& s : signals_) s.clear();
  enterFrame.clear();
  drag_.reset();
  downTarget_.reset();
  downOnStage_ = false;
  pointerVisible_ = true;
}

Clip* Stage::targetAt(Point p) const {
  if (!root_) return nullptr;
  Clip* hit = deepestHit(root_.get(), Matrix{}, p);
  if (!hit) return nullptr;
  // The target is the deepest clip on the path that is mouse-enabled and
  // has no ancestor that keeps its children out of pointer input.
  std::vector<Clip*> path;  // root first
  for (Clip* c = hit; c; c = c->parent()) path.insert(path.begin(), c);
  Clip* target = nullptr;
  // With root > panel > button and mouseChildren off on the panel, the walk stops at the panel and
  // the button is never chosen. If the panel is not mouse-enabled either, an enabled root stays
  // the target.
  for (Clip* c : path) {
    if (c->mouseEnabled) target = c;
    if (!c->mouseChildren) break;
  }
  return target;
}

void Stage::dispatch(PointerType type, Point p, Clip* target) {
  std::vector<ClipPtr> path;
  // Owning pointers keep the whole path alive even if a handler takes clips out of the tree.
  for (Clip* c = target; c; c = c->parent()) path.push_back(c->self());
  // Every listener on the way is fixed before the first one runs: one
  // subscribed during this dispatch first hears the next event.
  std::vector<PointerSignal::Snapshot> heard;
  heard.reserve(path.size());
  for (auto& c : path) heard.push_back(c->on(type).snapshot());
  PointerSignal::Snapshot stageHeard = signals_[static_cast<int>(type)].snapshot();
  PointerEvent ev{type, p, target, nullptr};
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i]->stage() != this) continue;  // removed by an earlier handler
    ev.currentTarget = path[i].get();
    PointerSignal::emitTo(heard[i], ev);
  }
  ev.currentTarget = nullptr;
  PointerSignal::emitTo(stageHeard, ev);
}

void Stage::pointerDown(Point p) {
  ++downs_;
  pointer_ = p;
  moveDragged(p);
  Clip* t = targetAt(p);
  downTarget_ = t ? t->self() : std::weak_ptr<Clip>{};
  downOnStage_ = t == nullptr;
  dispatch(PointerType::Down, p, t);
}

void Stage::pointerMove(Point p) {
  pointer_ = p;
  moveDragged(p);
  dispatch(PointerType::Move, p, targetAt(p));
}

void Stage::pointerUp(Point p) {
  pointer_ = p;
  moveDragged(p);
  Clip* t = targetAt(p);
  // Keeps the target alive through the Up handlers, because the raw pointer t is used again
  // afterwards.
  ClipPtr keep = t ? t->self() : nullptr;
  ClipPtr down = downTarget_.lock();
  // The press is copied and cleared before dispatch, so a new press made inside an Up handler is
  // not wiped afterwards.
  bool wasOnStage = downOnStage_;
  downTarget_.reset();
  downOnStage_ = false;
  dispatch(PointerType::Up, p, t);
  // A press on one clip released over another gives Up without Click. A press and release that
  // both miss every target click the stage itself.
  bool same = t ? (down.get() == t && t->stage() == this) : (wasOnStage && !down);
  if (same) dispatch(PointerType::Click, p, t);
}

void Stage::startDrag(Clip* clip, bool lockCenter) {
  if (!clip) return;
  drag_ = clip->self();
  dragOffset_ = Point{};
  if (!lockCenter && clip->parent()) {
    // The offset is in the parent's coordinates: a clip at x 50 grabbed at 42 gets offset 8, so a
    // pointer at 60 puts it at 68.
    Point at = clip->parent()->stageToLocal(pointer_);
    dragOffset_ = Point{clip->x - at.x, clip->y - at.y};
  }
  moveDragged(pointer_);
}

void Stage::stopDrag() { drag_.reset(); }

void Stage::moveDragged(Point p) {
  ClipPtr c = drag_.lock();
  if (!c) return;
  if (c->stage() != this) {
    drag_.reset();
    return;
  }
  Point at = c->parent() ? c->parent()->stageToLocal(p) : p;
  c->x = at.x + dragOffset_.x;
  c->y = at.y + dragOffset_.y;
}

bool Stage::handCursor() const {
  if (!pointerVisible_) return false;
  for (Clip* c = targetAt(pointer_); c; c = c->parent()) {
    if (c->handCursor) return true;
  }
  return false;
}

void Stage::advanceClips() {
  if (!root_) return;
  std::vector<ClipPtr> playing;
  collectPlaying(root_.get(), playing);
  for (auto& c : playing) {
    // A script on the way may stop the clip or take it off the stage: the
    // rest of its frames this tick are then not played.
    const int steps = std::max(1, c->timeline().framesPerTick);
    for (int k = 0; k < steps && c->stage() == this && c->isPlaying(); ++k) c->nextFrame();
  }
}

void Stage::childRemoved(Clip* c) {
  ClipPtr d = drag_.lock();
  // Climbing from the dragged clip means that removing one of its ancestors ends the drag too.
  for (Clip* p = d.get(); p; p = p->parent()) {
    if (p == c) {
      drag_.reset();
      break;
    }
  }
}

}  // namespace velmora::rt
