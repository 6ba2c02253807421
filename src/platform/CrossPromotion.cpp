/*
 * Builds the promotion service's addresses and decides which addresses may be opened. Both
 * builders start from PlatformScript::BaseLink and encode the package name; OpenAddress passes on
 * only what IsWebAddress accepts.
 */
#include "platform/CrossPromotion.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ticks.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/UrlOpener.h"
#include "engine/net/Url.h"
#include "platform/PlatformScript.h"

std::string CrossPromotion::ListUrl(const char* path, const std::string& package, int platform) {
    return PlatformScript::BaseLink() + path + "?pkg=" + engine::UrlEncode(package) + "&plt=" + std::to_string(platform);
}

std::string CrossPromotion::IconUrl(const std::string& package) {
    // The ticks make the address differ over time, so an older cached picture does not answer for
    // it.
    return PlatformScript::BaseLink() + ICON_FOLDER + engine::UrlEncode(package) + ".png?dt=" + std::to_string(engine::Ticks::LocalNow());
}

bool CrossPromotion::IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

bool CrossPromotion::OpenAddress(const std::string& url) {
    if (url.empty()) return false;
    if (!IsWebAddress(url)) {
        engine::LogWarning("cross-promotion: refused to open an address that is not http(s)");
        return false;
    }
    engine::Engine* engine = engine::Engine::Current();
    auto* services = engine ? engine->GetSystem<engine::OutsideServices>() : nullptr;
    return services && services->Urls().Open(url);
}
