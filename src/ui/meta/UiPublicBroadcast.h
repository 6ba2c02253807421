#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
class RectTransform;
} // namespace engine

/// The small popup where a player writes a broadcast of their own, opened by the workshop's
/// broadcast ticket. Its send button hands the text to game control.
class UiPublicBroadcast : public engine::Component {
public:
    engine::Ref<engine::InputField> inputField;
    engine::OptRef<engine::RectTransform> frame;
    engine::OptRef<engine::GameObject> sendButton;

    void Show();
    /// Closes the popup and its dimmer; the back key goes to home's back check when home is
    /// shown, else to the header's back action.
    void Hide();
    bool IsShown() const;
    /// Hands the typed text to `GameManager::SendPublicBroadcast`.
    void SendBroadcast();
};
ENGINE_FIELDS(UiPublicBroadcast, inputField, frame, sendButton)
ENGINE_METHODS(UiPublicBroadcast, Show, Hide, SendBroadcast)
