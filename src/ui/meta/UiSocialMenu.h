#pragma once
#include <vector>

#include "data/N_Social.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The social screen. This part holds what other parts read and call: the players to whom this
/// player sent a friend request, opening, closing and the way home; the friend lists join it
/// with the social screen's own work.
class UiSocialMenu : public engine::Component {
public:
    std::vector<N_Social> playersRequested;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void BackToHome();
};
ENGINE_METHODS(UiSocialMenu, Show, Hide, BackToHome)
