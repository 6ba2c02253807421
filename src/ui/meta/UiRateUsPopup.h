#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The rate-us popup. This part holds its opening, closing and not-now answer; the rating
/// buttons and the battle count join it with the popup's own work.
class UiRateUsPopup : public engine::Component {
public:
    static constexpr const char* RATED_CLICKED_KEY = "ratedClicked";

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    /// Remembers the answer ("ratedClicked" 1) and closes the popup.
    void NotNowButton();
    /// Counts one way out of a battle towards asking for a rating; the asking comes with the
    /// popup's own work.
    void TriggerRateUs() { ++battleExits; }
    int battleExits = 0;
};
ENGINE_METHODS(UiRateUsPopup, Show, Hide, NotNowButton)
