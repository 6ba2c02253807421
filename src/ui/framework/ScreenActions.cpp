/*
 * Looks up a page address in the configuration and hands it to the cross-promotion code to open,
 * passing that call's result back to the caller.
 */
#include "ui/framework/ScreenActions.h"

#include <string>

#include "engine/core/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/CrossPromotion.h"

bool OpenConfiguredPage(const char* settingPath) {
    const engine::Engine* engine = engine::Engine::Current();
    // Without a running engine the address stays empty and takes the same warning path as an empty
    // setting.
    const std::string url = engine ? engine->GetConfiguration().GetString(settingPath) : std::string();
    if (url.empty()) {
        engine::LogWarning(std::string("no page to open: the setting ") + settingPath + " is empty");
        return false;
    }
    return CrossPromotion::OpenAddress(url);
}
