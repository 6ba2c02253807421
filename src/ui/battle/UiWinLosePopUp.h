#pragma once
#include <vector>

#include "data/N_Item.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/framework/ScreenVisibility.h"

/// The result popup of a battle. This part holds what the battle and the screen manager hand it
/// (the five result figures and the rewards), which result it shows, and its reset when a battle
/// starts; the counting labels, the reward rows, the rating and the buttons join it with the
/// result's own work.
class UiWinLosePopUp : public engine::Component {
public:
    enum class State : int { None = 0, Win = 1, Lose = 2 };

    State state = State::None;
    int battleTime = 0;
    float highestDamage = 0.0f;
    float damageDealt = 0.0f;
    float damageTaken = 0.0f;
    /// Never below 0.
    float healthLeft = 0.0f;
    std::vector<N_Item> rewards;

    void SetFinalData(int time, float highest, float damageOut, float damageTakenValue, float healthLeftValue);
    void setReward(std::vector<N_Item> items) { rewards = std::move(items); }
    /// Opens the popup on its win frame.
    void Win();
    /// Opens the popup on its lose frame.
    void Lose();
    void Hide();
    /// Leaves the result: the popup closes and the view the battle came from returns.
    void QuitGame();
    bool IsShown() const { return IsScreenShown(*this); }
    /// Forgets the last result and its rewards; the screen manager calls it when a battle starts.
    void ResetState() {
        state = State::None;
        rewards.clear();
    }

    // What the rewarded adverts use: the free-Crystal button and the reward box the offer
    // hides, and the multiplier of the double-reward video.
    engine::OptRef<engine::GameObject> freeCrystalButton;
    engine::OptRef<engine::GameObject> rewardBox;
    int multiplierRewards = 1;
    void SetMultiplierRewards(int multiplier) { multiplierRewards = multiplier; }

    // The shadow battle's rating before the fight, from the lobby: the old rating the count-up
    // starts from and the base the change is added to.
    int ratingOld = 0;
    int ratingBase = 0;
    void SetRatingOld(int rating) { ratingOld = rating; }
    void SetRatingBase(int rating) { ratingBase = rating; }
};
ENGINE_FIELDS(UiWinLosePopUp, freeCrystalButton, rewardBox)
ENGINE_METHODS(UiWinLosePopUp, Hide, QuitGame)
