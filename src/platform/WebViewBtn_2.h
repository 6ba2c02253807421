#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

/// The buttons of a web view: load over `rt`, show, hide, destroy, back and forward.
class WebViewBtn_2 : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rt;

    void Load(std::string url);
    void Show();
    void Hide();
    void Destroy();
    void Back();
    void Forward();
};
ENGINE_FIELDS(WebViewBtn_2, rt)
ENGINE_METHODS(WebViewBtn_2, Load, Show, Hide, Destroy, Back, Forward)
