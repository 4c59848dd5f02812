#include "clip.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "stage.h"

namespace velmora::rt {

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on
// `"d" + std::to_string(k)` inlined into its callers.
std::string numberedName(std::string_view stem, int k) {
  std::string name(stem);
  name += std::to_string(k);
  return name;
}


Timeline& Timeline::place(std::string name, ClipFactory make, int first, int last, Placement at) {
  children.push_back(ChildSpan{std::move(name), std::move(make), first, last, at});
  return *this;
}

int Timeline::frameOf(const std::string& label) const {
  for (const auto& [frame, name] : labels) {
    if (name == label) return frame;
  }
  return 0;
}

Clip::Clip(Timeline timeline) : timeline_(std::move(timeline)) {
  if (timeline_.frames < 1) timeline_.frames = 1;
}

Clip::~Clip() {
  // Children outlive their parent only if someone else holds them; they
  // must not point back at a parent that is gone.
  for (auto& c : children_) {
    c->parent_ = nullptr;
    c->setStage(nullptr);
  }
}

void Clip::construct() {
  setup();
  frame_ = 1;
  pendingInit_ = true;
  for (int i = 0; i < static_cast<int>(timeline_.children.size()); ++i) {
    const ChildSpan& s = timeline_.children[i];
    if (s.first <= 1 && 1 <= s.last) insertPlaced(createSpanChild(i));
  }
  redraw();
}

ClipPtr Clip::createSpanChild(int spanIndex) {
  const ChildSpan& s = timeline_.children[spanIndex];
  ClipPtr c = s.make();
  c->span_ = spanIndex;
  c->name_ = s.name;
  c->x = s.at.x;
  c->y = s.at.y;
  c->scaleX = s.at.scaleX;
  c->scaleY = s.at.scaleY;
  c->setRotation(s.at.rotation);
  c->alpha = s.at.alpha;
  c->visible = s.at.visible;
  return c;
}

// Timeline children keep the stacking order of their spans; a child a span
// creates goes below the first span child that comes later in the timeline.
void Clip::insertPlaced(ClipPtr c) {
  auto pos = std::find_if(children_.begin(), children_.end(),
                          [&](const ClipPtr& o) { return o->span_ > c->span_; });
  Clip* raw = c.get();
  children_.insert(pos, std::move(c));
  raw->attach(this, stage_);
}

std::string Clip::currentLabel() const {
  auto it = timeline_.labels.upper_bound(frame_);
  if (it == timeline_.labels.begin()) return {};
  return std::prev(it)->second;
}

void Clip::addFrameScript(int frame, std::function<void()> script) {
  if (script) {
    scripts_[frame] = std::move(script);
  } else {
    scripts_.erase(frame);
  }
}

void Clip::gotoAndStop(int frame) { gotoFrame(frame, false); }
void Clip::gotoAndPlay(int frame) { gotoFrame(frame, true); }

void Clip::gotoAndStop(const std::string& label) {
  int f = timeline_.frameOf(label);
  if (f == 0) {
    std::string line = "clip '" + name_ + "': no frame labelled \"" + label + "\"";
    if (stage_) {
      stage_->log().warn(line);
    } else {
      std::cerr << line << '\n';
    }
    return;
  }
  gotoFrame(f, false);
}

void Clip::gotoAndPlay(const std::string& label) {
  int f = timeline_.frameOf(label);
  if (f == 0) {
    gotoAndStop(label);  // reports the unknown label
    return;
  }
  gotoFrame(f, true);
}

void Clip::nextFrame() {
  if (timeline_.frames <= 1) return;
  gotoFrame(frame_ % timeline_.frames + 1, playing_);
}

void Clip::gotoFrame(int frame, bool play) {
  frame = std::clamp(frame, 1, timeline_.frames);
  playing_ = play;
  if (frame == frame_) return;
  ClipPtr keep = shared_from_this();
  const bool wasOnStage = onStage();
  int from = frame_;
  frame_ = frame;
  // Sent to another frame before its deferred frame-1 script ran: the
  // script of the frame it arrives on runs instead.
  pendingInit_ = false;
  std::vector<ClipPtr> created;
  syncSpans(from, frame, created);
  redraw();
  runScript(frame);
  // The frame's script took this clip off the stage: its new children are
  // gone with it and run nothing.
  if (wasOnStage && !onStage()) return;
  for (auto& c : created) {
    if (c->parent_ == this) c->runDeferredScripts();
  }
}

// Removes span children the new frame does not hold and creates the ones it
// newly holds.
void Clip::syncSpans(int from, int to, std::vector<ClipPtr>& created) {
  auto holds = [&](int span, int frame) {
    const ChildSpan& s = timeline_.children[span];
    return s.first <= frame && frame <= s.last;
  };
  for (auto& c : std::vector<ClipPtr>(children_)) {
    if (c->span_ >= 0 && !holds(c->span_, to)) removeChild(c.get());
  }
  for (int i = 0; i < static_cast<int>(timeline_.children.size()); ++i) {
    if (holds(i, to) && !holds(i, from)) {
      ClipPtr c = createSpanChild(i);
      created.push_back(c);
      insertPlaced(c);
    }
  }
}

void Clip::runScript(int frame) {
  auto it = scripts_.find(frame);
  if (it == scripts_.end()) return;
  // The script may replace itself or destroy this clip's place in the tree;
  // run a copy, with the clip kept alive.
  ClipPtr keep = shared_from_this();
  auto script = it->second;
  script();
}

// Runs the frame-1 script of a newly made clip (unless it was sent elsewhere
// meanwhile), then those of its new children, parent before child.
void Clip::runDeferredScripts() {
  ClipPtr keep = shared_from_this();
  if (pendingInit_) {
    pendingInit_ = false;
    runScript(1);
  }
  for (auto& c : std::vector<ClipPtr>(children_)) {
    if (c->parent_ == this) c->runDeferredScripts();
  }
}

Runtime* Clip::runtime() const { return stage_ ? stage_->runtime() : nullptr; }

Clip& Clip::treeTop() const {
  const Clip* top = this;
  while (top->parent_) top = top->parent_;
  return const_cast<Clip&>(*top);
}

Clip* Clip::child(const std::string& name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

Clip* Clip::find(const std::string& path) const {
  const Clip* at = this;
  std::size_t start = 0;
  while (at && start <= path.size()) {
    std::size_t dot = path.find('.', start);
    std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    at = at->child(part);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return const_cast<Clip*>(at == this ? nullptr : at);
}

int Clip::childIndex(const Clip* c) const {
  for (int i = 0; i < numChildren(); ++i) {
    if (children_[i].get() == c) return i;
  }
  return -1;
}

Clip* Clip::addChild(ClipPtr c) { return addChildAt(std::move(c), numChildren()); }

Clip* Clip::addChildAt(ClipPtr c, int index) {
  if (!c || c.get() == this) return nullptr;
  for (const Clip* p = this; p; p = p->parent_) {
    if (p == c.get()) return nullptr;  // would make a cycle
  }
  if (c->parent_) c->parent_->removeChild(c.get());
  index = std::clamp(index, 0, numChildren());
  Clip* raw = c.get();
  raw->span_ = -1;
  children_.insert(children_.begin() + index, std::move(c));
  raw->attach(this, stage_);
  if (raw->pendingInit_) raw->runDeferredScripts();
  return raw;
}

void Clip::setChildIndex(Clip* c, int index) {
  int at = childIndex(c);
  if (at < 0) return;
  ClipPtr keep = children_[at];
  children_.erase(children_.begin() + at);
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, std::move(keep));
}

ClipPtr Clip::removeChild(Clip* c) {
  int at = childIndex(c);
  if (at < 0) return nullptr;
  ClipPtr keep = children_[at];
  children_.erase(children_.begin() + at);
  keep->parent_ = nullptr;
  keep->setStage(nullptr);
  if (stage_) stage_->childRemoved(keep.get());
  return keep;
}

void Clip::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

void Clip::attach(Clip* parent, Stage* stage) {
  parent_ = parent;
  setStage(stage);
}

void Clip::setStage(Stage* stage) {
  if (stage_ == stage) return;
  stage_ = stage;
  for (auto& c : children_) c->setStage(stage);
}

double Clip::normaliseRotation(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  double r = std::fmod(degrees, 360.0);
  if (r > 180) r -= 360;
  if (r < -180) r += 360;
  return r;
}

void Clip::setRotation(double degrees) { rotation_ = normaliseRotation(degrees); }

Matrix Clip::localMatrix() const {
  return Matrix::translate(x, y) * Matrix::rotate(rotation_) * Matrix::scale(scaleX, scaleY);
}

Matrix Clip::stageMatrix() const {
  Matrix m = localMatrix();
  for (const Clip* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

void Clip::redraw() {
  art_.clear();
  drawFrame(frame_, art_);
}

Rect Clip::boundsIn(const Matrix& toSpace) const {
  Matrix m = toSpace * localMatrix();
  Rect r = m.mapRect(art_.bounds()).united(m.mapRect(graphics_.bounds()));
  for (auto& c : children_) r = r.united(c->boundsIn(m));
  return r;
}

Rect Clip::stageBounds() const {
  Matrix parentToStage = parent_ ? parent_->stageMatrix() : Matrix{};
  return boundsIn(parentToStage);
}

bool Clip::hitTestObject(const Clip& other) const { return stageBounds().intersects(other.stageBounds()); }

bool Clip::ownArtContains(Point stagePoint) const {
  Matrix m = stageMatrix();
  if (m.determinant() == 0) return false;  // scaled to nothing
  Point p = m.inverted().apply(stagePoint);
  return art_.contains(p) || graphics_.contains(p);
}

}  // namespace velmora::rt
