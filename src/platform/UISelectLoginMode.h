#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class RectTransform;
}

/// The popup that lets a player without a stored account choose between the maker's account
/// (the native sign-in) and guest play. Made once by the screen manager and reused.
class UISelectLoginMode : public engine::Component {
public:
    engine::Ref<engine::RectTransform> frame;
    engine::OptRef<engine::Button> guestBtn;
    engine::OptRef<engine::Button> steamButton;

    /// Opens with the frame growing in and fading up.
    void Show();
    /// Closes with the frame shrinking away; with `isUseRediziv` the native sign-in opens after.
    void Hide(bool isUseRediziv);
    void UseRedizivAccount() { Hide(true); }
    void UseGuest();

private:
    engine::Routine CloseAfter(bool isUseRediziv);
};
ENGINE_FIELDS(UISelectLoginMode, frame, guestBtn, steamButton)
ENGINE_METHODS(UISelectLoginMode, Show, UseRedizivAccount, UseGuest)
