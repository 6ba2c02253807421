#include "ui/meta/UiSocialMenu.h"

#include "ui/framework/UIManager.h"

void UiSocialMenu::BackToHome() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::Home, true);
}
