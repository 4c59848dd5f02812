// The root's news-line operations: ask the feed for the two titles when
// scene "main" is entered, and show one of them five seconds later.
#include <utility>

#include "services/config.h"
#include "services/news_line.h"
#include "services/web_text.h"
#include "shell/ads.h"

namespace velmora {

namespace {
// The largest news feed answer taken.
constexpr std::size_t kNewsFeedMaxBytes = 4096;
}  // namespace

void Ads::coomonenterfun() {
  NewsParts p = newsParts(*this);
  if (!p.link) return;
  for (int i = 0; i < 2; ++i) {
    if (p.title[i]) p.title[i]->visible = false;
    if (p.picture[i]) p.picture[i]->visible = false;
  }
  newsFailureTold_ = std::make_shared<bool>(false);
  loadscoree();
  loadscoreea();
  // The choice is made on this news line; if the player has left "main" by
  // then, the line is gone and the choice with it.
  clock().after(5000, rt::guardedBy(*p.link, [this] { exta(); }));
}

void Ads::requestNewsTitle(int which) {
  NewsParts p = newsParts(*this);
  if (!p.link) return;
  // A build without a feed asks nothing: the line keeps its own text.
  if (game_.newsFeed.empty()) return;
  rt::WebClient* web = game_.platform.web;
  if (!web) {
    log().write("news: no web client on this device");
    return;
  }
  std::weak_ptr<Clip> line = p.link->self();
  const char* variable = which == 0 ? "gtle" : "gtlea";
  // Two short titles are all a feed answer holds; anything longer is not one.
  web->getAtMost(game_.newsFeed, kNewsFeedMaxBytes, [line, which, variable, told = newsFailureTold_](
                                                        const rt::WebResponse& r) {
    auto l = line.lock();
    if (!l || !l->onStage()) return;  // the player has left "main"
    Ads* ads = adsOf(*l);
    if (!ads) return;
    if (!r.ok) {
      if (std::exchange(*told, true)) return;
      ads->log().warn("news: the news feed did not answer: " + (r.error.empty() ? std::to_string(r.status) : r.error));
      return;
    }
    std::optional<std::string> raw = web::urlVariable(r.body, variable);
    if (!raw) {
      ads->log().warn(std::string("news: the answer holds no ") + variable);
      return;
    }
    // The title is kept as received; only the line's text is cut to fit.
    const std::string title = web::newsTitle(*raw);
    NewsParts parts = newsParts(*ads);
    (which == 0 ? ads->gtle : ads->gtlea) = title;
    if (parts.title[which]) parts.title[which]->setText(web::shownNewsTitle(title));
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
