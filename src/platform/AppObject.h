#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class HttpRequest;
class RawImage;
class Text;
}

/// One tile of the more-games menu: icon, title, description and the app's address.
class AppObject : public engine::Component {
public:
    static constexpr const char* FADE_IN = "app_object_fade_in";
    static constexpr const char* FADE_IN_FAST = "app_object_fade_in_1frame";
    static constexpr const char* FADE_OUT = "app_object_fade_out";

    engine::OptRef<engine::RawImage> appIcon;
    engine::Ref<engine::Text> appTitle;
    engine::Ref<engine::Text> appDesc;
    engine::OptRef<engine::Animator> anim;
    std::string url;

    void StartAnimation();
    void StartAnimationFast();
    void CloseAnimation();
    /// Opens `url` when it is an http(s) address.
    void ClickDownload();
    /// The icon download's answer: shown when it is a picture.
    void OnIcon(const engine::HttpRequest& request);
};
ENGINE_FIELDS(AppObject, appIcon, appTitle, appDesc, anim)
ENGINE_METHODS(AppObject, StartAnimation, StartAnimationFast, CloseAnimation, ClickDownload)
