/*
 * Runs one stroke at a time on a tracing board and keeps path, drawing and game flags in step. A
 * press starts listeners on the stage; `tick()` then tests the probe against the points once a
 * frame and passes a hit to `record()`, which draws the segment, adds a fresh layer and calls
 * `check()`. The last entry of `layers_` is the one to be drawn on next, so `setUp()` must have
 * run before a point is recorded. A solved board drops its listeners and keeps its segments;
 * otherwise the release leads back to `setUp()`, which wipes them.
 */
#include "rooms/f1/trace_board.h"

#include <string>

#include "rooms/content.h"
#include "rooms/root_calls.h"
#include "runtime/stage.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::PointerType;
using rt::Rect;

namespace {

// One key without an owner serves all twelve points, as each point has its own Down signal.
// `check()` uses it to remove what `setUp()` connected.
const rt::ListenerKey kPressKey = rt::ListenerKey::named(nullptr, "trace.press");

rt::GlowFilter segmentGlow() {
  return rt::GlowFilter{.color = Color::rgb(0xFFCCFF), .alpha = 1, .blurX = 8, .blurY = 8, .strength = 3,
                        .quality = 2};
}

// The probe: a small dot that follows the finger during a stroke.
class TraceProbe : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(TraceProbe)

 protected:
  void drawFrame(int, rt::Drawing& d) override {
    d.circle({0, 0}, 7, Color::rgb(0xffccff, 0.35));
    d.rect(Rect::of(-4, -4, 8, 8), Color::rgb(0xffffff, 0.9));
  }
};

// Draws nothing itself; `record()` writes the segment into its graphics from outside.
class TraceLayer : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(TraceLayer)
};

// The names `d1` to `d12` given here are the ones `point()` looks up. Positions come from
// `trace::pointAt()`, which `record()` also uses, so segments end on the centres of the points.
rt::Timeline boardTimeline() {
  rt::Timeline t;
  for (int k = 1; k <= trace::kPoints; ++k) {
    const Point at = trace::pointAt(k);
    t.place<TracePoint>(rt::numberedName("d", k), 1, 1, {.x = at.x, .y = at.y});
  }
  t.place<TraceProbe>("dragclip", 1, 1, {.visible = false});
  return t;
}

}  // namespace

std::shared_ptr<const rt::PixelData> traceTexture() {
  static const std::shared_ptr<const rt::PixelData> texture = [] {
    auto p = std::make_shared<rt::PixelData>(16, 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) {
        // Diagonal bands four pixels wide with a period of 8. The 16 by 8 bitmap holds whole
        // periods both ways, so the pattern joins up where it repeats.
        const bool band = (x + y) % 8 < 4;
        // Brightest along the middle of the stroke: about 0.22 at rows 0 and 7 and 0.89 at rows 3
        // and 4, which takes the pink from an alpha of about 0.69 to 0.96.
        const double edge = 1 - std::abs(y - 3.5) / 4.5;
        p->set(x, y, band ? Color::rgb(0xff8ce6, 0.6 + 0.4 * edge) : Color::rgb(0xfff0fb, 0.7 + 0.3 * edge));
      }
    }
    return p;
  }();
  return texture;
}

void TracePoint::drawFrame(int, rt::Drawing& d) {
  const bool lit = enab;
  if (lit) d.circle({0, 0}, kRadius + 5, Color::rgb(0xffccff, 0.45));
  d.circle({0, 0}, kRadius, lit ? Color::rgb(0xf783ac) : Color::rgb(0x5f5a54), rt::Stroke{Color::rgb(0x2b2723), 2});
  d.circle({0, 0}, kRadius * 0.4, lit ? Color::rgb(0xfff0f6) : Color::rgb(0x3b3631));
}

TraceBoard::TraceBoard(int board) : Clip(boardTimeline()), board_(board) {}

const char* TraceBoard::className() const {
  static const char* const kNames[] = {"TraceBoard", "TraceBoard1", "TraceBoard2", "TraceBoard3"};
  // A number outside 1 to 3 falls back to the plain name: 2 gives "TraceBoard2", 7 gives
  // "TraceBoard".
  return kNames[board_ >= 1 && board_ <= 3 ? board_ : 0];
}

// Gives a reference to the shared game flag, so `check()` can assign through it. Any number other
// than 1 or 2 ends up at `done3`.
bool& TraceBoard::flag() const {
  return board_ == 1 ? MyVar::done1 : board_ == 2 ? MyVar::done2 : MyVar::done3;
}

rt::Clip* TraceBoard::point(int k) const { return child(rt::numberedName("d", k)); }

void TraceBoard::setup() {
  addFrameScript(1, [this] {
    stop();
    setUp();
  });
}

// Not the `setup()` above, which registers the frame script once: this one runs on entry to frame
// 1 and again after each failed stroke. The old layers must go before `addLayer()`, or the new one
// would be removed with them.
void TraceBoard::setUp() {
  path_.reset();
  clearLayers();
  finished_ = false;
  addLayer();
  for (int k = 1; k <= trace::kPoints; ++k) {
    rt::Clip* p = point(k);
    if (!p) continue;
    p->num = k;
    p->handCursor = true;
    p->on(PointerType::Down).connect(kPressKey, [this, k](const rt::PointerEvent&) { pressed(k); });
  }
  syncPoints();
}

void TraceBoard::pressed(int k) {
  if (finished_) return;
  // This notes the point but does not put it in the path. It gets there through `tick()`, when the
  // probe, now under the pointer, is found touching it.
  path_.press(k);
  if (rt::Clip* probe = child("dragclip"); probe && stage()) {
    const Point at = stageToLocal(stage()->pointer());
    probe->x = at.x;
    probe->y = at.y;
    probe->visible = true;
  }
  start_ = trace::pointAt(k);
  addLayer();
  listen(true);
}

// Listens on the stage, not on the board, so a stroke goes on and its release is noticed when the
// pointer leaves the slab. The keys carry `this` because several boards may share those signals,
// and the weak guard ties the connections to the board's lifetime.
void TraceBoard::listen(bool on) {
  rt::Stage* s = stage();
  if (!s) return;
  const auto moveKey = rt::ListenerKey::named(this, "trace.move");
  const auto upKey = rt::ListenerKey::named(this, "trace.up");
  const auto tickKey = rt::ListenerKey::named(this, "trace.tick");
  if (!on) {
    s->on(PointerType::Move).disconnect(moveKey);
    s->on(PointerType::Up).disconnect(upKey);
    s->enterFrame.disconnect(tickKey);
    return;
  }
  std::weak_ptr<const void> guard = self();
  s->on(PointerType::Move).connectWhile(guard, moveKey, [this](const rt::PointerEvent& e) {
    if (rt::Clip* probe = child("dragclip")) {
      const Point at = stageToLocal(e.stage);
      probe->x = at.x;
      probe->y = at.y;
    }
  });
  s->on(PointerType::Up).connectWhile(guard, upKey, [this](const rt::PointerEvent&) { released(); });
  s->enterFrame.connectWhile(guard, tickKey, [this] { tick(); });
}

void TraceBoard::tick() {
  rt::Clip* probe = child("dragclip");
  if (!probe || !stage()) return;
  const Point at = stageToLocal(stage()->pointer());
  probe->x = at.x;
  probe->y = at.y;
  // Records at most one point a frame, the lowest number first if the probe touches several.
  // Points already held are not recordable, so a probe resting on one does not add it again and
  // again.
  for (int k = 1; k <= trace::kPoints; ++k) {
    rt::Clip* p = point(k);
    if (p && path_.recordable(k) && p->hitTestObject(*probe)) {
      record(k);
      return;
    }
  }
}

void TraceBoard::record(int k) {
  path_.record(k);
  const Point to = trace::pointAt(k);
  // The path has just grown, so the first point names its layer `s1`. That layer stays empty when
  // the first point is the pressed one, and the segment to the second point is then on `s2`.
  rt::Clip* current = layers_.back().get();
  // The kept segments are named in path order (s1, s2, ...); the layer
  // being drawn on is `pen`.
  current->setName(rt::numberedName("s", static_cast<int>(path_.points().size())));
  current->graphics().clear();
  // The pressed point is normally recorded first, with `start_` already on it, and would give a
  // line of no length. Comparing exactly works because both positions come from
  // `trace::pointAt()`.
  if (to.x != start_.x || to.y != start_.y) {
    current->graphics().line({start_, to}, rt::Stroke{Color::rgb(0xffccff), 6, traceTexture()});
  }
  start_ = to;
  // Comes after the renaming, or `addLayer()` would blank the name of the kept segment. It also
  // comes before `syncPoints()`: at four or five points it makes the pressed point recordable
  // again, which then shows unlit though it is still in the path.
  addLayer();
  syncPoints();
  check();
}

void TraceBoard::check() {
  // A path shorter than the solution does not match yet. Without `hint2` even the right path is
  // not accepted, and the release wipes it.
  if (!trace::matches(path_.points(), trace::solution(board_)) || !MyVar::hint2) return;
  finished_ = true;
  listen(false);
  for (int k = 1; k <= trace::kPoints; ++k) {
    if (rt::Clip* p = point(k)) {
      p->handCursor = false;
      p->on(PointerType::Down).disconnect(kPressKey);
    }
  }
  if (rt::Clip* probe = child("dragclip")) probe->visible = false;
  // Set before the redraw, which reads it for the lamp, and before the test of all three, so that
  // this board counts as solved.
  flag() = true;
  redraw();
  if (!(MyVar::done1 && MyVar::done2 && MyVar::done3)) return;
  MyVar::done = true;
  rooms::consumeItem(*this, rooms::kStone);
  if (rt::Clip* box = parent()) box->gotoAndPlay(3);
}

void TraceBoard::released() {
  // Keeps a solved board from being wiped when the pointer that finished it is lifted.
  if (finished_) return;
  listen(false);
  if (rt::Clip* probe = child("dragclip")) probe->visible = false;
  setUp();
}

void TraceBoard::addLayer() {
  path_.layerAdded();
  // A layer still called `pen` has had no point recorded on it, such as the one from `setUp()`
  // when a press adds another. Blanking its name leaves a single `pen` on the board.
  if (!layers_.empty() && layers_.back()->name() == "pen") layers_.back()->setName("");
  auto layer = rt::Clip::create<TraceLayer>();
  layer->setName("pen");
  // The layers are added over the points and would otherwise get in the way of presses meant for
  // them.
  layer->mouseEnabled = false;
  layer->filters = {segmentGlow()};
  layers_.push_back(layer);
  addChild(layer);
}

// Leaves `layers_` empty, so a layer has to be added before `record()` takes the last one.
void TraceBoard::clearLayers() {
  for (auto& layer : layers_) removeChild(layer.get());
  layers_.clear();
}

void TraceBoard::syncPoints() {
  for (int k = 1; k <= trace::kPoints; ++k) {
    rt::Clip* p = point(k);
    if (!p) continue;
    const bool lit = path_.recorded(k);
    if (p->enab != lit) {
      p->enab = lit;
      p->redraw();
    }
  }
}

void TraceBoard::drawFrame(int, rt::Drawing& d) {
  // A carved slab with its number, and a lamp that is lit once it is solved.
  d.roundRect(Rect::of(-76, 6, 152, 214), 14, Color::rgb(0x000000, 0.3));
  d.roundRect(Rect::of(-78, 2, 156, 214), 14, Color::rgb(0x8d8579), rt::Stroke{Color::rgb(0x4a443d), 3});
  d.roundRect(Rect::of(-70, 10, 140, 198), 10, Color::rgb(0x9e968a));
  const char* numeral = board_ == 1 ? "I" : board_ == 2 ? "II" : "III";
  d.text(numeral, Rect::of(-72, 8, 30, 20), 15, Color::rgb(0x2b2722), rt::TextAlign::Center, true);
  // Reads the game flag and not `finished_`, so the lamp stays lit when `setUp()` starts a solved
  // board afresh.
  const bool solved = flag();
  if (solved) d.circle({60, 18}, 10, Color::rgb(0x8ce99a, 0.5));
  d.circle({60, 18}, 5.5, solved ? Color::rgb(0x51cf66) : Color::rgb(0x4a443d));
}

void drawTracePattern(rt::Drawing& d, int board, Point origin, double scale) {
  auto at = [&](int k) {
    Point p = trace::pointAt(k);
    return Point{origin.x + p.x * scale, origin.y + p.y * scale};
  };
  std::vector<Point> line;
  for (int k : trace::solution(board)) line.push_back(at(k));
  for (int k = 1; k <= trace::kPoints; ++k) d.circle(at(k), 4 * scale + 1, Color::rgb(0x5f5a54));
  if (line.size() > 1) d.line(line, rt::Stroke{Color::rgb(0xd6336c), 3 * scale + 1});
  // The larger dot marks where the path starts: at a scale of 0.5 its radius is 4, against 3 for
  // the other points.
  if (!line.empty()) d.circle(line.front(), 6 * scale + 1, Color::rgb(0xd6336c));
}

}  // namespace velmora
