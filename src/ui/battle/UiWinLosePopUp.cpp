#include "ui/battle/UiWinLosePopUp.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void UiWinLosePopUp::SetFinalData(int time, float highest, float damageOut, float damageTakenValue,
                                  float healthLeftValue) {
    battleTime = time;
    highestDamage = highest;
    damageDealt = damageOut;
    damageTaken = damageTakenValue;
    healthLeft = std::max(0.0f, healthLeftValue);
}

void UiWinLosePopUp::Win() {
    state = State::Win;
    GetGameObject().SetActive(true);
}

void UiWinLosePopUp::Lose() {
    state = State::Lose;
    GetGameObject().SetActive(true);
}

void UiWinLosePopUp::Hide() {
    state = State::None;
    GetGameObject().SetActive(false);
}
