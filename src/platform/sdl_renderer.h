#pragma once
// The renderer over an SDL_Renderer. Every shape is cut into triangles on
// the CPU, under its full transform, and drawn with SDL_RenderGeometry, so
// any affine matrix (rotation, skew, mirror) applies to everything drawn.
// Filtered groups are drawn into a render-target texture, read back, run
// through the CPU filters and composited; groups nest.
//
// A batch of sprites goes to SDL as one geometry call per run of sprites
// that show the same picture, with the vertices a bitmap each would have.
//
// Over SDL's software renderer drawing into memory this renderer can reach
// (a window's surface, or the one `setFrameSurface` names), a bitmap or a
// sprite shown on the pixel grid's axes is copied into the frame's pixels
// here instead (frame_blit.h), with no SDL texture made for it: at its own
// size at the pixel SDL would put it and with SDL's own blending, or, a
// small picture shown scaled (the snow's flakes in a window of another
// size), as a copy made once at the size it is shown. This skips SDL's
// per-copy work and its scaling of every copy, and its shrinking of a
// picture by one pixel where the float corners of its quad round short.
//
// Opaque work skips blending: flat opaque meshes and opaque bitmaps are
// written straight, and an opaque rectangle on whole pixels is a plain fill,
// which give the same pixels as blending would.
//
// Render targets here always hold premultiplied colour: drawing with SDL's
// blend mode over a transparent target accumulates colour times coverage.
// Pictures read back are converted to straight colour before filtering.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame_blit.h"
#include "runtime/renderer.h"
#include "runtime/tessellate.h"
#include "sdl_text.h"

namespace velmora::rt {

// How a text command is laid out: its lines as drawn, top to bottom, in the
// face and at the size the renderer uses under a matrix. Lengths are in the
// command's own units.
struct TextLayout {
  std::vector<std::string> lines;
  double lineSkip = 0;          // between the tops of consecutive lines
  double widestPart = 0;        // the widest part no break may split
  std::string widestPartText;
};

class SdlRenderer : public Renderer {
 public:
  // Draws on `renderer`'s current target. The SDL_Renderer must outlive this.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Pixels per design unit on each axis; the design canvas then covers
  // width*sx by height*sy pixels from the top-left corner. Scaling here
  // rather than with SDL_RenderSetScale keeps text rendered at the size it
  // is shown and applies to the filters' group pictures too.
  void setOutputScale(double sx, double sy);
  // Where the canvas's top-left corner lands in the window, in pixels (a
  // letterboxed picture starts inside the bars). Drawing on the window goes
  // through SDL's viewport there; the filters' group pictures do not move.
  void setOutputOffset(int x, int y);
  // The surface SDL's software renderer draws on, when it was made for a
  // surface (a window's surface is found without it): bitmaps at their own
  // size are then copied straight into its pixels.
  void setFrameSurface(SDL_Surface* surface) { ownSurface_ = surface; }
  // Whether bitmaps and sprites may be copied into the frame's pixels here
  // (on by default); off, SDL draws them all, from textures. The benchmarks
  // measure the two paths side by side with it.
  void setFrameBlits(bool on) { frameBlits_ = on; }

  void beginFrame(int width, int height, Color background) override;
  // Starts drawing over the target's current content instead of clearing it.
  void beginOverlay(int width, int height);
  // Over SDL's software renderer on memory of its own (a window's surface,
  // a software canvas), which keeps the last frame's picture.
  bool beginRegion(int width, int height, Color background, const PixelBox& region) override;
  void draw(const DrawCommand& cmd, const Matrix& m, double alpha) override;
  void beginGroup(const FilterList& filters) override;
  void endGroup() override;
  void endFrame() override;

  // How `c` drawn under `m` (before the output scale) is laid out.
  TextLayout layoutText(const TextCmd& c, const Matrix& m);

  // Lets go of the render targets kept for filtered groups (made again
  // when a group next needs one).
  void releaseGroupTargets();
  // How many group targets are held now, and how many groups were drawn
  // through one since this renderer was made.
  std::size_t heldGroupTargets() const;
  std::uint64_t groupsDrawn() const { return groupsDrawn_; }
  std::size_t cachedBitmapTextures() const { return bitmaps_.size(); }
  // Whether a bitmap drawn at its own size is held once more, as a texture
  // (not by the software renderer on memory it can reach).
  bool copiesBitmaps() const { return !(software_ && (ownSurface_ || window_)); }
  std::size_t cachedScaledPictures() const { return scaled_.size(); }
  std::size_t cachedTextLines() const { return text_.cachedLines(); }

 private:
  struct BitmapTexture {
    std::weak_ptr<const PixelData> owner;
    std::uint64_t version = 0;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel's alpha is 255
    bool transient = false;  // dropped at the end of the frame
  };
  struct ScaledPicture {
    std::weak_ptr<const PixelData> owner;
    std::uint64_t version = 0;
    bool smooth = false;
    std::shared_ptr<PixelData> pixels;
  };
  struct Group {
    bool passthrough = false;  // no filters: draws go straight to the target below
    SDL_Texture* target = nullptr;
    FilterList filters;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels drawn so far (x1 <= x0 means none)
  };

  void start(int width, int height);
  // Clears the frame begun, unless `first` (drawn under m at alpha) covers it all.
  void settleClear(const DrawCommand* first, const Matrix& m, double alpha);
  bool coversFrame(const DrawCommand& cmd, const Matrix& m, double alpha);
  void applyTarget(SDL_Texture* target);
  void markDirty(const Rect& pixels);
  SDL_Color vertexColor(Color c, double alpha) const;
  void submit(const Mesh& mesh, const Matrix& m, SDL_Color color, SDL_Texture* texture);

  void drawRect(const RectCmd& c, const Matrix& m, double alpha, double k);
  void drawEllipse(const EllipseCmd& c, const Matrix& m, double alpha, double k);
  void drawPolygon(const PolygonCmd& c, const Matrix& m, double alpha, double k);
  void drawStroke(const std::vector<Point>& pts, bool closed, const Stroke& s, const Matrix& m, double alpha,
                  double k);
  // The size, face and width a text is set at under a matrix (the output
  // scale included).
  struct TextSetting {
    int px = 1;            // the size rendered, in pixels
    double unit = 1;       // local units per rendered pixel
    int face = TextCache::kLatin;
    double skip = 0;       // between lines, in local units
    double maxWidth = 0;   // the box's width in rendered pixels; 0: not broken
    double top = 0;        // the first line's top, in local units
  };
  TextSetting textSetting(const TextCmd& c, const Matrix& m);
  void drawText(const TextCmd& c, const Matrix& m, double alpha);
  void drawTextLine(const TextCmd& c, const TextCache::Line& line, double y, double unit, const Matrix& m,
                    SDL_Color color);
  void drawBitmap(const BitmapCmd& c, const Matrix& m, double alpha);
  void drawSprites(const SpritesCmd& c, const Matrix& m, double alpha);
  void flushSprites(SDL_Texture* tex);

  SDL_Texture* bitmapTexture(const std::shared_ptr<const PixelData>& pixels, bool* opaque = nullptr);
  void setBlend(SDL_BlendMode mode);
  bool fillPlainRect(const RectCmd& c, const Matrix& m, double alpha);
  bool copyWhole(const Rect& dest, const PixelData& pixels, const Matrix& m, SDL_Texture* tex, std::uint8_t alpha);
  // Whether the frame's pixels can be written straight now (SDL's queue
  // handed on first): the software renderer drawing on the frame itself.
  bool framePixels();
  // What goes into the frame's pixels for `pixels` shown sx x sy times its
  // size: the picture itself at its own size, a copy made to the size of a
  // small one (kept until its data changes or is freed), else null (SDL
  // draws it, from a texture).
  const PixelData* shownAs(const std::shared_ptr<const PixelData>& pixels, double sx, double sy, bool smooth);
  bool capturing() const;
  // Drops the textures of freed pixel data, and the large ones of a frame.
  void dropFreedBitmaps();
  SDL_Texture* groupTarget(std::size_t depth);
  SDL_Texture* scratchTexture(std::size_t depth, int w, int h);

  SDL_Renderer* renderer_;
  bool software_ = false;          // SDL's software renderer: it draws into memory
  SDL_Window* window_ = nullptr;   // the window it draws on, if any
  SDL_Surface* ownSurface_ = nullptr;
  bool frameBlits_ = true;
  std::uint64_t groupsDrawn_ = 0;
  SDL_Surface* surface_ = nullptr;  // the frame's pixels for this frame, when they can be reached
  SDL_Texture* current_ = nullptr;  // the target being drawn on
  FramePixels frame_;
  PixelBox frameClip_;
  SDL_Rect baseClip_{};
  bool clearPending_ = false;
  Color clearColor_;
  struct {
    std::uint64_t identity = 0, version = 0;
    bool opaque = false;
  } opaqueSeen_;  // the last picture looked at for covering the frame  // where drawing on the frame lands: the canvas, or the region being redrawn
  TextCache text_;
  double scaleX_ = 1, scaleY_ = 1;
  int offsetX_ = 0, offsetY_ = 0;
  int outW_ = 0, outH_ = 0;
  SDL_Texture* base_ = nullptr;  // the target current when the frame began
  std::vector<Group> groups_;
  std::vector<SDL_Texture*> targets_;   // one group target per nesting depth
  std::vector<SDL_Texture*> scratch_;   // one upload texture per nesting depth
  std::unordered_map<const PixelData*, BitmapTexture> bitmaps_;
  std::unordered_map<const PixelData*, ScaledPicture> scaled_;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;  // the draw blend mode set on the SDL renderer
  std::vector<SDL_Vertex> verts_;
  std::vector<SDL_Vertex> spriteVerts_;  // the run of sprites not yet handed to SDL
  Mesh mesh_;
  // Tessellated outlines kept by what they were made from (the command's
  // own values, the detail its scale asks for, and which part of it), so
  // that art drawn again the same way is not tessellated again. Meshes are
  // in the command's own coordinates; moving it re-uses them.
  const Mesh& tessellated(std::uint64_t part, const std::function<void(Mesh&)>& build);
  std::unordered_map<std::uint64_t, Mesh> meshes_;
  std::size_t meshBytes_ = 0;
  std::uint64_t meshKey_ = 0;  // of the command being drawn; 0: not kept
};

}  // namespace velmora::rt
