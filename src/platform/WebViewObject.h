#pragma once
#include <string>

#include "engine/core/Component.h"

/// The component on the web view's object "WebViewObject": the owner of the view's callbacks,
/// so that they stop when the view is destroyed.
class WebViewObject : public engine::Component {
public:
    void OnMessage(const std::string& message);
    void OnLoaded(const std::string& url);
    void OnError(const std::string&) {}
};
