#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "data/N_Item.h"

/// The result popup of a battle. This part holds what the battle hands it (the five result
/// figures and the rewards) and which result it shows; the counting labels, the reward rows and
/// the buttons come with the battle screens.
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
    void SetRewards(std::vector<N_Item> items) { rewards = std::move(items); }
    /// Opens the popup on its win frame.
    void Win();
    /// Opens the popup on its lose frame.
    void Lose();
    void Hide();
};
ENGINE_METHODS(UiWinLosePopUp, Hide)
