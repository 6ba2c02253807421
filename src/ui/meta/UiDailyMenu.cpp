#include "ui/meta/UiDailyMenu.h"

#include "ui/framework/UIManager.h"

void UiDailyMenu::BackToHome() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::Home, true);
}
