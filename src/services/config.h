#pragma once
// Service identifiers of this build. They are configuration, never shown to
// the player; a store build replaces them with its own.
namespace velmora::config {

inline constexpr const char* bta = "pub-prefix-0000000000000000/0000000001";  // banner unit
inline constexpr const char* ita = "pub-prefix-0000000000000000/0000000002";  // interstitial unit
inline constexpr const char* android_app_id = "app000000000000000000";
inline constexpr const char* android_video_zone = "vz000000000000000000";

}  // namespace velmora::config
