#pragma once
// Pictures of drawn art, kept between frames. A clip's drawing (or a whole
// subtree of clips that did not change) is rasterised once into pixel data
// and shown as one bitmap on later frames, until what it draws changes.
//
// Each frame every visible clip gets a key: its own art's content, its
// filters, and for every visible child the child's key, transform and
// alpha. A subtree whose key is the same as on the frame before is shown
// from its picture; otherwise the clip's own art is (when it too held
// still) and its children are visited one by one. Art that keeps changing
// every few frames has to hold still longer each time before it is given a
// picture again. A picture is made for
// the linear part of the transform it is shown under (scale, rotation):
// moving a clip or fading it shows the same picture at another place or
// opacity, while scaling it makes a new one. While a clip moves the picture
// is placed on the nearest whole pixel; once it rests (the same transform
// and alpha two frames running) it is made again exactly where it stands,
// so a still screen shows the pixels the vector art would give, up to the
// rounding of colour kept with straight alpha.
//
// Where some children move and the ones drawn first hold still (a sky
// under falling snow, a room's walls under its clock), the clip's own art
// and those first still children are flattened into one picture, the
// base, and only the children after it are visited. The stage's root is
// drawn first on the frame's clear, so its pictures (its subtree, its own
// art, its base) are made over that clear: opaque, copied without blending.
//
// Pictures not shown in a frame are dropped at its end, so what is kept is
// about one screenful, and never much more than `maxBytes()`.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "clip.h"
#include "render_tree.h"
#include "renderer.h"
#include "services.h"
#include "stage.h"

namespace velmora::rt {

class PictureCache {
 public:
  explicit PictureCache(Rasterizer& raster) : raster_(raster) {}

  // Switched off, a frame draws every command as it is, as without a cache.
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  // At most this many bytes of pictures are kept, counted with the picture
  // about to be made and without those of the art it takes in (a single
  // picture may be larger): past it, art that has no picture yet is drawn
  // command by command until pictures are dropped.
  static constexpr std::size_t kDefaultMaxBytes = 8u << 20;
  void setMaxBytes(std::size_t bytes) { maxBytes_ = bytes; }
  std::size_t maxBytes() const { return maxBytes_; }
  // How many copies of a picture's pixels there are: 1, or 2 where the
  // renderer keeps a texture of each (a GPU's). The limit counts them all.
  void setCopies(int copies) { copies_ = std::max(1, copies); }
  // Pixels per design unit where the frames are shown (the renderer's
  // output scale), so that pictures are made at the size they are seen.
  void setPixelScale(double sx, double sy);

  // One picture of the whole stage, cleared to `background`.
  void renderStage(const Stage& stage, Renderer& r, Color background = kStageBackground);

  // A digest of everything the stage would draw now: the same value means
  // a frame would show the same picture as the last one.
  std::uint64_t stageKey(const Stage& stage) const;

  struct Stats {
    std::size_t pictures = 0;   // kept after the last frame
    std::size_t bytes = 0;      // their pixel data
    int made = 0;               // rasterised during the last frame
    int shown = 0;              // drawn from a picture during the last frame
  };
  const Stats& stats() const { return stats_; }
  // Drops every picture and what is known about the clips.
  void clear() { nodes_.clear(), heldBytes_ = 0; }

 private:
  struct Picture {
    std::shared_ptr<PixelData> pixels;
    std::uint64_t key = 0;
    Matrix at;         // the pixel transform it was made under
    double alpha = 1;  // the opacity baked into it
    int x = 0, y = 0;  // its top-left pixel under `at`
    bool clipped = false;  // cut at the edge of the screen
    bool bottom = false;   // made over the frame's clear, as the stage's root
    Matrix last;       // the transform and alpha it was last asked for
    double lastAlpha = -1;
    bool used = false;
  };
  struct Node {
    std::weak_ptr<const Clip> clip;
    std::uint64_t key = 0, ownKey = 0;
    std::uint64_t seen = 0;     // frame the key was last worked out on
    // How many frames running the key held, and how many it must hold
    // before a picture is made: doubled each time a picture is spoilt by a
    // change, so that art that changes every few frames is drawn direct.
    struct Run {
      int held = 0;
      int needed = 1;
      int shown = 0;  // frames the current picture was shown
      int gap = 0;    // how long it held before its last change
    } tree, own, base;
    Picture treePic, ownPic, basePic;
    // The base: the own art, the first `baseKids` visible children, which
    // held still, and when `partial` the base of the child after them; its
    // key covers them and their places. `deep`: a base that held still, own
    // art included, which a parent's base may take in.
    std::uint64_t baseKey = 0;
    std::size_t baseKids = 0;
    bool partial = false;
    bool deep = false;
  };
  // What a picture holds: the clip's own art and its first `kids` visible
  // children; kAll: the whole subtree; kBase: the clip's base.
  static constexpr std::size_t kAll = static_cast<std::size_t>(-1);
  static constexpr std::size_t kBase = kAll - 1;
  static void step(Node::Run& run, Picture& pic, bool same);
  // Held still for a while, and for twice as long as it last held between
  // changes (up to 64 frames): a clock that changes once a second never is.
  static bool settled(const Node::Run& run);

  std::uint64_t keyOf(const Clip& c);
  std::uint64_t pureKey(const Clip& c) const;
  // With `baseShown`, the clip's base was drawn as part of its parent's.
  void visit(const Clip& c, Renderer& r, const Matrix& m, double a, bool baseShown = false);
  void drawBase(const Clip& c, Renderer& r, const Matrix& m, double a) const;
  // Draws `c` (its own art and first `kids` children) from `pic`, making it
  // when needed.
  void show(Picture& pic, std::uint64_t key, const Clip& c, std::size_t kids, Renderer& r, const Matrix& m,
            double a);
  bool make(Picture& pic, std::uint64_t key, const Clip& c, std::size_t kids, const Matrix& px, double alpha);
  Rect pixelBounds(const Clip& c, std::size_t kids, const Matrix& px) const;
  void sweep();
  // Whether `pic` can be shown: it has pixels, or there is room for new
  // ones of what it would hold (as `make` takes `kids`) under `m`.
  bool roomFor(const Picture& pic, const Clip& c, std::size_t kids, const Matrix& m) const;
  // Bytes of the pictures held for what a picture of `c` with `kids` takes in.
  std::size_t heldUnder(const Clip& c, std::size_t kids) const;

  Rasterizer& raster_;
  bool enabled_ = true;
  double sx_ = 1, sy_ = 1;
  int outW_ = 0, outH_ = 0;
  std::uint64_t frame_ = 0;
  Color background_;
  const Clip* bottom_ = nullptr;  // the root, when its pictures may hold the clear
  std::unordered_map<const Clip*, Node> nodes_;
  Stats stats_;
  std::size_t maxBytes_ = kDefaultMaxBytes;
  std::size_t heldBytes_ = 0;  // kept after the last frame, plus made since
  std::size_t copies_ = 1;
};

// Draws a clip's own art and subtree with no pictures, each filter's blur
// scaled by (fx, fy): the plain walk the cache makes its pictures with.
void drawClipTree(const Clip& c, Renderer& r, const Matrix& m, double a, double fx = 1, double fy = 1);

}  // namespace velmora::rt
