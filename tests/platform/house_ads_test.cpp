/*
 * Drives HouseAds on a clock moved by hand and checks both what is on screen and which events are
 * sent. The fixture turns the signals of the banner and video extensions into short strings in one
 * list, so order and count are checked together. Showing or closing an ad takes effect at once,
 * while the matching event comes later, after kAnswerMs; the tests therefore act, look at the
 * screen, wait, and then take the events.
 */
#include "platform/house_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/fakes.h"

namespace velmora {
namespace {

// Every event of both extensions, in the order they arrive.
class HouseAdsTest : public ::testing::Test {
 protected:
  HouseAdsTest() {
    AdExtension& b = ads.banners();
    b.failedToReceive.connect(rt::ListenerKey::named(this, "f"),
                              [this](const std::string& e, bool i) { events.push_back("failed " + e + (i ? " i" : "")); });
    b.received.connect(rt::ListenerKey::named(this, "r"), [this](bool i, AdSize s) {
      events.push_back(std::string(i ? "received interstitial " : "received banner ") + std::to_string(s.width) + "x" +
                       std::to_string(s.height));
    });
    b.screenPresented.connect(rt::ListenerKey::named(this, "p"), [this] { events.push_back("presented"); });
    b.screenDismissed.connect(rt::ListenerKey::named(this, "d"), [this] { events.push_back("dismissed"); });
    b.leaveApplication.connect(rt::ListenerKey::named(this, "l"), [this] { events.push_back("left"); });
    ads.videos().event.connect(rt::ListenerKey::named(this, "v"), [this](const VideoEvent& e) {
      // The kind is used as an index, so this order must match the enumeration's values; a kind
      // beyond these eight would read past the array.
      const char* kinds[] = {"click", "close", "expiring", "purchase", "left app", "open", "filled", "not filled"};
      // The zone is added when the event carries an ad, giving for example "video open zone".
      events.push_back(std::string("video ") + kinds[static_cast<int>(e.kind)] + (e.hasAd ? " " + e.ad.zone : ""));
    });
  }
  // Advances the game clock; frame ticks play the cards.
  void wait(double ms) { runtime.clock.advanceMs(ms); }
  // Leaves an empty list behind, so the next take() shows just what has arrived since this one.
  std::vector<std::string> take() { return std::exchange(events, {}); }
  // With show true the ad appears as soon as it has loaded; with false it waits for
  // showPendingInterstitial().
  bool load(bool show) {
    std::string error;
    bool ok = ads.banners().loadInterstitial("unit", show, error);
    lastError = error;
    return ok;
  }

  // Members are built in the order declared: the runtime needs the fakes, and the ads need both.
  rt::FakeServices fakes;
  rt::Runtime runtime{fakes.log, &fakes.tasks};
  // The last argument switches the ads on; the HouseAdsOff test passes false.
  HouseAds ads{runtime, fakes.log, &fakes.browser, true};
  std::vector<std::string> events;
  std::string lastError;
};

using Events = std::vector<std::string>;

TEST_F(HouseAdsTest, BannerShowsAtTheBottomCentreAndAnswersLaterWithItsSize) {
  ads.banners().showSmartBannerBottomCentre();
  EXPECT_TRUE(ads.bannerShown());
  EXPECT_TRUE(take().empty()) << "no event from inside the call";
  wait(HouseAds::kAnswerMs);
  EXPECT_EQ(take(), Events{"received banner 320x50"});
  // On an 800x480 screen a 320x50 banner at the bottom centre covers x 240 to 560 and y 430 to
  // 480. So {400, 470} is inside, {400, 400} is above it and {100, 470} is to its left.
  EXPECT_TRUE(ads.takesPointer({400, 470}));
  EXPECT_FALSE(ads.takesPointer({400, 400}));
  EXPECT_FALSE(ads.takesPointer({100, 470}));
  EXPECT_TRUE(ads.tapBanner());
  ASSERT_EQ(fakes.browser.opened().size(), 1u);
  EXPECT_NE(fakes.browser.opened()[0].find("details?id=com.velmora."), std::string::npos);
  wait(HouseAds::kAnswerMs);
  EXPECT_EQ(take(), Events{"left"});
  ads.banners().removeBanner();
  EXPECT_FALSE(ads.bannerShown());
  EXPECT_FALSE(ads.takesPointer({400, 470}));
  EXPECT_FALSE(ads.tapBanner());
}

TEST_F(HouseAdsTest, InterstitialShownWhenLoadedClosesOnlyAfterItsCountdown) {
  ASSERT_TRUE(load(true));
  EXPECT_FALSE(ads.interstitialShown());
  // The refused call must not disturb the first one, which still arrives below.
  EXPECT_FALSE(load(false)) << "refused while loading";
  EXPECT_EQ(lastError, "an interstitial is still in use");
  wait(HouseAds::kAnswerMs);
  EXPECT_TRUE(ads.interstitialShown());
  EXPECT_TRUE(ads.takesPointer({100, 100}));
  EXPECT_FALSE(load(true)) << "refused while on screen";
  wait(HouseAds::kAnswerMs);
  // The first wait delivered the ad and put it on screen; the second brought the event for its
  // showing.
  EXPECT_EQ(take(), (Events{"received interstitial 800x480", "presented"}));
  EXPECT_FALSE(ads.closeFullScreen()) << "no close control during the countdown";
  // The countdown is in frames at 30 a second, so 30 frames would be 1000 ms of clock time.
  wait(HouseAds::kCloseAfterFrames * 1000.0 / 30);
  EXPECT_TRUE(ads.interstitialShown()) << "it waits for the player";
  EXPECT_TRUE(ads.closeFullScreen());
  EXPECT_FALSE(ads.interstitialShown());
  // The ad is gone from the screen, but its dismissed event is still on the way.
  EXPECT_TRUE(take().empty());
  wait(HouseAds::kAnswerMs);
  EXPECT_EQ(take(), Events{"dismissed"});
  EXPECT_TRUE(load(false)) << "the next load is taken";
}

TEST_F(HouseAdsTest, PreloadedInterstitialIsReadyAndShownOnRequest) {
  EXPECT_FALSE(ads.banners().interstitialReady());
  ASSERT_TRUE(load(false));
  // A requested ad does not count as ready until its answer has come.
  EXPECT_FALSE(ads.banners().interstitialReady());
  wait(HouseAds::kAnswerMs);
  EXPECT_TRUE(ads.banners().interstitialReady());
  EXPECT_FALSE(ads.interstitialShown());
  ads.banners().showPendingInterstitial();
  EXPECT_TRUE(ads.interstitialShown());
  // Once on screen the ad is no longer pending, so it stops being ready.
  EXPECT_FALSE(ads.banners().interstitialReady());
  wait(HouseAds::kAnswerMs);
  EXPECT_EQ(take(), (Events{"received interstitial 800x480", "presented"}));
}

TEST_F(HouseAdsTest, VideoIsFilledPlaysAboutFiveSecondsAndSendsOneClose) {
  ads.videos().requestAd("zone");
  EXPECT_TRUE(take().empty());
  wait(HouseAds::kAnswerMs);
  EXPECT_EQ(take(), Events{"video filled zone"});
  ads.videos().showAd(VideoAd{"zone"});
  EXPECT_TRUE(ads.videoShown());
  // The two waits bracket the end of the video: still playing at 4500 ms, over by 5100 ms.
  wait(4500);
  EXPECT_TRUE(ads.videoShown());
  EXPECT_EQ(take(), Events{"video open zone"});
  wait(600);
  EXPECT_FALSE(ads.videoShown()) << "it ends by itself";
  wait(HouseAds::kAnswerMs);
  // Runs far beyond the end, so a second close event would turn up in the list.
  wait(6000);
  EXPECT_EQ(take(), Events{"video close zone"});
}

TEST_F(HouseAdsTest, VideoClosedByThePlayerSendsItsCloseOnce) {
  // No requestAd() comes first here; showAd() plays the video without one.
  ads.videos().showAd(VideoAd{"zone"});
  wait(1000);
  // The Skip control at the top right, tapped on the layer.
  ads.layer().pointerDown({720, 40});
  ads.layer().pointerUp({720, 40});
  EXPECT_FALSE(ads.videoShown());
  // Goes past the point where the video would have ended by itself, which must not send another
  // close.
  wait(7000);
  EXPECT_EQ(take(), (Events{"video open zone", "video close zone"}));
}

// An ad break asks for the video and then for an interstitial: the
// interstitial waits for the video to close, then shows.
TEST_F(HouseAdsTest, InterstitialAskedForDuringTheVideoShowsAfterIt) {
  ads.videos().showAd(VideoAd{"zone"});
  wait(100);
  ASSERT_TRUE(load(true));
  // The interstitial finishes loading in this wait, but the video keeps the screen.
  wait(HouseAds::kAnswerMs);
  EXPECT_TRUE(ads.videoShown());
  EXPECT_FALSE(ads.interstitialShown());
  EXPECT_FALSE(load(true)) << "the waiting one is still in use";
  // This closes the video, and the waiting interstitial takes its place within the same call, with
  // no clock step between.
  EXPECT_TRUE(ads.closeFullScreen());
  EXPECT_TRUE(ads.interstitialShown());
  wait(HouseAds::kAnswerMs);
  // The load finished while the video was playing, so "received" comes before "video close";
  // "presented" follows the change of screen.
  EXPECT_EQ(take(), (Events{"video open zone", "received interstitial 800x480", "video close zone", "presented"}));
}

TEST(HouseAdsOff, BothExtensionsReportUnsupported) {
  rt::FakeServices fakes;
  rt::Runtime runtime{fakes.log, &fakes.tasks};
  HouseAds ads{runtime, fakes.log, &fakes.browser, false};
  // When switched off, both extensions can still be reached and asked.
  EXPECT_FALSE(ads.banners().isSupported());
  EXPECT_FALSE(ads.videos().isSupported());
}

}  // namespace
}  // namespace velmora
