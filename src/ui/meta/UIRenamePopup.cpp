/*
 * Runs the rename dialog: it filters what is typed, shows the submit button by name length and
 * passes the name to game control. Show resets the field, the error and the button before the
 * opening animation. While the player types, the change handler strips blanks and repeats the
 * length check. A refusal comes back through SetErrorMessage. The delayed steps run on the screen
 * manager and test the popup again after their waits.
 */
#include "ui/meta/UIRenamePopup.h"

#include <algorithm>

#include "control/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/ScreenWaits.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"

void UIRenamePopup::OnEnable() {
    // OnEnable can run at each activation, and the flag keeps the handler from being added twice.
    // Without a field the flag stays false, so a later activation tries again.
    if (subscribed || !nameInputField) return;
    subscribed = true;
    nameInputField->onValueChanged.Add(*this, &UIRenamePopup::ManageInputFIeld);
}

void UIRenamePopup::Show() {
    SetScreenShown(*this, true);
    if (submitNameButton) submitNameButton->SetActive(false);
    ClearErrorMessage();
    if (animator) animator->Play("OpenRenamePopUp");
}

bool UIRenamePopup::IsShown() const { return IsScreenShown(*this); }

void UIRenamePopup::Hide() {
    if (animator) animator->Play("CloseRenamePopUp");
    // The closing steps run on the screen manager: they outlive the popup's own deactivation.
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartRoutine(HideSteps(), "renameHide");
}

engine::Routine UIRenamePopup::HideSteps() {
    // Taken before the first wait, because the popup can be destroyed while the routine sleeps;
    // afterwards this reference is tested instead of trusting the object.
    const engine::Ref<UIRenamePopup> self(this);
    co_await engine::WaitForSeconds(0.2);
    co_await ScreenStep();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!self || !ui) co_return;
    self->GetGameObject().SetActive(false);
    ui->RemoveDimmerForPopup();
    const engine::Ref<UiHome> home = ui->GetHomeUI();
    // The back button returns to whatever lies beneath: the home check while home is active,
    // otherwise the header's current back action.
    if (home && home->GetGameObject().ActiveInHierarchy()) ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
    else ui->SetBackButtonDevice(ui->GetHeaderBackButtonAction());
}

void UIRenamePopup::SubmitName() {
    // The last refusal goes away before the new request, so it cannot be taken for the answer to
    // it.
    if (errorMessage) errorMessage->SetText("");
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (game && nameInputField) game->RenameUserName(nameInputField->text);
}

void UIRenamePopup::SetErrorMessage(std::string message) {
    if (errorMessage) errorMessage->SetText(std::move(message));
    CheckNameLength();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartRoutine(ShowSubmitLater(), "renameSubmit");
}

engine::Routine UIRenamePopup::ShowSubmitLater() {
    const engine::Ref<UIRenamePopup> self(this);
    co_await engine::WaitForSeconds(1.0);
    co_await ScreenStep();
    if (self && self->submitNameButton) self->submitNameButton->SetActive(true);
}

void UIRenamePopup::CheckNameLength() {
    // Counts code points, not bytes: four letters of two UTF-8 bytes each are 8 bytes but count as
    // 4 and pass. A missing field counts as 0.
    const std::size_t characters = nameInputField ? engine::text::CountCodePoints(nameInputField->text) : 0;
    if (submitNameButton) submitNameButton->SetActive(characters >= static_cast<std::size_t>(MIN_NAME_CHARACTERS));
}

void UIRenamePopup::ClearErrorMessage() {
    if (nameInputField) nameInputField->SetText("");
    if (errorMessage) errorMessage->SetText("");
}

void UIRenamePopup::ManageInputFIeld(std::string text) {
    if (!nameInputField || text.find(' ') == std::string::npos) return;
    // Typing "ab c" reaches four characters, but "abc" is left with three, so the button has to go
    // again.
    std::erase(text, ' ');
    // Written back without a second change event; the length check that the change ran saw the
    // blanks, so it runs again.
    nameInputField->SetTextWithoutNotify(std::move(text));
    CheckNameLength();
}
