#include "ui/battle/UiSelectPvpMode.h"

#include "ui/framework/UIManager.h"

void UiSelectPvpMode::GoToShadowBattleMode() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::ShadowBattleMode, true);
}
