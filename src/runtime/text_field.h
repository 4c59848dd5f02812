#pragma once
// A text field: a clip showing a text that code sets and reads, drawn in the
// embedded font (`font2`) inside its box. A field may show a catalog text by
// its key instead, looked up as it draws, so it follows a change of language.
#include <string>
#include <utility>
#include <vector>

#include "clip.h"
#include "words.h"

namespace velmora::rt {

struct TextStyle {
  double size = 16;
  Color color{0, 0, 0, 255};
  TextAlign align = TextAlign::Left;
  bool bold = false;
  double padTop = 0;  // space between the box's top and the first line
  bool shrink = false;  // see TextCmd::shrink
};

class TextField : public Clip {
 public:
  explicit TextField(Rect box = Rect::of(0, 0, 100, 20), TextStyle style = {}) : box_(box), style_(style) {}

  // The text shown: the one set, or the keyed text in the language in use.
  std::string text() const { return key_.empty() ? text_ : fillText(words().text(key_), args_); }
  void setText(std::string text) {
    if (key_.empty() && text == text_) return;
    key_.clear(), args_.clear();
    text_ = std::move(text);
    redraw();
  }
  // Shows the catalog text `key`, its placeholders filled from `args`.
  void setKey(std::string key, std::vector<std::pair<std::string, std::string>> args = {}) {
    if (key == key_ && args == args_) return;
    key_ = std::move(key), args_ = std::move(args);
    text_.clear();
    redraw();
  }
  const std::string& key() const { return key_; }
  const Rect& box() const { return box_; }
  void setBox(Rect box) {
    box_ = box;
    redraw();
  }
  const TextStyle& style() const { return style_; }
  void setStyle(TextStyle style) {
    style_ = style;
    redraw();
  }

 protected:
  void drawFrame(int, Drawing& d) override {
    Rect inside = Rect::of(box_.x, box_.y + style_.padTop, box_.w, box_.h - style_.padTop);
    d.text(text(), inside, style_.size, style_.color, style_.align, style_.bold, style_.shrink);
  }

 private:
  Rect box_;
  TextStyle style_;
  std::string text_;
  std::string key_;
  std::vector<std::pair<std::string, std::string>> args_;
};

// A clip that shows pixel data at its own size, top-left at its origin.
class BitmapClip : public Clip {
 public:
  explicit BitmapClip(std::shared_ptr<const PixelData> pixels = nullptr, bool smooth = true)
      : pixels_(std::move(pixels)), smooth_(smooth) {}
  const std::shared_ptr<const PixelData>& pixels() const { return pixels_; }
  void setPixels(std::shared_ptr<const PixelData> pixels) {
    pixels_ = std::move(pixels);
    redraw();
  }

 protected:
  void drawFrame(int, Drawing& d) override {
    if (pixels_) d.bitmap(pixels_, Rect::of(0, 0, pixels_->width(), pixels_->height()), smooth_);
  }

 private:
  std::shared_ptr<const PixelData> pixels_;
  bool smooth_;
};

}  // namespace velmora::rt
