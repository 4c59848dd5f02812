#include "services/news_line.h"

#include "services/config.h"
#include "services/web_text.h"
#include "shell/ads.h"
#include "shell/art.h"

namespace velmora {

using rt::Color;
using rt::Rect;

namespace {

// The largest news feed answer taken.
constexpr std::size_t kNewsFeedMaxBytes = 4096;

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

// Opens `address` in the browser, or writes why it cannot.
void openInBrowser(rt::Clip& from, const std::string& address) {
  Ads* ads = adsOf(from);
  if (!ads) return;
  if (rt::Browser* b = ads->game().platform.browser) {
    b->open(address);
  } else {
    ads->log().warn("links: no browser on this device for " + address);
  }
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

namespace {
struct NewsParts {
  rt::Clip* link = nullptr;
  rt::TextField* title[2] = {nullptr, nullptr};
  NewsPicture* picture[2] = {nullptr, nullptr};
};

NewsParts newsParts(Ads& ads) {
  NewsParts p;
  p.link = ads.child("link");
  if (!p.link) return p;
  p.title[0] = p.link->childAs<rt::TextField>("title_txt1");
  p.title[1] = p.link->childAs<rt::TextField>("title_txt2");
  p.picture[0] = p.link->childAs<NewsPicture>("imds1");
  p.picture[1] = p.link->childAs<NewsPicture>("imds2");
  return p;
}
}  // namespace

void Ads::coomonenterfun() {
  NewsParts p = newsParts(*this);
  if (!p.link) return;
  for (int i = 0; i < 2; ++i) {
    if (p.title[i]) p.title[i]->visible = false;
    if (p.picture[i]) p.picture[i]->visible = false;
  }
  loadscoree();
  loadscoreea();
  // The choice is made on this news line; if the player has left "main" by
  // then, the line is gone and the choice with it.
  clock().after(5000, rt::guardedBy(*p.link, [this] { exta(); }));
}

void Ads::requestNewsTitle(int which) {
  NewsParts p = newsParts(*this);
  if (!p.link) return;
  rt::WebClient* web = game_.platform.web;
  if (!web) {
    log().write("news: no web client on this device");
    return;
  }
  std::weak_ptr<Clip> line = p.link->self();
  const char* variable = which == 0 ? "gtle" : "gtlea";
  // Two short titles are all a feed answer holds; anything longer is not one.
  web->getAtMost(config::news_feed, kNewsFeedMaxBytes, [line, which, variable](const rt::WebResponse& r) {
    auto l = line.lock();
    if (!l || !l->onStage()) return;  // the player has left "main"
    Ads* ads = adsOf(*l);
    if (!ads) return;
    if (!r.ok) {
      ads->log().warn("news: the news feed did not answer: " + (r.error.empty() ? std::to_string(r.status) : r.error));
      return;
    }
    std::optional<std::string> raw = web::urlVariable(r.body, variable);
    if (!raw) {
      ads->log().warn(std::string("news: the answer holds no ") + variable);
      return;
    }
    const std::string title = web::newsTitle(*raw);
    NewsParts parts = newsParts(*ads);
    (which == 0 ? ads->gtle : ads->gtlea) = title;
    if (parts.title[which]) parts.title[which]->setText(title);
    if (NewsPicture* pic = parts.picture[which]) {
      pic->address = web::gamePageAddress(config::game_page_base, title);
      pic->handCursor = true;
      pic->on(rt::PointerType::Down).connect(rt::ListenerKey::named(pic, "open"), [pic](const rt::PointerEvent&) {
        if (!pic->address.empty()) openInBrowser(*pic, pic->address);
      });
    }
  });
}

void Ads::loadscoree() { requestNewsTitle(0); }
void Ads::loadscoreea() { requestNewsTitle(1); }

void Ads::exta() {
  NewsParts p = newsParts(*this);
  if (!p.link) return;
  const bool excluded = p.title[0] && p.title[0]->text() == config::excluded_news_title;
  const int shown = excluded ? 1 : 0;
  if (p.title[shown]) p.title[shown]->visible = true;
  if (p.picture[shown]) p.picture[shown]->visible = true;
}

}  // namespace velmora
