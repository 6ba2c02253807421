/*
 * Runs a reusable message box with up to three buttons and an optional spinner phase. SetData
 * fills the labels and calls Show, which animates the frame in and takes the dimmer; the buttons
 * call Hide, which animates it out and leaves the rest to the Closing routine. The back-key action
 * lives on the screen manager and is rewritten at several of these stages, so their order decides
 * what the key does. Because the same popup is opened again for the next message, each opening
 * must undo what the last one left running.
 */
#include "ui/framework/UiMessagePopup.h"

#include "engine/anim/Tween.h"
#include "engine/core/Application.h"
#include "engine/core/TextHelper.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AudioManager.h"
#include "services/ResourceManager.h"
#include "ui/framework/ScreenWaits.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"

namespace {

void PlaySound(SFX sfx) {
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlaySFX(sfx);
}

std::string Upper(const std::string& text) { return engine::text::ToUpper(text); }

// The frame's scale tweens and the fade of its group.
void KillFrameTweens(const engine::RectTransform& frame) {
    engine::Tweens::Kill(frame);
    // A fade left over from a closing would otherwise go on working against the fade-in of a popup
    // opened again.
    if (const engine::Ref<engine::CanvasGroup> group = frame.GetGameObject().GetComponent<engine::CanvasGroup>())
        engine::Tweens::Kill(*group);
}

// Home comes back when it is the active menu but was hidden behind the popup.
void ShowHomeIfActive(UIManager& ui) {
    const engine::Ref<UiHome> home = ui.GetHomeUI();
    if (home && ui.GetMenuActive() == home->GameObjectRef() && !home->IsShown()) home->Show();
}

} // namespace

void UiMessagePopup::Awake() {
    if (loadingIconSprite.empty()) {
        const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
        for (int i = 1; i <= SPINNER_FRAMES; ++i) {
            const std::string name = SPINNER_SPRITE + std::to_string(i);
            const std::optional<std::string> sprite = resources ? resources->GetSprite(name) : std::nullopt;
            // A missing sprite still adds an empty entry, so the list keeps its length and the
            // later frames keep their places.
            loadingIconSprite.emplace_back(sprite ? *sprite : std::string());
        }
    }
    if (loadingIcon) {
        engine::Tweens::SpriteFrames(loadingIcon, loadingIconSprite, SPINNER_FPS).SetEase(engine::Ease::IN_QUAD).SetLoops(-1);
    }
}

void UiMessagePopup::SetData(std::string messageTitle, std::string message, std::string textYes, std::string textNo,
                             engine::Action<> callback, bool hasBtnClose, bool useLoading, float timerLoading,
                             std::string textLoading, bool showMessageAfterLoading, bool isCantBackByDevice,
                             bool plainText) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const bool hasTitle = !messageTitle.empty();
    frameHaveTitle->SetActive(hasTitle);
    frameDontHaveTitle->SetActive(!hasTitle);
    if (ui) ui->SetBackButtonDevice({});
    // Show comes before the routines below are started, because it activates the object they run
    // on.
    Show(isCantBackByDevice);
    if (useLoading) {
        ShowMessagePart(false);
        if (!textLoading.empty()) lblLoading->SetText(textLoading);
    } else {
        ShowMessagePart(true);
    }
    // The message goes to the label of the frame switched on above; the other label keeps its old
    // text inside a hidden frame.
    const engine::Ref<engine::Text> messageLabel = hasTitle ? lblMessageHaveTitle : lblMessageDontHaveTitle;
    // Set on all three labels at each call, since the previous message may have used the other
    // setting.
    for (const engine::Ref<engine::Text>& label : {lblMessageTitle, lblMessageHaveTitle, lblMessageDontHaveTitle})
        label->supportRichText = !plainText;
    const std::string yes = Upper(textYes);
    const std::string title = hasTitle ? Upper(messageTitle) : std::string();
    lblYes->SetText(yes);
    lblMessageTitle->SetText(title);
    messageLabel->SetText(message);
    // Written again a physics step later, on the screen manager so that it lands even when the
    // popup was closed meanwhile.
    if (ui) ui->StartRoutine(ui->WriteMessageAgain(engine::Ref<UiMessagePopup>(*this), yes, title, message), "message");
    buttonClose->GetGameObject().SetActive(hasBtnClose);
    if (!textNo.empty()) {
        buttonNo->GetGameObject().SetActive(true);
        const std::string no = Upper(textNo);
        lblNo->SetText(no);
        StartRoutine(WriteNoAgain(no), "write");
    } else {
        buttonNo->GetGameObject().SetActive(false);
    }
    buttonYes->GetGameObject().SetActive(!textYes.empty());
    // Despite its name this action belongs to the yes button; NoButton and BackButton do not run
    // it.
    OnBtnBackClicked = callback;
    // In loading mode the back key stays without an action for now; the countdown assigns one when
    // it ends.
    if (useLoading) {
        StartRoutine(LoadingCountdown(timerLoading, showMessageAfterLoading), "countdown");
        return;
    }
    // If Show started ClickDelay, that routine later replaces this action with Hide.
    if (!isCantBackByDevice && ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UiMessagePopup::NoButton));
}

// The buttons follow the message frame, so nothing can be pressed while the spinner is up.
void UiMessagePopup::ShowMessagePart(bool message) {
    messageFrame->SetActive(message);
    loading->SetActive(!message);
    buttons->SetActive(message);
}

void UiMessagePopup::Show(bool isCantBackDevices) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) {
        ui->ShowPopup(UIManager::Popup::ClosePopUp);
        ui->SetBackButtonDevice({});
    }
    GetGameObject().SetActive(true);
    GetTransform().SetAsLastSibling();
    // A popup being closed is opened again: its closing steps and tweens give way.
    StopRoutines("close");
    KillFrameTweens(*frame);
    // The frame grows from 0 to 1.1 in 0.2 seconds, then settles to 1.0 in another 0.2. The second
    // tween's delay equals the first one's duration, so change both together.
    engine::Tweens::Scale(frame, {1.1f, 1.1f, 1.0f}, 0.2f).From(glm::vec3(0.0f)).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(frame, {1.0f, 1.0f, 1.0f}, 0.2f)
        .From(glm::vec3(1.1f, 1.1f, 1.0f))
        .SetDelay(0.2f)
        .SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Alpha(frame->GameObjectRef(), 1.0f, 0.3f).From(0.0f).SetEase(engine::Ease::IN_QUAD);
    if (!ui) return;
    if (ui->GetMenuActive() && ui->GetHomeUI()) {
        ShowHomeIfActive(*ui);
        // A delay left from an earlier opening would apply that opening's isCantBackDevices to
        // this one.
        StopRoutines("click");
        StartRoutine(ClickDelay(isCantBackDevices), "click");
    }
    ui->makeDimmerForPopup();
    ui->SetParentDimmer(GameObjectRef(), true);
}

// Holds the back key without an action for CLICK_DELAY real seconds after opening, then lets it
// close the popup unless the caller forbade that.
engine::Routine UiMessagePopup::ClickDelay(bool isCantBackDevices) {
    const engine::Ref<UiMessagePopup> self(this);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice({});
    co_await engine::WaitForSecondsRealtime(CLICK_DELAY);
    // Fetched anew, as the manager may have gone during the wait.
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!self || !ui) co_return;
    ShowHomeIfActive(*ui);
    if (!isCantBackDevices) ui->SetBackButtonDevice(engine::Action<>(*self, &UiMessagePopup::Hide));
    ui->isAbleToBack = true;
    // The dimmer may have been switched off since the popup opened, so it is lit again.
    if (ui->dimmer && !ui->dimmer->GetGameObject().ActiveSelf()) ui->dimmer->GetGameObject().SetActive(true);
}

engine::Routine UiMessagePopup::LoadingCountdown(float timerLoading, bool showMessageAfterLoading) {
    const engine::Ref<UiMessagePopup> self(this);
    if (!IsShown()) co_return;
    co_await engine::WaitForSecondsRealtime(timerLoading);
    if (!self) co_return;
    // A popup closed during the wait keeps its parts as they are. With a timer of 1 and
    // showMessageAfterLoading set, the spinner runs for one second and then gives way to message
    // and buttons.
    if (self->IsShown()) {
        if (showMessageAfterLoading) self->ShowMessagePart(true);
        else self->Hide();
    }
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*self, &UiMessagePopup::NoButton));
}

// The caption is taken by value so that it outlives the caller's string across the wait. Unlike
// the message, it is rewritten by the popup's own routine and so is dropped if the popup closes
// first.
engine::Routine UiMessagePopup::WriteNoAgain(std::string caption) {
    const engine::Ref<UiMessagePopup> self(this);
    co_await ScreenStep();
    if (self) self->lblNo->SetText(caption);
}

void UiMessagePopup::Hide() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice({});
    KillFrameTweens(*frame);
    // The shrink takes 0.05 + 0.05 = 0.10 seconds, just under the 0.11 that Closing waits, so it
    // ends before the popup goes; the 0.2-second fade is cut short. Lengthening the shrink means
    // lengthening that wait.
    engine::Tweens::Scale(frame, {1.1f, 1.1f, 1.0f}, 0.05f).From(glm::vec3(1.0f)).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(frame, {0.3f, 0.3f, 1.0f}, 0.05f)
        .From(glm::vec3(1.1f, 1.1f, 1.0f))
        .SetDelay(0.05f)
        .SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Alpha(frame->GameObjectRef(), 0.0f, 0.2f).From(1.0f).SetEase(engine::Ease::IN_QUAD);
    // A second Hide during the closing replays the tweens but does not start the closing steps
    // twice.
    if (IsShown() && !engine::IsRoutineRunning(closing)) closing = StartRoutine(Closing(), "close");
}

engine::Routine UiMessagePopup::Closing() {
    const engine::Ref<UiMessagePopup> self(this);
    co_await engine::WaitForSecondsRealtime(0.11);
    co_await ScreenStep();
    if (!self) co_return;
    // The last act of the popup's own steps: everything it runs stops with it.
    self->GetGameObject().SetActive(false);
    // No wait may be added from here on: the popup is inactive, so its routine would not resume
    // and the back key and dimmer would stay unsettled.
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) co_return;
    if (ui->GetMenuActive()) {
        const engine::Ref<UiHome> home = ui->GetHomeUI();
        // The back key returns to the menu beneath: home gets its own check, another menu gets the
        // header's action.
        if (home && ui->GetMenuActive() == home->GameObjectRef()) {
            if (!home->IsShown()) home->Show();
            ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
        } else if (ui->GetHeaderUI()) {
            ui->SetBackButtonDevice(ui->GetHeaderBackButtonAction());
        }
    }
    ui->RemoveDimmerForPopup();
}

// Skips the tweens and the closing steps, and leaves the back-key action as it is.
void UiMessagePopup::ForceHide() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->RemoveDimmerForPopup();
    GetGameObject().SetActive(false);
}

void UiMessagePopup::YesButton() {
    PlaySound(SFX::button);
    // Hide runs before the action on purpose: if the action opens this popup again, Show cancels
    // the pending close. In the opposite order Hide would close the new message.
    Hide();
    if (OnBtnBackClicked) OnBtnBackClicked();
}

void UiMessagePopup::NoButton() {
    PlaySound(SFX::back_button);
    Hide();
    // Takes the dimmer away at once, where BackButton leaves that to the end of Closing.
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->RemoveDimmerForPopup();
}

void UiMessagePopup::BackButton() {
    PlaySound(SFX::back_button);
    Hide();
}

// Quits the application; starting it again is left to the player.
void UiMessagePopup::RestartGame() { engine::Application::Quit(); }

bool UiMessagePopup::IsShown() const { return GetGameObject().ActiveInHierarchy(); }
