#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/N_GCT.h"
#include "data/N_ShadowBattle.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class Image;
class Text;
} // namespace engine
struct P_Torqa;

/// The shadow-battle lobby: the player's card and the opponent's (avatar, top, nickname, rating
/// tier, companion, codex and trail), the rating at stake, the search animation while an opponent
/// is chosen, and the buttons to fight, to refresh the opponent (free a number of times, then for
/// Bit), to open the battle-token shop and the leaderboard, and to change the companion, codex or
/// trail. Game control feeds it the server's answers and reads the opponent from it when the
/// fight starts. The search runs on the screen manager's object; a new answer replaces a running
/// search.
class UIShadowBattle : public engine::Component {
public:
    /// The opponent's top, the one entry of the fight's enemy list; empty without an opponent.
    std::vector<std::string> enemyIds;
    /// The opponent's top detail id; "" before an opponent was found.
    std::string enemyTorqaId;
    int avatarEnemyId = 0;
    /// The opponent's companion, codex and trail ids from the lobby's last data; null before.
    std::shared_ptr<const N_GCTEquipped> gctEnemy;
    std::optional<N_GCTEquipped> gctPlayer;
    /// The lobby was opened since the last connection.
    bool isOpened = false;
    /// An opponent has been shown; the next visit from the PvP menu asks for none.
    bool isHaveOpponent = false;
    std::optional<N_ShadowBattleUserData> shadowBattleData;
    std::optional<N_ShadowBattleInformation> playerInfo;
    /// The opponent's record; none when the answer carried no information (no top).
    std::optional<N_ShadowBattleInformation> enemyInfo;
    /// The Bit price of the next refresh; 0 while free refreshes remain.
    int cost = 0;
    int ratingPlayer = 0;
    int ratingWillGet = 0;
    int ratingWillDetuct = 0;
    int nextRatingWillGet = 0;
    int nextRatingWillDetuct = 0;
    /// Seconds of the current search, 1 to 4.
    int second = 1;

    // Set by the template: the player's card.
    engine::Ref<engine::Image> playerAvater, playerTorqa, playerBackgroundTorqa, playerTierIcon;
    engine::Ref<engine::Text> playerName, playerTorqaName, playerTierLabel, playerRankValue;
    // The opponent's card; its nickname shows as typed (text from another player).
    engine::Ref<engine::GameObject> enemyFrame;
    engine::Ref<engine::Image> enemyAvater, enemyTorqa, enemyBackrgroundTorqa, enemyTierIcon;
    engine::Ref<engine::Text> enemyName, enemyTorqaName, enemyTierLabel, enemyRankValue;
    // The search.
    engine::Ref<engine::GameObject> searchFrame;
    engine::Ref<engine::Text> searchName, serachTorqaName;
    std::vector<std::string> randomString, randomStringTorqa;
    engine::Ref<engine::GameObject> labelWait, searchingRobot, vsLabel;
    engine::Ref<engine::Text> labelRatingGet, labelRatingDetuct, refreshPrice;
    engine::Ref<engine::GameObject> fxBack, fxFront;
    // Buttons.
    engine::Ref<engine::GameObject> battleButtonFrame, battleButtonActive, battleButtonInactive;
    engine::Ref<engine::GameObject> refreshButton, updateButton, goToTorqaListButton;
    // Companion, codex and trail icons of both sides, and the empty slot's sprite.
    engine::Ref<engine::Image> playerVovozuvIcon, playerCodexIcon, playerTrailIcon;
    engine::Ref<engine::Image> enemyVovozuvIcon, enemyCodexIcon, enemyTrailIcon;
    engine::SpriteName emptyGCT;

    void Show();
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    int GetAvatarEnemyId() const { return avatarEnemyId; }
    void SetAvatarEnemyId(int id) { avatarEnemyId = id; }
    std::shared_ptr<const N_GCTEquipped> GetGCTEnemy() const { return gctEnemy; }
    /// The answer to the player's own ladder record; null keeps the record held and shows the
    /// stored rating again.
    void SetPlayer(const N_ShadowBattleInformation* info);
    /// The answer naming the coming opponent (a first search or a refresh): searched for on
    /// screen while the lobby is shown, filled at once while it is hidden.
    void SetData(const N_ShadowBattleUserData& userData);
    int GetCost() const { return cost; }
    /// The rating a win (isGet) or a defeat would move, as shown for the coming fight.
    int RatingGet(bool isGet) const { return isGet ? ratingWillGet : ratingWillDetuct; }
    /// A quick battle from home fights with the stakes of the last opponent answer.
    void SetRatingForQuickPlat() {
        ratingWillGet = nextRatingWillGet;
        ratingWillDetuct = nextRatingWillDetuct;
    }
    /// A connection came back while the lobby was open: back to the PvP menu, and the next visit
    /// asks for a new opponent.
    void BackFromError();
    void LogOut();

    void SetGCTPlayer();
    void SetGCTEnemy();
    void SetEnemy();
    void SetEnemyHaveEnemyInfo();

    // Buttons.
    void PlayShadowFight(bool isQuickplay);
    void PlayShadowFightButton() { PlayShadowFight(false); }
    void RefreshOpponent();
    void GoToBattleShop();
    void OnShopRefreshedToToken(bool ok);
    void ShowLeaderboard();
    void GoToVovozuv();
    void GoToCodex();
    void GoToTrail();
    void GoToTorqapedia();
    void UpdateGame();
    void BackToPvpMode();

    // Deferred steps (on the screen manager's object).
    engine::Routine SetEnemyTransition();
    engine::Routine SetSearchNameAndTorqa(int i);

private:
    void ShowStakes();
    void ShowPlayerTop();
    void ShowTier(int rating, const engine::Ref<engine::Text>& label, const engine::Ref<engine::Image>& icon,
                  const engine::Ref<engine::Text>& value);
    void StartSearch();
    void StopSearch();
};
ENGINE_FIELDS(UIShadowBattle, playerAvater, playerTorqa, playerBackgroundTorqa, playerTierIcon, playerName,
              playerTorqaName, playerTierLabel, playerRankValue, enemyFrame, enemyAvater, enemyTorqa,
              enemyBackrgroundTorqa, enemyTierIcon, enemyName, enemyTorqaName, enemyTierLabel, enemyRankValue,
              searchFrame, searchName, serachTorqaName, randomString, randomStringTorqa, labelWait, searchingRobot,
              vsLabel, labelRatingGet, labelRatingDetuct, refreshPrice, fxBack, fxFront, battleButtonFrame,
              battleButtonActive, battleButtonInactive, refreshButton, updateButton, goToTorqaListButton,
              playerVovozuvIcon, playerCodexIcon, playerTrailIcon, enemyVovozuvIcon, enemyCodexIcon, enemyTrailIcon,
              emptyGCT)
ENGINE_METHODS(UIShadowBattle, Show, Hide, PlayShadowFightButton, RefreshOpponent, GoToBattleShop, ShowLeaderboard,
               GoToVovozuv, GoToCodex, GoToTrail, GoToTorqapedia, UpdateGame, BackToPvpMode)
