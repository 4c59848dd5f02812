#pragma once
// `TraceBoard`: a stone slab with twelve points `d1` .. `d12` and a probe
// `dragclip`. Press a point and draw through the others: every frame the
// probe follows the pointer and the first point it touches that the path
// does not hold yet is recorded and joined to the last one by a glowing
// textured segment. A stroke that traces the board's solution while `hint2`
// holds stays drawn and sets the board's flag; any other stroke is wiped
// when the pointer is released. The board that completes the set of three
// sets `done`, uses up the stone and opens the stone case.
#include <memory>
#include <vector>

#include "rooms/f1/trace_path.h"
#include "runtime/clip.h"
#include "runtime/pixels.h"

namespace velmora {

// `d1` .. `d12`: a point, lit while it is in the path.
class TracePoint : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(TracePoint)
  static constexpr double kRadius = 12;

 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

class TraceBoard : public rt::Clip {
 public:
  // `board` is 1, 2 or 3: its solution and its flag (`done1` .. `done3`).
  explicit TraceBoard(int board);
  const char* className() const override;
  bool finished() const { return finished_; }
  const std::vector<int>& path() const { return path_.points(); }

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  bool& flag() const;
  rt::Clip* point(int k) const;
  void setUp();
  void pressed(int k);
  void tick();
  void record(int k);
  void check();
  void released();
  void addLayer();
  void clearLayers();
  void listen(bool on);
  void syncPoints();

  int board_;
  trace::TracePath path_;
  std::vector<rt::ClipPtr> layers_;  // every drawing layer on the board, the current one last
  rt::Point start_;
  bool finished_ = false;
};

class TraceBoard1 : public TraceBoard {
 public:
  TraceBoard1() : TraceBoard(1) {}
};
class TraceBoard2 : public TraceBoard {
 public:
  TraceBoard2() : TraceBoard(2) {}
};
class TraceBoard3 : public TraceBoard {
 public:
  TraceBoard3() : TraceBoard(3) {}
};

// The bitmap `RT` the segments are stroked with.
std::shared_ptr<const rt::PixelData> traceTexture();

// A board's solution drawn as a small diagram (for clues): the twelve points
// and the path, around `origin` scaled by `scale`.
void drawTracePattern(rt::Drawing& d, int board, rt::Point origin, double scale);

}  // namespace velmora
