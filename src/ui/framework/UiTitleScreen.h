#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The title screen. This part holds the terms buttons that the web view's page loads switch:
/// the greyed one shown until the terms page has loaded, and the usable one.
class UiTitleScreen : public engine::Component {
public:
    engine::OptRef<engine::GameObject> unloadedButton;
    engine::OptRef<engine::GameObject> loadedButton;

    /// Makes the terms-accept button usable.
    void EnableButtonEeula() {
        if (unloadedButton) unloadedButton->SetActive(false);
        if (loadedButton) loadedButton->SetActive(true);
    }
};
ENGINE_FIELDS(UiTitleScreen, unloadedButton, loadedButton)
ENGINE_METHODS(UiTitleScreen, EnableButtonEeula)
