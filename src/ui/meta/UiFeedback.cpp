#include "ui/meta/UiFeedback.h"

#include "control/ControlMessages.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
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
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->anchoredPosition = {0, 0};
        rect->sizeDelta = size;
    }
}

void KillTweens(const engine::RectTransform& frame) {
    engine::Tweens::Kill(frame);
    if (const engine::Ref<engine::CanvasGroup> group = frame.GetGameObject().GetComponent<engine::CanvasGroup>())
        engine::Tweens::Kill(*group);
}

/// The pop-in of a panel: up to 1.1 and back to 1 while it fades in.
void PopIn(const engine::OptRef<engine::RectTransform>& frame) {
    if (!frame) return;
    KillTweens(*frame);
    engine::Tweens::Scale(frame, {1.1f, 1.1f, 1.1f}, 0.2f).From(glm::vec3(0.0f)).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(frame, {1, 1, 1}, 0.2f).From(glm::vec3(1.1f)).SetDelay(0.2f).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Alpha(frame->GameObjectRef(), 1.0f, 0.3f).From(0.0f).SetEase(engine::Ease::IN_QUAD);
}

/// The pop-out: all three tweens at once, the fade from full.
void PopOut(const engine::OptRef<engine::RectTransform>& frame) {
    if (!frame) return;
    KillTweens(*frame);
    engine::Tweens::Scale(frame, {1.1f, 1.1f, 1}, 0.4f).From(glm::vec3(1.0f)).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(frame, {0.3f, 0.3f, 0.3f}, 0.4f).From(glm::vec3(1.1f)).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Alpha(frame->GameObjectRef(), 0.0f, 0.3f).From(1.0f).SetEase(engine::Ease::IN_QUAD);
}

void SetHeaderBack() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->SetBackButtonDevice(ui->GetHeaderBackButtonAction());
}

} // namespace

void UiFeedback::OnEnable() {
    if (setUp) return;
    setUp = true;
    if (btnVovozuv) btnVovozuv->onClick.Add(*this, &UiFeedback::ClickBtnVovozuv);
    if (btnSubmit) btnSubmit->onClick.Add(*this, &UiFeedback::ClickBtnSubmit);
    if (btnOK) btnOK->onClick.Add(*this, &UiFeedback::ClickBtnOK);
    if (btnClose) btnClose->onClick.Add(*this, &UiFeedback::ClickBtnClose);
    if (contentFeedback) {
        contentFeedback->onValueChanged.Add(*this, &UiFeedback::SetBtnSubmit);
        SetBtnSubmit(contentFeedback->text);
    }
    MoveUnderCanvas(menuFeedback, {677, 476});
    MoveUnderCanvas(popupFeedback, {484, 375});
}

void UiFeedback::SetBtnSubmit(std::string text) {
    if (btnSubmit) btnSubmit->interactable = !text.empty();
}

void UiFeedback::ClickBtnVovozuv() {
    if (menuFeedback) menuFeedback->SetActive(true);
    PopIn(frameMenuFeedBack);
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
    if (text.empty()) return;
    const engine::Ref<X_Client> client = X_Client::Instance();
    const engine::Ref<X_CommandManager> commands = X_Client::CommandManager();
    // A request made while not connected would be dropped: nothing is thanked for then.
    if (!client || !client->IsConnected() || !commands) {
        if (const engine::Ref<UIManager> ui = UIManager::Instance())
            ui->ShowMessagePopUp("", ControlLabel("lbl_check_connection"), ControlLabel("lbl_okay"), "", {}, false, true, 1,
                                 false, "", true, false);
        return;
    }
    commands->SendFeedback(text);
    contentFeedback->SetText("");
    if (menuFeedback) menuFeedback->SetActive(false);
    if (popupFeedback) popupFeedback->SetActive(true);
    PopIn(framePopUpFeedBack);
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
    PopOut(frameMenuFeedBack);
    PopOut(framePopUpFeedBack);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->RemoveDimmerForPopup();
    if (btnVovozuv) btnVovozuv->GetGameObject().SetActive(true);
    if (balloonFeedback) balloonFeedback->SetActive(true);
    if (GetGameObject().ActiveInHierarchy()) {
        StopRoutines("hide");
        StartRoutine(HideLater(), "hide");
    }
    SetHeaderBack();
}

engine::Routine UiFeedback::HideLater() {
    const engine::Ref<UiFeedback> self(this);
    co_await engine::WaitForSeconds(0.3);
    if (!self) co_return;
    if (self->menuFeedback) self->menuFeedback->SetActive(false);
    if (self->popupFeedback) self->popupFeedback->SetActive(false);
}
