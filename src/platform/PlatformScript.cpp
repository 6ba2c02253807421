#include "platform/PlatformScript.h"

#include "engine/core/Configuration.h"
#include "engine/core/Engine.h"

std::string PlatformScript::BaseLink() {
    const engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->GetConfiguration().GetString("services.platformBase") : std::string();
}

void PlatformScript::SetVersion(int version) {
    bundleVersion = version;
    VERSION = std::to_string(version);
    TORQA_STATUS = BaseLink() + "/user/mobile/torqa_status.php?v=" + VERSION + "&av=" + std::to_string(bundleVersion) + "&";
}
