/*
 * Forwards button actions to the static `WebView` functions; loading also passes `rt` as the area
 * for the page.
 */
#include "platform/WebViewBtn_2.h"

#include "engine/ui/RectTransform.h"
#include "platform/WebView.h"

void WebViewBtn_2::Load(std::string url) { WebView::LoadUrlOnUI(url, rt); }
void WebViewBtn_2::Show() { WebView::Show(); }
void WebViewBtn_2::Hide() { WebView::Hide(); }
void WebViewBtn_2::Destroy() { WebView::Destroy(); }
void WebViewBtn_2::Back() { WebView::GoBack(); }
void WebViewBtn_2::Forward() { WebView::GoForward(); }
