#include "services/news_line.h"

#include "services/config.h"
#include "services/game_context.h"
#include "art/art.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Rect;

namespace {

class NewsTitle : public rt::TextField {
 public:
  NewsTitle()
      : TextField(Rect::of(36, 6, 214, 20), rt::TextStyle{.size = 13, .color = art::kSnow, .bold = true}) {
    // What the line says until (or unless) the feed answers.
    setKey("news.waiting");
  }
  VELMORA_CLIP_CLASS(NewsTitle)

 protected:
  // The strip shows only with its title, so nothing stands empty while the
  // line waits for its choice. It is a slim line in the top strip of
  // controls, not a card over the room.
  void drawFrame(int frame, rt::Drawing& d) override {
    d.roundRect(Rect::of(0, 0, 262, 30), 15, Color::rgb(0x0b1020, 0.85), rt::Stroke{art::kGold, 1.5});
    TextField::drawFrame(frame, d);
  }
};

rt::Timeline newsTimeline() {
  rt::Timeline t;
  t.place<NewsTitle>("title_txt1", 1, 1, {.visible = false});
  t.place<NewsTitle>("title_txt2", 1, 1, {.visible = false});
  t.place<NewsPicture>("imds1", 1, 1, {.x = 18, .y = 15, .visible = false});
  t.place<NewsPicture>("imds2", 1, 1, {.x = 18, .y = 15, .visible = false});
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
  d.roundRect(Rect::of(-11, -11, 22, 22), 4, art::kResume, rt::Stroke{art::kSnow, 1.5});
  art::star(d, 0, 0, 7, 3, art::kGold, Color::rgb(0xa87b16));
}

void PrivacyLinkClip::setup() {
  addFrameScript(1, [this] { armLink(*this, config::privacy_page); });
}

void PrivacyLinkClip::drawFrame(int, rt::Drawing& d) {
  d.roundRect(Rect::of(-60, -14, 120, 28), 14, Color::rgb(0x0b1020, 0.88), rt::Stroke{Color::rgb(0xd7dae0), 1});
  d.text(rt::tr("title.privacy"), Rect::of(-60, -9, 120, 20), 14, Color::rgb(0xd7dae0), rt::TextAlign::Center);
}

void DeveloperPageLinkClip::setup() {
  addFrameScript(1, [this] { armLink(*this, config::developer_page); });
}

void DeveloperPageLinkClip::drawFrame(int, rt::Drawing& d) {
  d.roundRect(Rect::of(-70, -14, 140, 28), 14, Color::rgb(0x0b1020, 0.88), rt::Stroke{Color::rgb(0xd7dae0), 1});
  d.text(rt::tr("title.all_apps"), Rect::of(-70, -9, 140, 20), 14, Color::rgb(0xd7dae0), rt::TextAlign::Center);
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
