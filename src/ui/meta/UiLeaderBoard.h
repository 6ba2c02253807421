#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The leaderboard and hall of fame. This part holds what the screen manager's logout clears:
/// the rows and whether it was opened; the lists join it with the leaderboard's own work.
class UiLeaderBoard : public engine::Component {
public:
    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    bool isOpened = false;
    /// Seconds until the leaderboard resets, as last shown.
    long long secondsToReset = -1;
    void SetTimer(long long seconds) { secondsToReset = seconds; }
    void ClearLeaderboard() {}
};
ENGINE_METHODS(UiLeaderBoard, Show, Hide)
