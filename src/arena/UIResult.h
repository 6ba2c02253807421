#pragma once
#include <string>
#include <vector>

#include "arena/ArenaMatchRules.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace arena {

/// The result screen of a match: placement, bits and experience, who knocked the player out, the
/// final top list and the balances, with a rewarded video that multiplies the bits (x3, or x5 after
/// a result closed to home without one). The match pays its bits and experience itself when it
/// ends; closing here adds only what a watched advert multiplied. A result shown while the
/// others still fight offers only the skip to the end of the match.
class UIResult : public engine::Component {
public:
    static constexpr int ADS_MULTIPLIER = 3;
    static constexpr int ADS_MULTIPLIER_AFTER_NO_ADS = 5;

    engine::OptRef<engine::Text> labelKillCount;
    engine::OptRef<engine::Text> labelKilledBy;
    engine::OptRef<engine::Text> labelRank;
    engine::OptRef<engine::Text> labelCurrentLevel;
    engine::OptRef<engine::Text> labelNextLevel;
    engine::OptRef<engine::Text> labelBit;
    engine::OptRef<engine::Text> labelCrystal;
    engine::OptRef<engine::Text> labelBitEarned;
    engine::OptRef<engine::Text> labelXpGained;
    engine::OptRef<engine::Text> labelXpProgess;
    engine::OptRef<engine::Text> labelNoAds;
    engine::OptRef<engine::Text> labelAds3x;
    engine::OptRef<engine::Text> labelAds5x;
    engine::OptRef<engine::Button> adsButton3x;
    engine::OptRef<engine::Button> adsButton5x;
    engine::OptRef<engine::Button> noThanksButton;
    engine::OptRef<engine::Button> skipButton;
    engine::OptRef<engine::Image> fillPlayerLevel;
    engine::OptRef<engine::Animator> animator;
    engine::OptRef<engine::GameObject> endGameUI;
    std::vector<engine::Ref<engine::Text>> leaderboardNames;
    std::vector<engine::Ref<engine::Text>> leaderboardRank;
    std::vector<engine::Ref<engine::Image>> leaderboardFrame;
    engine::OptRef<engine::GameObject> bossIcon;
    engine::OptRef<engine::GameObject> bossIconNext;

    /// The next advert offered is x5; lives for the arena scene.
    bool isTripleCoinAds = false;
    /// An advert's reward was granted on this result.
    bool isAdsClicked = false;
    /// The screen is closing: a second close, advert or play-again does nothing.
    bool isClosing = false;
    /// How the screen was last shown: the match had ended, and the player had won.
    bool shownAsEndGame = false;
    bool shownAsWin = false;

    // What the match pushed last.
    int killCount = 0;
    std::string killedBy;
    Leaderboard leaderboard;

    void Awake() override;

    /// Starts the show sequence (on the controller), active or not.
    void Show(bool isEndGame, bool isWin);
    /// Starts the hide sequence once; nothing while hidden or already closing.
    void Hide(bool isPlayAgain);
    void Retry();
    void NoThanks();
    void SkipBattle();
    /// Either advert button: a rewarded video whose reward multiplies the bits.
    void Ads();
    /// The video was watched: the bits are multiplied and the screen closes.
    void Reward();
    void SetCurrentPlayerLevel(int level);
    void SetNextPlayerLevel(int level);
    void SetBit(int bit);
    void SetCrystal(int crystal);
    void SetXpGained();
    void SetKillCount(int kill);
    /// An empty name clears the line; a name shows as typed.
    void SetKillBy(std::string name);
    void SetLeaderboardName(int rank, std::string name, bool isPlayer, engine::Color color);
    void PlayCoinSound();
    /// Shows the one advert button on offer when a rewarded video is ready and the match has
    /// ended; hides both otherwise.
    void checkAdActive();

private:
    engine::Routine ShowSteps(bool isEndGame, bool isWin);
    engine::Routine HideSteps(bool isPlayAgain);
    void WriteClaimLabels(int bitEarned);
    /// Bits of this match the match had paid when the result showed.
    int bitCredited = 0;
    engine::RoutineHandle showing;
};
ENGINE_FIELDS(UIResult, labelKillCount, labelKilledBy, labelRank, labelCurrentLevel, labelNextLevel, labelBit, labelCrystal,
              labelBitEarned, labelXpGained, labelXpProgess, labelNoAds, labelAds3x, labelAds5x, adsButton3x, adsButton5x,
              noThanksButton, skipButton, fillPlayerLevel, animator, endGameUI, leaderboardNames, leaderboardRank,
              leaderboardFrame, bossIcon, bossIconNext)
ENGINE_METHODS(UIResult, Retry, NoThanks, SkipBattle, Ads, PlayCoinSound)

} // namespace arena
