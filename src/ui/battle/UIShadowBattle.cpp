#include "ui/battle/UIShadowBattle.h"

#include "ui/framework/UIManager.h"

void UIShadowBattle::BackFromError() {
    Hide();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowSelectMode();
}
