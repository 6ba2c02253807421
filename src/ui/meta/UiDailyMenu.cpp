/*
 * Returns to the home view and switches to the news tab; pressing the tab already open only plays
 * the button sound.
 */
#include "ui/meta/UiDailyMenu.h"

#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"

void UiDailyMenu::BackToHome() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::Home, true);
}

void UiDailyMenu::ShowTabNews() {
    PlayScreenSound(SFX::button);
    if (menuState != Menu::News) OpenTabNews();
}

void UiDailyMenu::OpenTabNews() { menuState = Menu::News; }
