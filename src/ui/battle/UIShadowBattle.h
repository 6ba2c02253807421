#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The shadow-battle lobby. This part holds what the screen manager and the particle
/// background's versus panel use: its opening and closing, the logout, and the opponent's top and
/// avatar; the lobby's cards join it with its own work.
class UIShadowBattle : public engine::Component {
public:
    /// The opponent's top detail id; "" before an opponent was found.
    std::string enemyTorqaId;
    int avatarEnemyId = 0;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    int GetAvatarEnemyId() const { return avatarEnemyId; }
    void LogOut() {
        enemyTorqaId.clear();
        avatarEnemyId = 0;
    }
};
ENGINE_METHODS(UIShadowBattle, Show, Hide)
