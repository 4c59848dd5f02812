#pragma once
// Service identifiers of this build. They are configuration, never shown to
// the player; a store build replaces them with its own.
namespace velmora::config {

inline constexpr const char* bta = "pub-prefix-0000000000000000/0000000001";  // banner unit
inline constexpr const char* ita = "pub-prefix-0000000000000000/0000000002";  // interstitial unit
inline constexpr const char* android_app_id = "app000000000000000000";
inline constexpr const char* android_video_zone = "vz000000000000000000";
// The walkthrough video of this game, opened by the hint offer.
inline constexpr const char* my_VIDEO_ID = "https://video.example/watch?v=velmora-walkthrough";

// Push notifications.
inline constexpr const char* push_app_id = "00000000-0000-4000-8000-000000000000";
inline constexpr const char* push_sender = "000000000000";

// The maker's web site and the app store. The news feed answers with the
// URL-encoded variables gtle and gtlea; its address is the build setting
// VELMORA_NEWS_FEED, empty unless a build names one: with none the news
// line asks nothing and shows its own line.
#ifndef VELMORA_NEWS_FEED
#define VELMORA_NEWS_FEED ""
#endif
inline constexpr const char* news_feed = VELMORA_NEWS_FEED;
inline constexpr const char* game_page_base = "https://velmora.example/game/";
inline constexpr const char* privacy_page = "https://velmora.example/m/privacy-policy.html";
inline constexpr const char* developer_page = "https://store.example/developer?id=Velmora+Games&hl=en";
inline constexpr const char* store_details = "https://store.example/details?id=";
inline constexpr const char* package_prefix = "com.velmora.";
// The first entry is never used: tiles are numbered from 1.
inline constexpr const char* sibling_apps[5] = {"", "lantern", "frostbite", "tidepool", "clockwork"};
// A game the news line must not promote: this one.
inline constexpr const char* excluded_news_title = "Velmora";

}  // namespace velmora::config
