/*
 * Passes the view's message and loaded callbacks to the static `WebView` handlers.
 */
#include "platform/WebViewObject.h"

#include "platform/WebView.h"

void WebViewObject::OnMessage(const std::string& message) { WebView::OnMessage(message); }

void WebViewObject::OnLoaded(const std::string& url) { WebView::OnLoadedCallback(url); }
