/*
 * Runs the feedback form: a button opens it, submitting sends the text and swaps the form for a
 * confirmation panel, and either panel closes through Close. Both panels are moved under the main
 * canvas on first enabling, so they no longer follow this object's own place in the hierarchy. The
 * dimmer goes up with the form, stays through the swap and comes down in Close. The device's back
 * button closes the form while it is open and otherwise gets the header's action back.
 */
#include "ui/meta/UiFeedback.h"

#include "control/ControlMessages.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "ui/framework/PopTween.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"

namespace {

/// Moves `panel` in front of everything under the canvas, centred at `size`.
void MoveUnderCanvas(const engine::OptRef<engine::GameObject>& panel, glm::vec2 size) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!panel || !ui || !ui->canvas) return;
    panel->GetTransform().SetParent(engine::Ref<engine::Transform>(ui->canvas->GetTransform()), false);
    panel->GetTransform().SetAsLastSibling();
    if (const engine::Ref<engine::RectTransform> rect = panel->GetComponent<engine::RectTransform>()) {
        // With both anchors on the same point, sizeDelta is the panel's actual size, such as 677
        // by 476 for the form, whatever the canvas measures.
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->anchoredPosition = {0, 0};
        rect->sizeDelta = size;
    }
}

// The feedback panels pop in over 0.4 s and pop out shrinking at once.
constexpr poptween::PopTiming POP_IN{.grow = 0.2f, .settle = 0.2f, .fade = 0.3f};
// The end of 0.3 s matches the wait in HideLater, which deactivates the panels; change the two
// together.
constexpr poptween::PopTiming POP_OUT{.grow = 0.4f, .settle = 0.4f, .fade = 0.3f, .end = 0.3f, .settleDelay = 0.0f};

void SetHeaderBack() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->SetBackButtonDevice(ui->GetHeaderBackButtonAction());
}

} // namespace

void UiFeedback::OnEnable() {
    // OnEnable runs at every enabling. Adding the listeners again would make one click act twice,
    // for example sending the same feedback two times.
    if (setUp) return;
    setUp = true;
    if (btnVovozuv) btnVovozuv->onClick.Add(*this, &UiFeedback::ClickBtnVovozuv);
    if (btnSubmit) btnSubmit->onClick.Add(*this, &UiFeedback::ClickBtnSubmit);
    if (btnOK) btnOK->onClick.Add(*this, &UiFeedback::ClickBtnOK);
    if (btnClose) btnClose->onClick.Add(*this, &UiFeedback::ClickBtnClose);
    if (contentFeedback) {
        contentFeedback->onValueChanged.Add(*this, &UiFeedback::SetBtnSubmit);
        // The listener hears only later changes, so the button's first state is set from the text
        // already there.
        SetBtnSubmit(contentFeedback->text);
    }
    MoveUnderCanvas(menuFeedback, {677, 476});
    MoveUnderCanvas(popupFeedback, {484, 375});
}

void UiFeedback::SetBtnSubmit(std::string text) {
    // Only an empty text disables the button; a single space counts as text.
    if (btnSubmit) btnSubmit->interactable = !text.empty();
}

void UiFeedback::ClickBtnVovozuv() {
    if (menuFeedback) menuFeedback->SetActive(true);
    poptween::PopIn(frameMenuFeedBack, POP_IN);
    PlayScreenSound(SFX::button);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->makeDimmerForPopup();
    if (btnVovozuv) btnVovozuv->GetGameObject().SetActive(false);
    if (balloonFeedback) balloonFeedback->SetActive(false);
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UiFeedback::ClickBtnClose));
}

void UiFeedback::ClickBtnSubmit() {
    PlayScreenSound(SFX::button);
    const std::string text = contentFeedback ? contentFeedback->text : std::string();
    // A missing input field also reads as empty, so past this point contentFeedback exists and can
    // be cleared below.
    if (text.empty()) return;
    const engine::Ref<X_Client> client = X_Client::Instance();
    const engine::Ref<X_CommandManager> commands = X_Client::CommandManager();
    // A request made while not connected would be dropped: nothing is thanked for then.
    if (!client || !client->IsConnected() || !commands) {
        if (const engine::Ref<UIManager> ui = UIManager::Instance())
            ui->ShowMessagePopUp("", ControlLabel("lbl_check_connection"), ControlLabel("lbl_okay"), "", {}, false, true, 1,
                                 false, "", true, false);
        // The form stays open with its text, so the player can submit again once connected.
        return;
    }
    commands->SendFeedback(text);
    contentFeedback->SetText("");
    if (menuFeedback) menuFeedback->SetActive(false);
    if (popupFeedback) popupFeedback->SetActive(true);
    poptween::PopIn(framePopUpFeedBack, POP_IN);
    // The form's back action ends here; the confirmation panel leaves the header's action on the
    // device button.
    SetHeaderBack();
}

void UiFeedback::ClickBtnOK() {
    PlayScreenSound(SFX::button);
    Close();
}

void UiFeedback::ClickBtnClose() {
    Close();
    PlayScreenSound(SFX::back_button);
}

void UiFeedback::Close() {
    // Both frames are popped out because Close serves the form and the confirmation alike, without
    // tracking which is open.
    poptween::PopOut(frameMenuFeedBack, POP_OUT);
    poptween::PopOut(framePopUpFeedBack, POP_OUT);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->RemoveDimmerForPopup();
    if (btnVovozuv) btnVovozuv->GetGameObject().SetActive(true);
    if (balloonFeedback) balloonFeedback->SetActive(true);
    if (GetGameObject().ActiveInHierarchy()) {
        // Stopping the earlier routine leaves one timer when Close is called twice in quick
        // succession, counted from the last call.
        StopRoutines("hide");
        StartRoutine(HideLater(), "hide");
    }
    SetHeaderBack();
}

engine::Routine UiFeedback::HideLater() {
    // The reference is taken before the wait, so that afterwards it can tell whether this
    // component still exists; members are reached through it from then on.
    const engine::Ref<UiFeedback> self(this);
    co_await engine::WaitForSeconds(0.3);
    if (!self) co_return;
    if (self->menuFeedback) self->menuFeedback->SetActive(false);
    if (self->popupFeedback) self->popupFeedback->SetActive(false);
}
