/*
 * Drives a name entry panel: pressing register takes the typed text, hands it to GameManager and
 * raises the loading overlay, while closing also removes the shared dimmer.
 */
#include "ui/framework/UiNickname.h"

#include "control/GameManager.h"
#include "engine/core/TextHelper.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/UIManager.h"

void UiNickname::Show() { SetScreenShown(*this, true); }

void UiNickname::Hide() {
    SetScreenShown(*this, false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->RemoveDimmerForPopup();
}

void UiNickname::EmptyInputField() { nickname->SetText(""); }

void UiNickname::ClickRegister() {
    std::string name = nickname->text;
    // The field cuts what is typed; a text written into it directly is held to the same limit.
    const int limit = nickname->characterLimit;
    // A limit of 0 or less means no cut. With a limit of 12, a 15-unit text keeps its first 12
    // UTF-16 units; an empty name passes through and is sent as it is.
    if (limit > 0 && engine::text::Utf16Length(name) > static_cast<size_t>(limit))
        name = engine::text::Utf16Left(name, static_cast<size_t>(limit));
    GetTransform().SetAsLastSibling();
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->RegisterNickname(name);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    ui->ActivateLoadingProcess(true, true);
    if (ui->tutorial) ui->tutorial->SetBtnSubmitPressed(true);
}
