/*
 * Creates a web-view panel from a template and keeps its component, which blocks a second creation
 * while it is held.
 */
#include "platform/WebViewBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "platform/WebViewPanel.h"

void WebViewBtn::ShowPanel() {
    if (m_panel_instance) return;
    const auto tpl = engine::Resources::Load(m_panelTemplate.Str());
    if (!tpl) return;
    // Without a configured parent the panel goes under the button's own transform, so it shares
    // that object's lifetime.
    engine::Ref<engine::Transform> parent = m_panelParent ? engine::Ref<engine::Transform>(m_panelParent)
                                                          : engine::Ref<engine::Transform>(GetGameObject().GetTransform());
    const engine::Ref<engine::GameObject> panel = engine::Instantiate(tpl, parent);
    if (!panel) return;
    m_panel_instance = panel->GetComponent<WebViewPanel>();
    if (!m_panel_instance) engine::LogWarning("web view: the panel template " + m_panelTemplate.Str() + " has no WebViewPanel");
}
