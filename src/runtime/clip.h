#pragma once
// The display tree: clips with numbered frames, labels, children placed on
// frame spans, frame scripts and pointer listeners. docs/runtime.md states
// the rules a clip keeps; this header is their implementation's surface.
//
// A clip class is written as a subclass that hands its timeline (frames,
// labels, child placements) to the Clip constructor, draws its own art per
// frame in `drawFrame`, and registers its frame scripts in `setup`. Clips are
// always made through `Clip::create<T>()`, which builds the frame-1 children
// after the object is complete.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing.h"
#include "filters.h"
#include "geom.h"
#include "signal.h"

namespace velmora::rt {

class Clip;
class Stage;
class Runtime;
using ClipPtr = std::shared_ptr<Clip>;
using ClipFactory = std::function<ClipPtr()>;

enum class PointerType { Down, Up, Click, Move };

struct PointerEvent {
  PointerType type = PointerType::Down;
  Point stage;                  // pointer position in design-canvas coordinates
  Clip* target = nullptr;       // the clip hit; null when the stage itself was
  Clip* currentTarget = nullptr;  // the clip whose listener runs; null on the stage
};

using PointerSignal = Signal<const PointerEvent&>;

// Where a child sits when its span creates it.
struct Placement {
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  double rotation = 0;
  double alpha = 1;
  bool visible = true;
};

// A child that the timeline holds on frames first..last (inclusive).
struct ChildSpan {
  std::string name;   // instance name
  ClipFactory make;
  int first = 1;
  int last = 1;
  Placement at;
};

struct Timeline {
  int frames = 1;
  std::map<int, std::string> labels;  // frame -> label
  std::vector<ChildSpan> children;    // in stacking order, bottom first
  // Frames a playing clip moves on per stage tick, each frame's script run
  // in turn: an animation of many frames plays in a fraction of the time.
  int framesPerTick = 1;

  // A child of class T on frames first..last.
  template <class T>
  Timeline& place(std::string name, int first, int last, Placement at = {});
  Timeline& place(std::string name, ClipFactory make, int first, int last, Placement at = {});
  Timeline& label(int frame, std::string name) {
    labels[frame] = std::move(name);
    return *this;
  }
  // Frame of a label; 0 when there is no such label.
  int frameOf(const std::string& label) const;
};

// The instance name of the k-th of a row of children: numberedName("d", 3)
// is "d3".
std::string numberedName(std::string_view stem, int k);

class Clip : public std::enable_shared_from_this<Clip> {
 public:
  explicit Clip(Timeline timeline = {});
  virtual ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  // Makes a clip and its frame-1 children. Its frame-1 script has not run
  // yet: it runs when the clip is added to a parent (or, for children a goto
  // creates, right after the script of the frame that created them).
  template <class T, class... A>
  static std::shared_ptr<T> create(A&&... args) {
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    c->construct();
    return c;
  }

  // ---- timeline ----
  int currentFrame() const { return frame_; }
  int totalFrames() const { return timeline_.frames; }
  // The label of the current frame or of the nearest earlier labelled frame.
  std::string currentLabel() const;
  const Timeline& timeline() const { return timeline_; }
  bool isPlaying() const { return playing_; }

  void gotoAndStop(int frame);
  void gotoAndPlay(int frame);
  // By label. An unknown label is a diagnostic failure: nothing changes.
  void gotoAndStop(const std::string& label);
  void gotoAndPlay(const std::string& label);
  void stop() { playing_ = false; }
  void play() { playing_ = true; }
  // Advances one frame as a tick does (wrapping after the last frame).
  void nextFrame();

  // Runs `script` whenever the clip arrives on `frame`. One script per frame;
  // a later call replaces it, an empty function removes it.
  void addFrameScript(int frame, std::function<void()> script);

  // The clip's class name, as the game names its clip classes; "Clip" for plain
  // clips. Classes set it with VELMORA_CLIP_CLASS.
  virtual const char* className() const { return "Clip"; }

  // ---- tree ----
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  Clip* parent() const { return parent_; }
  // The top of the tree this clip is in: the game's root for a clip on the
  // stage, the clip itself when it has no parent.
  Clip& treeTop() const;
  Stage* stage() const { return stage_; }
  bool onStage() const { return stage_ != nullptr; }
  // The clock, tweens and classes of the stage this clip is on; null off stage.
  Runtime* runtime() const;
  const std::vector<ClipPtr>& children() const { return children_; }
  int numChildren() const { return static_cast<int>(children_.size()); }
  Clip* child(const std::string& name) const;
  template <class T>
  T* childAs(const std::string& name) const {
    return dynamic_cast<T*>(child(name));
  }
  // The top of this clip's tree as a T (the game's root, or one of the
  // interfaces it implements); null when the top is not one.
  template <class T>
  T* treeTopAs() const {
    return dynamic_cast<T*>(&treeTop());
  }
  // Follows a dotted path of instance names ("dor1.m2.box").
  Clip* find(const std::string& path) const;
  int childIndex(const Clip* c) const;
  Clip* addChild(ClipPtr c);
  Clip* addChildAt(ClipPtr c, int index);
  // Moves an existing child to a stacking index (clamped); the last index is the front.
  void setChildIndex(Clip* c, int index);
  void bringToFront(Clip* c) { setChildIndex(c, numChildren() - 1); }
  // Detaches the child; it stays alive while anyone holds it.
  ClipPtr removeChild(Clip* c);
  void removeFromParent();
  ClipPtr self() { return shared_from_this(); }

  // ---- properties ----
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  double alpha = 1;
  bool visible = true;
  bool mouseEnabled = true;
  bool mouseChildren = true;
  bool handCursor = false;
  // The pointer passes through this clip and its children to what lies
  // below, as if they were not there (overlays that only show).
  bool pointerThrough = false;
  FilterList filters;
  // The dynamic properties the game attaches to clips, typed.
  int id = 0;
  int num = 0;
  int ind = 0;
  bool select = false;
  bool enab = false;

  double rotation() const { return rotation_; }
  // Degrees, positive clockwise; kept in -180..180 (180 + 20 reads -160).
  void setRotation(double degrees);
  static double normaliseRotation(double degrees);

  // Transform from this clip's coordinates to its parent's.
  Matrix localMatrix() const;
  // Transform from this clip's coordinates to the stage's.
  Matrix stageMatrix() const;
  Point localToStage(Point p) const { return stageMatrix().apply(p); }
  Point stageToLocal(Point p) const { return stageMatrix().inverted().apply(p); }

  // ---- art ----
  // The drawing of the current frame (drawn by drawFrame).
  const Drawing& art() const { return art_; }
  // A drawing layer that code draws on at run time, over the frame art.
  Drawing& graphics() { return graphics_; }
  const Drawing& graphics() const { return graphics_; }
  // Redraws the current frame's art (after state the art depends on changed).
  void redraw();
  // Bounds of own drawing plus children, in stage coordinates, under all
  // transforms, visible or not.
  Rect stageBounds() const;
  Rect boundsIn(const Matrix& toSpace) const;
  // Bounding-rectangle overlap of two clips in stage coordinates.
  bool hitTestObject(const Clip& other) const;
  // Whether own art (frame art or graphics layer) covers a stage point.
  bool ownArtContains(Point stagePoint) const;

  // ---- events ----
  PointerSignal& on(PointerType type) { return signals_[static_cast<int>(type)]; }

 protected:
  // Registers frame scripts; called once by create() before any child exists.
  virtual void setup() {}
  // Draws the clip's own art for `frame` in local coordinates.
  virtual void drawFrame(int /*frame*/, Drawing& /*d*/) {}

 private:
  friend class Stage;
  void construct();
  void gotoFrame(int frame, bool play);
  void runScript(int frame);
  void runDeferredScripts();
  void attach(Clip* parent, Stage* stage);
  void setStage(Stage* stage);
  ClipPtr createSpanChild(int spanIndex);
  void insertPlaced(ClipPtr c);
  void syncSpans(int from, int to, std::vector<ClipPtr>& created);

  Timeline timeline_;
  std::map<int, std::function<void()>> scripts_;
  int frame_ = 1;
  bool playing_ = true;
  bool pendingInit_ = false;  // frame-1 script not run yet
  int span_ = -1;  // index of the timeline span that created this clip, -1 when added by code
  double rotation_ = 0;
  std::string name_;
  Clip* parent_ = nullptr;
  Stage* stage_ = nullptr;
  std::vector<ClipPtr> children_;
  Drawing art_;
  Drawing graphics_;
  PointerSignal signals_[4];
};

// Declares a clip class's name inside its class body.
#define VELMORA_CLIP_CLASS(Name) \
  const char* className() const override { return #Name; }

// A factory that makes a fresh clip of class T, built from copies of
// `args` each time.
template <class T, class... A>
ClipFactory factoryOf(A... args) {
  return [args...] { return ClipPtr(Clip::create<T>(args...)); };
}

template <class T>
Timeline& Timeline::place(std::string name, int first, int last, Placement at) {
  return place(std::move(name), factoryOf<T>(), first, last, at);
}

}  // namespace velmora::rt
