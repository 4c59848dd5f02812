#include "platform/house_ads.h"

#include <algorithm>
#include <cmath>

#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::PointerType;
using rt::Rect;

namespace {

// Our other games, as the banner and the cards show them; their name and
// line are catalog keys.
struct HouseGame {
  const char* name;
  const char* line;
  // Appended to kStorePage to make the address that openGame() opens.
  const char* id;
  Color colour;
};
// The order matters: an index into this table is also the `game` that gameSign() switches on, so a
// new or moved row needs its sign changed too.
constexpr HouseGame kGames[] = {
    {rt::textKey("game.lantern"), rt::textKey("ads.line.lantern"), "lantern", Color::rgb(0x8a5a14)},
    {rt::textKey("game.frostbite"), rt::textKey("ads.line.frostbite"), "frostbite", Color::rgb(0x1c7ed6)},
    {rt::textKey("game.tidepool"), rt::textKey("ads.line.tidepool"), "tidepool", Color::rgb(0x0b7285)},
    {rt::textKey("game.clockwork"), rt::textKey("ads.line.clockwork"), "clockwork", Color::rgb(0x5f3dc4)},
};
// Must equal the number of rows in kGames: nextGame() wraps at it, and the result indexes the
// table unchecked.
constexpr int kGameCount = 4;
const char* const kStorePage = "https://store.example/details?id=com.velmora.";
const Color kInk = Color::rgb(0x1f1a17);
const Color kPaper = Color::rgb(0xf4ecd8);
const Color kWhite = Color::rgb(0xffffff);

// Draws the sign of kGames[game] centred on (cx, cy), at scale `s`; `t` is the animation phase,
// and a constant `t` gives a still picture.
void gameSign(rt::Drawing& d, int game, double cx, double cy, double s, double t) {
  switch (game) {
    case 0:  // a lantern, swaying
      d.roundRect(Rect::of(cx - 16 * s + 6 * s * std::sin(t), cy - 24 * s, 32 * s, 46 * s), 6 * s,
                  Color::rgb(0xf2c14e), rt::Stroke{Color::rgb(0x3d3d3d), 3 * s});
      break;
    case 1:  // a snowflake, turning
      // Three full lines through the centre, 60 degrees apart, make the six arms.
      for (int k = 0; k < 3; ++k) {
        double a = t * 0.6 + k * 3.14159265 / 3;
        d.line({{cx - 30 * s * std::cos(a), cy - 30 * s * std::sin(a)}, {cx + 30 * s * std::cos(a), cy + 30 * s * std::sin(a)}},
               rt::Stroke{kWhite, 4 * s});
      }
      break;
    case 2: {  // a rolling wave
      std::vector<rt::Point> wave;
      // Seventeen points span x from -44 (k = 0) to 44 (k = 16) before scaling; adding t * 2 to
      // the phase moves the wave along.
      for (int k = 0; k <= 16; ++k) {
        double x = -44 + 88.0 * k / 16;
        wave.push_back({cx + x * s, cy + (8 * std::sin(x / 9 + t * 2)) * s});
      }
      d.line(wave, rt::Stroke{kWhite, 5 * s});
      break;
    }
    default: {  // a clock, its hand going round
      d.circle({cx, cy}, 30 * s, kWhite, rt::Stroke{Color::rgb(0x3d3d3d), 3 * s});
      // With t = 0 the hand points straight up, since sin is 0 and -cos is -1 and y grows
      // downwards; a growing t turns it clockwise.
      d.line({{cx, cy}, {cx + 22 * s * std::sin(t), cy - 22 * s * std::cos(t)}}, rt::Stroke{Color::rgb(0x3d3d3d), 3 * s});
      break;
    }
  }
}

// Drawn around its own origin, so the constructor of HouseAds places it at the centre of
// bannerArea().
class HouseBanner : public rt::Clip {
 public:
  // Index into kGames, set from outside; redraw() has to follow a change, as
  // showSmartBannerBottomCentre() does.
  int game = 0;
  const char* className() const override { return "HouseBanner"; }
 protected:
  void drawFrame(int, rt::Drawing& d) override {
    const HouseGame& g = kGames[game];
    d.rect(Rect::of(-160, -25, 320, 50), g.colour, rt::Stroke{kWhite, 1.5});
    gameSign(d, game, -132, 0, 0.55, 0);
    d.text(rt::tr(g.name), Rect::of(-105, -21, 180, 22), 17, kWhite, rt::TextAlign::Left, true);
    d.text(rt::tr("ads.banner.line"), Rect::of(-105, 2, 200, 18), 11, kWhite);
    // The button and the ad mark take the longer words of other languages
    // ("Скачать", "Anzeige"): a little more room, and a smaller size where
    // that is not enough.
    d.roundRect(Rect::of(98, -14, 58, 28), 14, kWhite);
    d.text(rt::tr("ads.banner.get"), Rect::of(100, -9, 54, 20), 14, g.colour, rt::TextAlign::Center, true, true);
    d.text(rt::tr("ads.mark"), Rect::of(-158, -25, 44, 12), 9, kWhite.withAlpha(0.8), rt::TextAlign::Left, false,
           true);
  }
};

class CardButton : public rt::Clip {
 public:
  // `label`: the catalog key of its words.
  CardButton(const char* label, Color body, double w) : label_(label), body_(body), w_(w) {}
  const char* className() const override { return "CardButton"; }
 protected:
  void drawFrame(int, rt::Drawing& d) override {
    d.roundRect(Rect::of(-w_ / 2, -22, w_, 44), 22, body_, rt::Stroke{kWhite, 2});
    d.text(rt::tr(label_), Rect::of(-w_ / 2, -12, w_, 26), 19, kWhite, rt::TextAlign::Center, true);
  }
 private:
  // The pointer is kept, not the text, so the key must outlive the button; it is translated at
  // each draw.
  const char* label_;
  Color body_;
  double w_;
};

}  // namespace

// A full-screen ad: an interstitial (its close control appears once its
// countdown ran) or a "video" (an animated card that ends by itself).
class HouseCard : public rt::Clip {
 public:
  // The timeline's length is the card's timing: a video ends at its last frame, an interstitial
  // becomes closable there.
  HouseCard(HouseAds& ads, bool video, int game)
      : Clip(rt::Timeline{.frames = video ? HouseAds::kVideoFrames : HouseAds::kCloseAfterFrames}),
        ads_(ads), video_(video), game_(game) {}
  const char* className() const override { return video_ ? "HouseVideo" : "HouseInterstitial"; }
  // A video can be skipped at any time; an interstitial has to be on its last frame, where the
  // script below stops it.
  bool closable() const { return video_ || currentFrame() == totalFrames(); }

 protected:
  void setup() override {
    addFrameScript(1, [this] {
      const char* closeKey = video_ ? rt::textKey("ads.card.skip") : rt::textKey("ads.card.close");
      auto close = rt::Clip::create<CardButton>(closeKey, Color::rgb(0x000000, 0.6), 110);
      close->x = 720;
      close->y = 40;
      close->handCursor = true;
      // On frame 1 this shows "skip" on a video at once and hides "close" on an interstitial until
      // the last frame's script reveals it.
      close->visible = closable();
      close->setName("close");
      close->on(PointerType::Click).connect(rt::ListenerKey::named(this, "close"), [this](const rt::PointerEvent&) {
        ads_.closeFullScreen();
      });
      addChild(close);
      auto get = rt::Clip::create<CardButton>(rt::textKey("ads.card.get"), kGames[game_].colour, 200);
      get->x = 400;
      get->y = 400;
      get->handCursor = true;
      get->setName("get");
      get->on(PointerType::Click).connect(rt::ListenerKey::named(this, "get"),
                                          [this](const rt::PointerEvent&) { ads_.openGame(game_); });
      addChild(get);
    });
    addFrameScript(totalFrames(), [this] {
      // Holds the playhead on the last frame, which closable() needs to stay true for an
      // interstitial.
      stop();
      if (video_) {
        // A video that runs out takes the same path as a skipped one, so both send the Close
        // event.
        ads_.cardEnded();
      } else if (Clip* close = child("close")) {
        close->visible = true;
      }
    });
  }

  void drawFrame(int frame, rt::Drawing& d) override {
    const HouseGame& g = kGames[game_];
    double t = frame / 30.0;
    d.rect(Rect::of(0, 0, 800, 480), g.colour);
    if (video_) {
      // Snow drifting across the card while the "video" plays.
      for (int k = 0; k < 24; ++k) {
        // Each flake gets its start and speed from k alone, so a frame looks the same whenever it
        // is drawn. fmod wraps it at the card's edge: k = 23 at t = 0 starts at 2231, which
        // becomes x = 631.
        double x = std::fmod(k * 97.0 + t * (20 + k % 5 * 9), 800.0);
        double y = std::fmod(k * 53.0 + t * (40 + k % 7 * 11), 480.0);
        d.circle({x, y}, 2 + k % 3, kWhite.withAlpha(0.5));
      }
    }
    d.roundRect(Rect::of(200, 70, 400, 260), 20, kPaper.withAlpha(0.95));
    d.roundRect(Rect::of(340, 90, 120, 110), 16, g.colour);
    gameSign(d, game_, 400, 145, 1.0, video_ ? t * 2 : 0);
    d.text(rt::tr(g.name), Rect::of(200, 210, 400, 44), 36, kInk, rt::TextAlign::Center, true);
    d.text(rt::tr(g.line), Rect::of(200, 258, 400, 24), 17, kInk, rt::TextAlign::Center);
    d.text(rt::tr("ads.card.from_studio"), Rect::of(200, 290, 400, 22), 14, kInk.withAlpha(0.7),
           rt::TextAlign::Center);
    d.text(rt::tr("ads.mark"), Rect::of(16, 12, 120, 20), 14, kWhite.withAlpha(0.8), rt::TextAlign::Left, true);
    if (video_) {
      // The share of the timeline played: halfway through, `done` is 0.5 and the bar is 400 of 800
      // wide.
      double done = std::clamp(double(frame) / totalFrames(), 0.0, 1.0);
      d.rect(Rect::of(0, 470, 800, 10), Color::rgb(0x000000, 0.4));
      d.rect(Rect::of(0, 470, 800 * done, 10), Color::rgb(0xf2c14e));
    } else if (frame < totalFrames()) {
      // Integer division counts down in steps of 30 frames: 60 frames left show 3, 59 show 2, and
      // 29 down to 1 show 1. It never shows 0, as this branch ends before the last frame.
      int left = 1 + (totalFrames() - frame) / 30;
      // Sits at (720, 40), where the close button appears once the count is over.
      d.circle({720, 40}, 20, Color::rgb(0x000000, 0.6), rt::Stroke{kWhite, 2});
      d.text(std::to_string(left), Rect::of(700, 28, 40, 24), 18, kWhite, rt::TextAlign::Center, true);
    }
  }

 private:
  HouseAds& ads_;
  bool video_;
  int game_;
};

// ---- the layer ----

HouseAds::HouseAds(rt::Runtime& runtime, rt::Log& log, rt::Browser* browser, bool supported)
    : runtime_(runtime), log_(log), browser_(browser), supported_(supported), layer_(log) {
  root_ = rt::Clip::create<rt::Clip>();
  layer_.setRoot(root_);
  auto banner = rt::Clip::create<HouseBanner>();
  banner->setName("banner");
  banner->x = bannerArea().centre().x;
  banner->y = bannerArea().centre().y;
  // The banner stays a child for the life of the layer and is shown or hidden by this flag alone;
  // removeBanner() and showSmartBannerBottomCentre() use the child without a null check.
  banner->visible = false;
  banner->handCursor = true;
  banner->on(PointerType::Click).connect(rt::ListenerKey::named(this, "banner"),
                                         [this](const rt::PointerEvent&) { tapBanner(); });
  root_->addChild(banner);
  // The cards play along with the game's frames.
  std::weak_ptr<bool> alive = alive_;
  runtime_.stage.enterFrame.connectWhile(alive_, rt::ListenerKey::named(this, "frames"),
                                         [this] { layer_.advanceClips(); });
}

HouseAds::~HouseAds() {
  // Goes first, so that callbacks still queued by later() find the token expired and do nothing
  // while the layer is taken down.
  alive_.reset();
  layer_.reset();
}

// Runs `fn` after kAnswerMs, unless this object has gone by then. The callbacks capture raw
// pointers, so the weak token is what keeps them from running on a destroyed object; a shared one
// would keep itself alive.
void HouseAds::later(std::function<void()> fn) {
  std::weak_ptr<bool> alive = alive_;
  runtime_.clock.after(kAnswerMs, [alive, fn = std::move(fn)] {
    if (alive.lock()) fn();
  });
}

// Returns the current game and moves on: 0, 1, 2, 3, then 0 again.
int HouseAds::nextGame() {
  int g = game_;
  game_ = (game_ + 1) % kGameCount;
  return g;
}

bool HouseAds::bannerShown() const {
  rt::Clip* b = root_->child("banner");
  return b && b->visible;
}
bool HouseAds::interstitialShown() const { return root_->child("HouseInterstitial") != nullptr; }
bool HouseAds::videoShown() const { return root_->child("HouseVideo") != nullptr; }

bool HouseAds::takesPointer(rt::Point p) const {
  // A full-screen card takes the pointer everywhere, also outside its buttons, so nothing beneath
  // it gets the tap.
  if (interstitialShown() || videoShown()) return true;
  if (!bannerShown()) return false;
  return bannerArea().contains(p);
}

void HouseAds::showCard(bool video) {
  auto card = rt::Clip::create<HouseCard>(*this, video, nextGame());
  // The name is the state: interstitialShown(), videoShown() and cardEnded() find the card by it.
  card->setName(video ? "HouseVideo" : "HouseInterstitial");
  root_->addChild(card);
}

void HouseAds::openGame(int game) {
  std::string page = std::string(kStorePage) + kGames[game].id;
  if (browser_) {
    browser_->open(page);
  } else {
    log_.warn("house ads: no browser for " + page);
  }
  // Sent whether or not there was a browser to open the page.
  later([this] { banners_.leaveApplication.emit(); });
}

bool HouseAds::tapBanner() {
  if (!bannerShown()) return false;
  openGame(static_cast<HouseBanner*>(root_->child("banner"))->game);
  return true;
}

bool HouseAds::closeFullScreen() {
  auto* card = dynamic_cast<HouseCard*>(root_->child(videoShown() ? "HouseVideo" : "HouseInterstitial"));
  // Null when no card is up; an interstitial still counting down refuses here too.
  if (!card || !card->closable()) return false;
  cardEnded();
  return true;
}

// The card on screen goes; its event follows, then whatever waited for it.
void HouseAds::cardEnded() {
  if (rt::Clip* video = root_->child("HouseVideo")) {
    root_->removeChild(video);
    // Copies the ad before the reset below. videoOnScreen_ is set here because showAd() fills it
    // before it puts up the card.
    VideoEvent e{.kind = VideoEventKind::Close, .hasAd = true, .ad = *videoOnScreen_, .zone = videoOnScreen_->zone};
    videoOnScreen_.reset();
    later([this, e] { videos_.event.emit(e); });
    // The held-back interstitial gets its screenPresented now, as showPendingInterstitial()
    // returned without sending it.
    if (interstitialWaiting_) {
      interstitialWaiting_ = false;
      showCard(false);
      later([this] { banners_.screenPresented.emit(); });
    }
  } else if (rt::Clip* inter = root_->child("HouseInterstitial")) {
    root_->removeChild(inter);
    later([this] { banners_.screenDismissed.emit(); });
    if (videoWaiting_) {
      VideoAd ad = *videoWaiting_;
      // Emptied before showAd(), and with the interstitial already removed above, so showAd() puts
      // the video up instead of making it wait again.
      videoWaiting_.reset();
      videos_.showAd(ad);
    }
  }
}

// ---- the banner-and-interstitial extension ----

bool HouseAdExtension::isSupported() const { return ads_.supported_; }

void HouseAdExtension::initialise(const std::string& unit) { ads_.log_.write("house ads: banner unit " + unit); }

void HouseAdExtension::showSmartBannerBottomCentre() {
  auto* banner = static_cast<HouseBanner*>(ads_.root_->child("banner"));
  banner->game = ads_.nextGame();
  banner->redraw();
  banner->visible = true;
  // The first argument tells the two kinds apart: false for a banner, true for an interstitial.
  ads_.later([this] { received.emit(false, HouseAds::kBannerSize); });
}

void HouseAdExtension::removeBanner() { ads_.root_->child("banner")->visible = false; }

bool HouseAdExtension::loadInterstitial(const std::string& unit, bool showWhenLoaded, std::string& error) {
  // One that is loaded but not yet shown does not block a new load; loaded_ just falls back to
  // false until the new answer comes.
  if (ads_.loading_ || ads_.interstitialWaiting_ || ads_.interstitialShown()) {
    error = "an interstitial is still in use";
    return false;
  }
  ads_.log_.write("house ads: loading an interstitial for " + unit);
  ads_.loading_ = true;
  ads_.loaded_ = false;
  ads_.showWhenLoaded_ = showWhenLoaded;
  ads_.later([this] {
    ads_.loading_ = false;
    ads_.loaded_ = true;
    received.emit(true, HouseAds::kFullScreenSize);
    // Listeners of `received` run first. If one of them has already shown the interstitial,
    // loaded_ is false again and this call does nothing.
    if (ads_.showWhenLoaded_) showPendingInterstitial();
  });
  return true;
}

bool HouseAdExtension::interstitialReady() const { return ads_.loaded_; }

void HouseAdExtension::showPendingInterstitial() {
  if (!ads_.loaded_) return;
  // A load is good for one showing, also when that showing has to wait for a video.
  ads_.loaded_ = false;
  if (ads_.videoShown()) {
    ads_.interstitialWaiting_ = true;  // shown when the video closes
    return;
  }
  ads_.showCard(false);
  ads_.later([this] { screenPresented.emit(); });
}

// ---- the video extension ----

bool HouseVideoExtension::isSupported() const { return ads_.supported_; }

void HouseVideoExtension::configure(const std::string& appId, const std::string& zone) {
  ads_.log_.write("house video: app " + appId + ", zone " + zone);
}

void HouseVideoExtension::requestAd(const std::string& zone) {
  // Every request is filled. `zone` is captured by value, as the caller's string may be gone when
  // the answer goes out.
  ads_.later([this, zone] {
    event.emit(VideoEvent{.kind = VideoEventKind::RequestFilled, .hasAd = true, .ad = VideoAd{zone}, .zone = zone});
  });
}

void HouseVideoExtension::showAd(const VideoAd& ad) {
  if (ads_.videoShown()) {
    // A second video is dropped with a log line and no event.
    ads_.log_.write("house video: a video is already on screen");
    return;
  }
  if (ads_.interstitialShown()) {
    // There is room for one waiting video: a later call replaces the ad kept here.
    ads_.videoWaiting_ = ad;  // shown when the interstitial is dismissed
    return;
  }
  ads_.videoOnScreen_ = ad;
  ads_.showCard(true);
  ads_.later([this, ad] { event.emit(VideoEvent{.kind = VideoEventKind::Open, .hasAd = true, .ad = ad, .zone = ad.zone}); });
}

}  // namespace velmora
