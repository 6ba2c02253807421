#include "platform/ThirdParty.h"

#include "platform/AndroidPlugin.h"

namespace Kv::ThirdParty {

// The plug-in holds no state of its own beyond the engine's bridge, so each call takes a fresh one
// from the running engine.
std::unique_ptr<IThirdPary> ThirdParty::Tp() { return std::make_unique<Android::AndroidPlugin>(); }

void ThirdParty::Init() { Tp()->Init(); }

void ThirdParty::ShowInterstitialAds() {
    if (interstitialReady) Tp()->ShowInterstitialAds();
}

void ThirdParty::SendEmail() { Tp()->SendEmail(); }

} // namespace Kv::ThirdParty
