#pragma once
// A renderer that draws nothing and keeps the stream it is given, so tests
// can compare what the display tree asked for exactly and cheaply. Each
// entry also has a one-line text form, e.g.
//   rect 10,10 50x20 fill #ff0000ff @ m[1 0 0 1 5 5] a1
#include <string>
#include <vector>

#include "renderer.h"

namespace velmora::rt {

struct RecordedEntry {
  enum class Kind { BeginFrame, Draw, BeginGroup, EndGroup, EndFrame };
  Kind kind = Kind::Draw;
  // BeginFrame
  int width = 0;
  int height = 0;
  Color background{};
  // Draw
  DrawCommand command;
  Matrix matrix;
  double alpha = 1;
  // BeginGroup
  FilterList filters;
  // Draw: the clip whose own art this is. Valid only while the tree that
  // was drawn stands as it was.
  const Clip* clip = nullptr;
};

class RecordingRenderer : public Renderer {
 public:
  void beginFrame(int width, int height, Color background) override;
  void draw(const DrawCommand& cmd, const Matrix& m, double alpha) override;
  void beginGroup(const FilterList& filters) override;
  void endGroup() override;
  void endFrame() override;
  void ownArtOf(const Clip& clip) override { clip_ = &clip; }

  const std::vector<RecordedEntry>& entries() const { return entries_; }
  // The text form of every entry, in order.
  std::vector<std::string> lines() const;
  // Only the draw entries' text forms, for tests that ignore frames and groups.
  std::vector<std::string> drawLines() const;
  void clear() { entries_.clear(); }

 private:
  std::vector<RecordedEntry> entries_;
  const Clip* clip_ = nullptr;
};

// Text forms. Numbers print with at most three decimals and no trailing
// zeros; colours as #rrggbbaa. Sprites list their pictures' sizes and every
// sprite's position, e.g. "sprites 2 of 9x9 (1,2) (3.5,4) smooth".
std::string describe(const RecordedEntry& e);
std::string describe(const DrawCommand& cmd);
std::string describe(const Matrix& m);
std::string describe(const Filter& f);
std::string describe(Color c);
std::string formatNumber(double v);

}  // namespace velmora::rt
