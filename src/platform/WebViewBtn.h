#pragma once
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
class WebViewPanel;

/// A button that makes its web-view panel from a template the first time it is pressed.
class WebViewBtn : public engine::Component {
public:
    engine::TemplateName m_panelTemplate;
    engine::OptRef<engine::Transform> m_panelParent;
    engine::OptRef<WebViewPanel> m_panel_instance;

    /// Makes the panel under `m_panelParent` once; later calls keep the first.
    void ShowPanel();
};
ENGINE_FIELDS(WebViewBtn, m_panelTemplate, m_panelParent)
ENGINE_METHODS(WebViewBtn, ShowPanel)
