#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/N_GCT.h"
#include "data/N_ShadowBattle.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The shadow-battle lobby. This part holds what the battle, the screen manager, game control and
/// the particle background's versus panel read of it: its opening and closing, the logout, the
/// server's answers (the player's record, the coming opponent and the stakes), the refresh price;
/// the lobby's cards join it with its own work.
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
    /// An opponent has been shown since the lobby first opened.
    bool isHaveOpponent = false;
    std::optional<N_ShadowBattleUserData> shadowBattleData;
    std::optional<N_ShadowBattleInformation> playerInfo;
    std::optional<N_ShadowBattleInformation> enemyInfo;
    /// The Bit price of the next refresh; 0 while free refreshes remain.
    int cost = 0;
    int ratingWillGet = 0;
    int ratingWillDetuct = 0;
    int nextRatingWillGet = 0;
    int nextRatingWillDetuct = 0;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    int GetAvatarEnemyId() const { return avatarEnemyId; }
    void SetAvatarEnemyId(int id) { avatarEnemyId = id; }
    std::shared_ptr<const N_GCTEquipped> GetGCTEnemy() const { return gctEnemy; }
    /// The answer to the player's own ladder record; null keeps the record held and shows the
    /// stored rating again.
    void SetPlayer(const N_ShadowBattleInformation* info);
    /// The answer naming the coming opponent (a first search or a refresh).
    void SetData(const N_ShadowBattleUserData& userData);
    int GetCost() const { return cost; }
    /// The rating a win (isGet) or a defeat would move, as shown for the coming fight.
    int RatingGet(bool isGet) const { return isGet ? ratingWillGet : ratingWillDetuct; }
    /// A quick battle from home fights with the stakes of the last opponent answer.
    void SetRatingForQuickPlat() {
        ratingWillGet = nextRatingWillGet;
        ratingWillDetuct = nextRatingWillDetuct;
    }
    /// A connection came back while the lobby was open: back to the mode menu.
    void BackFromError();
    void LogOut() {
        isHaveOpponent = false;
        shadowBattleData.reset();
        enemyIds.clear();
        enemyTorqaId.clear();
        avatarEnemyId = 0;
        gctEnemy.reset();
    }
};
ENGINE_METHODS(UIShadowBattle, Show, Hide)
