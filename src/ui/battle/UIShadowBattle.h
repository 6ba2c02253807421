#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/N_GCT.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The shadow-battle lobby. This part holds what the battle, the screen manager and the particle
/// background's versus panel read of it: its opening and closing, the logout, and the coming
/// opponent (its tops, its companion, codex and trail, its avatar); the lobby's cards join it with
/// its own work.
class UIShadowBattle : public engine::Component {
public:
    std::vector<std::string> enemyIds;
    /// The opponent's top detail id; "" before an opponent was found.
    std::string enemyTorqaId;
    int avatarEnemyId = 0;
    /// The opponent's companion, codex and trail ids from the lobby's last data; null before.
    std::shared_ptr<const N_GCTEquipped> gctEnemy;
    /// The lobby was opened since the last connection.
    bool isOpened = false;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    int GetAvatarEnemyId() const { return avatarEnemyId; }
    std::shared_ptr<const N_GCTEquipped> GetGCTEnemy() const { return gctEnemy; }
    /// A connection came back while the lobby was open: back to the mode menu.
    void BackFromError();
    void LogOut() {
        enemyIds.clear();
        enemyTorqaId.clear();
        avatarEnemyId = 0;
        gctEnemy.reset();
    }
};
ENGINE_METHODS(UIShadowBattle, Show, Hide)
