#include "ui/battle/UiWinLosePopUp.h"

#include <algorithm>

#include "ui/framework/UIManager.h"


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
    SetScreenShown(*this, true);
}

void UiWinLosePopUp::Lose() {
    state = State::Lose;
    SetScreenShown(*this, true);
}

void UiWinLosePopUp::Hide() {
    state = State::None;
    SetScreenShown(*this, false);
}

void UiWinLosePopUp::QuitGame() {
    Hide();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::Home, true);
}
