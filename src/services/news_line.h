#pragma once
// The news line on scene "main" (`link`): two news titles from the maker's
// web site (`title_txt1`, `title_txt2`), each with a picture that opens the
// game's page (`imds1`, `imds2`). Only one of the two is shown.
#include <string>

#include "runtime/clip.h"
#include "runtime/text_field.h"

namespace velmora {

class NewsLine : public rt::Clip {
 public:
  NewsLine();
  VELMORA_CLIP_CLASS(NewsLine)
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `imds1`, `imds2`: a small game box; a tap opens `address` when it is set.
class NewsPicture : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(NewsPicture)
  std::string address;
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

// The news line's parts under `root`; null ones are missing.
struct NewsParts {
  rt::Clip* link = nullptr;
  rt::TextField* title[2] = {nullptr, nullptr};
  NewsPicture* picture[2] = {nullptr, nullptr};
};
NewsParts newsParts(const rt::Clip& root);

// Links that open a page in the browser at a tap anywhere on them.
class PrivacyLinkClip : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(PrivacyLinkClip)
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

class DeveloperPageLinkClip : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(DeveloperPageLinkClip)
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
