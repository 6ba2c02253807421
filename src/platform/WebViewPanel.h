#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class RectTransform;
}

/// A web page shown in the in-app web view over a rectangle of a screen (the news and terms
/// pages); its address and rectangle come from the screen template.
class WebViewPanel : public engine::Component {
public:
    static constexpr const char* CLOSE_TRIGGER = "Close";

    std::string m_url;
    engine::Ref<engine::RectTransform> m_viewArea;
    /// Found on the same object when the panel is made.
    engine::OptRef<engine::Animator> m_animator;

    void LoadWebView();
    void ShowObject();
    void HideObject();
    void DestroyObject();
    /// Removes the view, plays the closing animation and makes the panel's buttons unusable.
    void ClosePanel();

    void Awake() override;
};
ENGINE_FIELDS(WebViewPanel, m_url, m_viewArea)
ENGINE_METHODS(WebViewPanel, LoadWebView, ShowObject, HideObject, DestroyObject, ClosePanel)
