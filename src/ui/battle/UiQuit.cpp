#include "ui/battle/UiQuit.h"

#include "control/GameManager.h"
#include "ui/framework/UIManager.h"

void UiQuit::Yes() {
    Hide();
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->SyncEnergy();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::Home, true);
}
