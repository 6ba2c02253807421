/*
 * Both stage buttons end in OpenStageMap and differ only in the stage kind they hand to the screen
 * manager. Show turns the banner on; Hide leaves it alone, so the ways out written here switch it
 * off themselves.
 */
#include "ui/battle/UiSelectPveMode.h"

#include "engine/ui/RectTransform.h"
#include "foundation/GameEnums.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"

namespace {

void OpenStageMap(StageType type) {
    battlescreens::ShowBanner(false);
    PlayScreenSound(SFX::menu_button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowPveStageSelectionMode(static_cast<int>(type), true);
}

} // namespace

void UiSelectPveMode::Show() {
    battlescreens::ShowBanner(true);
    SetScreenShown(*this, true);
    battlescreens::SetBackActions(engine::Action<>(*this, &UiSelectPveMode::BackToSelectMode));
    // The buttons come from opposite sides without crossing: entry 0 from x -700 to -169, entry 1
    // from 700 to 125.
    if (button.size() > 0) battlescreens::SlideIn(button[0], {-700, -42}, {-169, -42});
    if (button.size() > 1) battlescreens::SlideIn(button[1], {700, -42}, {125, -42});
}

void UiSelectPveMode::ShowPveNormalMode() { OpenStageMap(StageType::ArcadeMode); }

void UiSelectPveMode::ShowPveBossMode() { OpenStageMap(StageType::GauntletMode); }

void UiSelectPveMode::BackToSelectMode() {
    battlescreens::ShowBanner(false);
    Hide();
    PlayScreenSound(SFX::back_button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowSelectMode();
}
