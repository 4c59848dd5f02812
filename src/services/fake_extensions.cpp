#include "services/fake_extensions.h"

namespace velmora {

bool FakeAdExtension::loadInterstitial(const std::string& unit, bool showWhenLoaded, std::string& error) {
  if (refusing) {
    error = "an interstitial is still in use";
    say("refused to load " + unit);
    return false;
  }
  say(std::string(showWhenLoaded ? "load and show " : "preload ") + unit);
  return true;
}

}  // namespace velmora
