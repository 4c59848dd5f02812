#include "services/news_line.h"

#include "services/config.h"
#include "services/game_context.h"
#include "art/art.h"

namespace velmora {

using rt::Color;
using rt::Rect;

namespace {

class NewsTitle : public rt::TextField {
 public:
  NewsTitle()
      : TextField(Rect::of(44, 8, 230, 26), rt::TextStyle{.size = 14, .color = art::kSnow, .bold = true}) {
    // What the line says until (or unless) the feed answers.
    setText("New from our studio");
  }
  VELMORA_CLIP_CLASS(NewsTitle)

 protected:
  // The strip shows only with its title, so nothing stands empty while the
  // line waits for its choice.
  void drawFrame(int frame, rt::Drawing& d) override {
    d.roundRect(Rect::of(0, 0, 290, 42), 12, Color::rgb(0x0b1020, 0.6), rt::Stroke{art::kGold, 1.5});
    TextField::drawFrame(frame, d);
  }
};

rt::Timeline newsTimeline() {
  rt::Timeline t;
  t.place<NewsTitle>("title_txt1", 1, 1, {.visible = false});
  t.place<NewsTitle>("title_txt2", 1, 1, {.visible = false});
  t.place<NewsPicture>("imds1", 1, 1, {.x = 22, .y = 21, .visible = false});
  t.place<NewsPicture>("imds2", 1, 1, {.x = 22, .y = 21, .visible = false});
  return t;
}

void armLink(rt::Clip& link, std::string address) {
  link.handCursor = true;
  link.mouseChildren = false;
  link.on(rt::PointerType::Down).connect(rt::ListenerKey::named(&link, "open"),
                                         [&link, address](const rt::PointerEvent&) { openInBrowser(link, address); });
}

}  // namespace

NewsLine::NewsLine() : Clip(newsTimeline()) {}

// The line itself has no art: each title brings its own strip.
void NewsLine::drawFrame(int, rt::Drawing&) {}

void NewsPicture::drawFrame(int, rt::Drawing& d) {
  // A small game box with a star: "a game to try".
  d.roundRect(Rect::of(-15, -15, 30, 30), 5, art::kResume, rt::Stroke{art::kSnow, 1.5});
  art::star(d, 0, 0, 9, 4, art::kGold, Color::rgb(0xa87b16));
}

void PrivacyLinkClip::setup() {
  addFrameScript(1, [this] { armLink(*this, config::privacy_page); });
}

void PrivacyLinkClip::drawFrame(int, rt::Drawing& d) {
  d.roundRect(Rect::of(-60, -14, 120, 28), 14, Color::rgb(0x0b1020, 0.6), rt::Stroke{Color::rgb(0xd7dae0), 1});
  d.text("Privacy", Rect::of(-60, -9, 120, 20), 14, Color::rgb(0xd7dae0), rt::TextAlign::Center);
}

void DeveloperPageLinkClip::setup() {
  addFrameScript(1, [this] { armLink(*this, config::developer_page); });
}

void DeveloperPageLinkClip::drawFrame(int, rt::Drawing& d) {
  d.roundRect(Rect::of(-70, -14, 140, 28), 14, Color::rgb(0x0b1020, 0.6), rt::Stroke{Color::rgb(0xd7dae0), 1});
  d.text("All our apps", Rect::of(-70, -9, 140, 20), 14, Color::rgb(0xd7dae0), rt::TextAlign::Center);
}

// ---- the news line's operations ----

NewsParts newsParts(const rt::Clip& root) {
  NewsParts p;
  p.link = root.child("link");
  if (!p.link) return p;
  p.title[0] = p.link->childAs<rt::TextField>("title_txt1");
  p.title[1] = p.link->childAs<rt::TextField>("title_txt2");
  p.picture[0] = p.link->childAs<NewsPicture>("imds1");
  p.picture[1] = p.link->childAs<NewsPicture>("imds2");
  return p;
}

}  // namespace velmora
