#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "platform/ThirdParty.h"

namespace engine::kv {
class Main;
}

namespace Kv::Android {

/// The maker's library set-up: game name and the social-network app id (setting "social.appId").
struct ConfigId {
    std::string gameName = "Vexmar";
    std::string fb_app_id;
};
ENGINE_FIELDS(ConfigId, gameName, fb_app_id)

/// The maker's library through the engine's bridge to it (`ajc`, the library class `Main`).
class AndroidPlugin final : public ThirdParty::IThirdPary {
public:
    AndroidPlugin();
    void Init() override;
    void ShowInterstitialAds() override {}
    void SendEmail() override;

private:
    engine::kv::Main* ajc = nullptr;
};

} // namespace Kv::Android
