/*
 * Builds the table that maps an operation's name to a callable taking the Ads root and an optional
 * number. The root's own methods are listed first, through one wrapper for those that take a
 * pointer event and another for those without arguments. The inventory's and the rooms' tables are
 * then merged in, so a caller finds all three groups under one lookup.
 */
#include "shell/operations.h"

#include "inventory/placement.h"
#include "rooms/placement.h"
#include "shell/ads.h"

namespace velmora {

using rt::handler;
using rt::plain;

// The table is built on the first call and shared by all later ones, so the reference stays good
// while the program runs. It is const, which rules out operator[]: look names up with find() and
// handle one that is absent.
const std::map<std::string, Operation>& adsOperations() {
  static const std::map<std::string, Operation> ops = [] {
    std::map<std::string, Operation> all = {
      {"playNow1", handler<&Ads::playNow1>()},
      {"loadbtn_fun", handler<&Ads::loadbtn_fun>()},
      {"nxtpage", handler<&Ads::nxtpage>()},
      {"playNow", handler<&Ads::playNow>()},
      {"nExitFun", plain<&Ads::nExitFun>()},
      {"onResume", plain<&Ads::onResume>()},
      {"handleActivate", plain<&Ads::handleActivate>()},
      {"handleDeactivate", plain<&Ads::handleDeactivate>()},
      {"saveFun", plain<&Ads::saveFun>()},
      {"loadFun", plain<&Ads::loadFun>()},
      {"resetvaribl", plain<&Ads::resetvaribl>()},
      {"showSmartBanner", plain<&Ads::showSmartBanner>()},
      {"destroyAd", plain<&Ads::destroyAd>()},
      {"banner_new", plain<&Ads::banner_new>()},
      {"preloadInterstitialAd", plain<&Ads::preloadInterstitialAd>()},
      {"showPendingInterstitial", plain<&Ads::showPendingInterstitial>()},
      {"showInterstitialAd", plain<&Ads::showInterstitialAd>()},
      {"requestVideoAd", plain<&Ads::requestVideoAd>()},
      {"showBreakVideo", plain<&Ads::showBreakVideo>()},
      {"initAds", plain<&Ads::initAds>()},
      {"timerFun", plain<&Ads::timerFun>()},
      {"isConnectionOn", plain<&Ads::isConnectionOn>()},
      {"onNetwork_ChangeHandler", plain<&Ads::onNetwork_ChangeHandler>()},
      {"openRatingPage", handler<&Ads::openRatingPage>()},
      {"DisabledFunc", plain<&Ads::DisabledFunc>()},
      {"Right_btnFun", handler<&Ads::Right_btnFun>()},
      {"Left_btnFun", handler<&Ads::Left_btnFun>()},
      {"Up_btnFun", handler<&Ads::Up_btnFun>()},
      {"Down_btnFun", handler<&Ads::Down_btnFun>()},
      {"coomonfunscalls", plain<&Ads::coomonfunscalls>()},
      {"gametimer", plain<&Ads::gametimer>()},
      {"coomonenterfun", plain<&Ads::coomonenterfun>()},
      {"loadscoree", plain<&Ads::loadscoree>()},
      {"loadscoreea", plain<&Ads::loadscoreea>()},
      {"exta", plain<&Ads::exta>()},
      {"pauseGame", handler<&Ads::pauseGame>()},
      {"EnabledFunc", plain<&Ads::EnabledFunc>()},
      {"walk_fun", handler<&Ads::walk_fun>()},
      {"vid_BtnFun", handler<&Ads::vid_BtnFun>()},
      {"vidNo_BtnFun", handler<&Ads::vidNo_BtnFun>()},
      {"playVideo", plain<&Ads::playVideo>()},
      {"tip_BtnFun", handler<&Ads::tip_BtnFun>()},
      {"tipOk_BtnFun", handler<&Ads::tipOk_BtnFun>()},
      {"hintVideoClosed", plain<&Ads::hintVideoClosed>()},
      {"allremovedfuns", plain<&Ads::allremovedfuns>()},
    };
    // The inventory's and the rooms' own operations, called on this root.
    const auto adopt = [&all](const auto& table) {
      for (const auto& entry : table) {
        // The operation is copied into the wrapper, which therefore does not depend on the source
        // table. Assigning through the name replaces an entry that is already there.
        all[entry.first] = [op = entry.second](Ads& a, std::optional<int> arg) { op(a, arg); };
      }
    };
    // Order decides on equal names, since the later table wins: a name in both tables ends up as
    // the rooms' operation, and either table overrides the list above.
    adopt(inventoryOperations());
    adopt(roomOperations());
    return all;
  }();
  return ops;
}

}  // namespace velmora
