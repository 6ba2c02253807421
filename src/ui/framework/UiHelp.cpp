/*
 * Shows one help page by using `helpState` as an index into `menu`, and closes it again. Show and
 * Hide both switch off the whole list first, so pages never overlap. Each also hands on the
 * device's back button: to Hide while the popup is open, then to the view beneath.
 */
#include "ui/framework/UiHelp.h"

#include "control/GameManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/AnalyticTypes.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/UIManager.h"

void UiHelp::Show() {
    SetScreenShown(*this, true);
    DeactivateAll();
    // A state past the end of the list, or one with an empty slot, opens the popup without a page:
    // `pveStageSelection` (12) needs at least 13 entries.
    const auto page = static_cast<size_t>(helpState);
    if (page < menu.size() && menu[page]) menu[page]->SetActive(true);
    GameManager::SendAnalyticEvent(AnalyticName(AnalyticType::help_tapped), "HelpMenu", HelpStateName(helpState));
    GetTransform().SetAsLastSibling();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice(engine::Action<>(*this, &UiHelp::Hide));
}

void UiHelp::Hide() {
    PlayScreenSound(SFX::back_button);
    DeactivateAll();
    SetScreenShown(*this, false);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->RemoveDimmerForPopup();
    if (!ui) return;
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (game && game->isTutorial && game->tutorialManager) game->tutorialManager->OnCloseHelp();
    // The next back action depends on the view beneath: a shown home screen has its own check,
    // otherwise the header's action applies.
    const engine::Ref<UiHome> home = ui->GetHomeUI();
    if (home && home->IsShown()) ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
    else ui->SetBackButtonDevice(ui->GetHeaderBackButtonAction());
}

bool UiHelp::IsShown() const { return IsScreenShown(*this); }

void UiHelp::DeactivateAll() {
    for (const engine::Ref<engine::GameObject>& page : menu) {
        if (page) page->SetActive(false);
    }
}

std::string UiHelp::HelpStateName(HelpState state) {
    for (const engine::EnumName& entry : EngineEnumNamesOf(static_cast<const HelpState*>(nullptr))) {
        if (entry.value == static_cast<std::int64_t>(state)) return entry.name;
    }
    return {};
}
