#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "foundation/GameEnums.h"
#include "ui/framework/ScreenVisibility.h"

/// The Torqa list screen. This part holds what the screen manager calls: opening, closing, the
/// rank shown, the cells' animation switch and the logout; the cells join it with the list's own
/// work.
class UiManageTorqaList : public engine::Component {
public:
    TorqaRank currentView = TorqaRank::None;
    bool isAnimate = false;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void SetCurrentView(TorqaRank rank) { currentView = rank; }
    void SetIsAnimate(bool animate) { isAnimate = animate; }
    void LogOut() { currentView = TorqaRank::None; }
    /// The list is rebuilt from the player's Torqa; the cells come with the list's own work, this
    /// counts the rebuilds.
    void Init() { ++listBuilds; }
    int listBuilds = 0;
    /// Opens the detail of the top `id` through its cell; nothing for an empty id or before the
    /// list is built.
    void EvolveOnHome([[maybe_unused]] const std::string& id) {}
};
ENGINE_METHODS(UiManageTorqaList, Show, Hide)
