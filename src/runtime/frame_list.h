#pragma once
// A frame kept as the list of what it draws, so that the next frame can
// tell which pixels changed: a frame in which only a small part changed
// (a still room's clock) is then drawn only there, where the renderer
// keeps the last frame's picture.
//
// It is a renderer that records: a frame is everything drawn into it from
// beginFrame until `replay`, which compares it with the frame replayed
// before. Each draw (or filtered group, as one) is a piece with a digest
// of what it draws (`drawnKey`, its pixel transform and opacity) and the
// box of pixels it can touch. Pieces both frames begin with, and pieces
// both end with, draw the same pixels in the same order: the pixels can
// differ only inside the boxes of the pieces between, in either frame.
#include <cstdint>
#include <vector>

#include "renderer.h"

namespace velmora::rt {

class FrameList : public Renderer {
 public:
  // Pixels per design unit where the frames are shown (as the renderer
  // they are replayed into scales them).
  void setPixelScale(double sx, double sy);

  void beginFrame(int width, int height, Color background) override;
  void draw(const DrawCommand& cmd, const Matrix& m, double alpha) override;
  void beginGroup(const FilterList& filters) override;
  void endGroup() override;
  // Ends nothing: draws that follow (a layer over the game) belong to the
  // same frame, up to `replay`.
  void endFrame() override {}

  // Draws the recorded frame into `r`: nothing when no pixel can have
  // changed since the frame replayed before, only the changed region when
  // it is at most half the picture and `r` can draw a region over the last
  // frame, else the whole frame. Returns the pixels drawn (empty: none).
  PixelBox replay(Renderer& r);
  // The whole picture, in output pixels, of the frame being recorded.
  PixelBox whole() const { return PixelBox{0, 0, outW_, outH_}; }
  // The next replay draws the whole frame (the last picture was lost).
  void forget() { last_.clear(), comparable_ = false; }

 private:
  struct Step {
    enum Kind { Draw, Begin, End } kind = Draw;
    DrawCommand cmd;
    Matrix m;
    double alpha = 1;
    FilterList filters;
  };
  // A draw, or a filtered group from its beginning to its end.
  struct Piece {
    std::size_t first = 0, end = 0;  // its steps
    std::uint64_t key = 0;
    PixelBox box;
  };
  PixelBox boxOf(const Step& s) const;
  void closePiece();

  double sx_ = 1, sy_ = 1;
  int width_ = 0, height_ = 0, outW_ = 0, outH_ = 0;
  Color background_;
  std::vector<Step> steps_;
  std::vector<Piece> pieces_;
  std::vector<FilterList> open_;  // the filters of each group open now
  Piece piece_;                   // the group piece being recorded
  // The frame replayed before: its pieces' keys and boxes, and what it was.
  std::vector<Piece> last_;
  bool comparable_ = false;
  int lastW_ = 0, lastH_ = 0;
  Color lastBackground_;
};

}  // namespace velmora::rt
