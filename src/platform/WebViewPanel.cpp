/*
 * Drives the web view through static `WebView` calls and keeps the panel object's active state or
 * closing animation in step with it.
 */
#include "platform/WebViewPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "platform/WebView.h"

void WebViewPanel::Awake() { m_animator = GetGameObject().GetComponent<engine::Animator>(); }

void WebViewPanel::LoadWebView() { WebView::LoadUrlOnUI(m_url, m_viewArea); }

void WebViewPanel::ShowObject() {
    GetGameObject().SetActive(true);
    WebView::Show();
}

void WebViewPanel::HideObject() {
    WebView::Hide();
    GetGameObject().SetActive(false);
}

void WebViewPanel::DestroyObject() {
    WebView::Destroy();
    GetGameObject().SetActive(false);
}

// Unlike `DestroyObject`, this leaves the object active, because a deactivated panel could not
// play its closing animation.
void WebViewPanel::ClosePanel() {
    WebView::Destroy();
    if (m_animator) m_animator->SetTrigger(CLOSE_TRIGGER);
    for (const engine::Ref<engine::Button>& button : GetGameObject().GetComponentsInChildren<engine::Button>(true))
        button->interactable = false;
}
