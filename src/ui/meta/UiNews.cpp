#include "ui/meta/UiNews.h"

#include "platform/WebViewPanel.h"

void UiNews::LoadNews() {}

void UiNews::HideOpenedNews() {
    if (webViewPanel) webViewPanel->HideObject();
}

void UiNews::DeleteNews() {
    if (webViewPanel) webViewPanel->DestroyObject();
}
