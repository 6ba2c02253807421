#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The top bar's toast bar of in-game notifications. This part holds the start and stop of its
/// sequence; the queued notices join it with the toast bar's own work.
class UiNotification : public engine::Component {
public:
    bool running = false;

    void ShowNotification() { running = true; }
    /// Stops the toast sequence and hides its frame.
    void DisableFrame() {
        running = false;
        GetGameObject().SetActive(false);
    }
};
ENGINE_METHODS(UiNotification, ShowNotification, DisableFrame)
