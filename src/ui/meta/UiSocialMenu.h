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
    enum class TabState : int { Friends = 0, ApplicationList = 1, Search = 2, Blacklist = 3 };
    std::vector<N_Social> playersRequested;
    TabState tabState = TabState::Friends;
    /// What game control's friend answers handed it, for the lists to show.
    std::vector<N_Social> applications;
    std::vector<N_Social> onlineChanges;
    int requestedListRebuilds = 0;
    int tabReloads = 0;

    void RefreshRequestedList() { ++requestedListRebuilds; }
    void ChangeTab(int tab) {
        tabState = static_cast<TabState>(tab);
        ++tabReloads;
    }
    void InitApplication(const std::vector<N_Social>& players) { applications = players; }
    /// The online mark of the one player the answer names.
    void RefreshStatusOnline(const N_Social& player) { onlineChanges.push_back(player); }

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void BackToHome();
};
ENGINE_METHODS(UiSocialMenu, Show, Hide, BackToHome)
