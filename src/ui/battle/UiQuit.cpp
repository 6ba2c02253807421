#include "ui/battle/UiQuit.h"

#include "control/GameManager.h"
#include "ui/framework/UIManager.h"

void UiQuit::Yes() {
    if (const engine::Ref<GameManager> game = GameManager::Instance()) {
        game->EndBattle();
        game->SyncEnergy();
    }
    Hide();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::Home, true);
}
