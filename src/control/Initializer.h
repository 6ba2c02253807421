#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

/// The main game's start-up. This part holds its hand-over of the server list: it listens to
/// the client's `onConfig`, checks the fetched text and starts the parse, and shows its retry
/// popup when the list cannot be used.
class Initializer : public engine::Component {
public:
    /// The last server-list text received.
    std::string configResult;
    /// The retry popup is up (the message popup that shows it belongs to the screens; while they
    /// are not loaded only this state and a warning exist).
    bool retryPopupShown = false;

    void Awake() override;
    void OnDestroy() override;

    /// Handler of `X_Client::onConfig`: keeps the text and starts its check.
    void OnConfig(const std::string& text);
    /// The retry button: hides the popup, fetches the list again, time runs again.
    void CheckConfig();
    /// Parses the list's fields into the client's server records (deferred steps). An invalid
    /// port fetches the list again and leaves the previous records.
    engine::Routine GetIPFromDNS(std::vector<std::string> fields);
    /// Shows the start-up's retry popup ("lbl_error_occured", "lbl_conn_error", "lbl_retry").
    void ShowRetryPopup();

private:
    engine::Routine CheckConfigResult();
};
ENGINE_FIELDS(Initializer, configResult)
