/*
 * Drives the account form: each button handler passes the typed text to PlatformScript and shows
 * the text that comes back. The Loading text means the request is under way; other text is shown
 * as the result. For a login the final answer arrives later through success or failed, which are
 * subscribed on first activation, and waitingForLogin links the two halves. Timed clean-up runs on
 * UIManager rather than on the form, because success hides the form while timers may still be
 * pending.
 */
#include "platform/UiLogin.h"

#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/GUtil.h"
#include "platform/PlatformScript.h"
#include "ui/framework/UIManager.h"

namespace {

// Deferred steps of the form hosted by the screen manager, so they finish while the form is hidden.
engine::Routine HideLoadingAfter(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (engine::Ref<UIManager> ui = UIManager::Instance()) ui->HideLoading();
}

engine::Routine ClearMessagesAfter(engine::Ref<UiLogin> form, double seconds) {
    co_await engine::WaitForSeconds(seconds);
    co_await engine::WaitForFixedUpdate();
    // The form may have been destroyed during the wait, so the reference is tested before its
    // labels are read.
    if (!form) co_return;
    // All four labels are cleared, since the player may have changed page after the timer started.
    for (engine::Ref<engine::Text> label : {form->errorMessage, form->errorMessageRegister,
                                            form->errorMessageChangePassword, form->errorMessageForgetPassword}) {
        if (label) label->SetText("");
    }
}

void Clear(engine::Ref<engine::InputField> field) {
    if (field) field->SetText("");
}

} // namespace

void UiLogin::Awake() {
    // Typed passwords never show.
    for (engine::Ref<engine::InputField> field : {password, passwordRegister, confirmPasswordRegister,
                                                  oldPasswordChangePassword, newPasswordChangePassword,
                                                  confirmPasswordChangePassword}) {
        if (field) field->contentType = engine::InputField::ContentType::PASSWORD;
    }
}

void UiLogin::OnEnable() {
    // OnEnable runs again whenever the reused form is shown; without this flag each opening would
    // add the handlers once more and one click would act several times.
    if (!activated) FirstActivation();
}

void UiLogin::FirstActivation() {
    activated = true;
    if (guestBtn) guestBtn->onClick.Add(*this, &UiLogin::ClickGuest);
    if (steamLoginButton) steamLoginButton->onClick.Add(*this, &UiLogin::ClickGuest);
    if (steamRegisterButton) steamRegisterButton->onClick.Add(*this, &UiLogin::Register);
    // The form always hears the platform's answers, so its login controls come back after a
    // refusal; the game controller hears the same login through its own subscription.
    if (engine::Ref<PlatformScript> platform = PlatformScript::Instance()) {
        platform->_LoginSuccess.Add(*this, &UiLogin::success);
        platform->_LoginFailed.Add(*this, &UiLogin::failed);
    }
    // The stored email is filled in only here, on first activation; GoToLogin empties the field
    // again.
    if (engine::Ref<UserDataManager> user = UserDataManager::Instance(); user && !user->LastEmail().empty())
        email->SetText(user->LastEmail());
    if (steamLoginButton) steamLoginButton->GetGameObject().SetActive(false);
    if (steamRegisterButton) steamRegisterButton->GetGameObject().SetActive(false);
    if (guestBtn) guestBtn->GetGameObject().SetActive(true);
}

void UiLogin::Show() {
    engine::GameObject& go = GetGameObject();
    // Activation comes first because it can trigger OnEnable, and with it the one-time wiring,
    // before the form is laid out and its labels are reset.
    go.SetActive(true);
    go.GetTransform().SetAsLastSibling();
    errorMessage->SetText("");
    if (engine::Ref<UIManager> ui = UIManager::Instance()) {
        // Hide undoes this dimmer set-up, so a form opened here should be closed through Hide and
        // not by deactivating its object directly.
        ui->makeDimmerForPopup();
        ui->SetParentDimmer(engine::Ref<engine::GameObject>(go), true);
    }
    register_->SetActive(false);
    changePassword->SetActive(false);
    forgetPassword->SetActive(false);
}

void UiLogin::Hide() {
    GetGameObject().SetActive(false);
    if (engine::Ref<UIManager> ui = UIManager::Instance()) {
        ui->RemoveDimmerForPopup();
        ui->ResetDimmerPosition();
    }
}

void UiLogin::ShowPage(engine::Ref<engine::GameObject> page, const char* state) {
    // Comparing each page with the requested one turns on exactly that page and turns off the
    // other three, so pages cannot overlap. The pages must all be assigned, whereas the animator
    // is optional.
    for (engine::Ref<engine::GameObject> p : {login, register_, changePassword, forgetPassword}) p->SetActive(p == page);
    if (anim) anim->Play(state);
}

void UiLogin::GoToLogin() {
    ShowPage(login, STATE_LOGIN);
    errorMessage->SetText("");
    Clear(email);
    Clear(password);
}

void UiLogin::GoToRegister() {
    ShowPage(register_, STATE_REGISTER);
    errorMessageRegister->SetText("");
    for (auto field : {nameRegister, emailRegister, passwordRegister, confirmPasswordRegister, mobilePhoneRegister}) Clear(field);
}

void UiLogin::GoToChangePassword() {
    ShowPage(changePassword, STATE_CHANGE_PASSWORD);
    errorMessageChangePassword->SetText("");
    for (auto field : {emailChangePassword, oldPasswordChangePassword, newPasswordChangePassword,
                       confirmPasswordChangePassword})
        Clear(field);
}

void UiLogin::GoToForgetPassword() {
    ShowPage(forgetPassword, STATE_FORGET);
    errorMessageForgetPassword->SetText("");
    Clear(emailForgetPassword);
}

void UiLogin::SetLoginControls(bool usable) {
    email->interactable = usable;
    password->interactable = usable;
    // The button is hidden rather than greyed out, while the two fields stay visible but cannot be
    // edited.
    loginButton->GetGameObject().SetActive(usable);
}

void UiLogin::StartClearing() {
    // The routine receives a reference to the form and not a bare pointer, which lets it notice
    // that the form has gone.
    if (engine::Ref<UIManager> ui = UIManager::Instance())
        engine::StartRoutine(*ui, ClearMessagesAfter(engine::Ref<UiLogin>(*this), MESSAGE_SECONDS), "UiLogin");
}

void UiLogin::StartLoadingHide() {
    if (engine::Ref<UIManager> ui = UIManager::Instance())
        engine::StartRoutine(*ui, HideLoadingAfter(MESSAGE_SECONDS), "UiLogin");
}

void UiLogin::Login() {
    // A repeated call while an answer is pending is dropped, so it cannot send a second request or
    // disturb the state of the first.
    if (waitingForLogin) return;
    engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    if (!platform) return;
    SetLoginControls(false);
    // Marked before the call: an attempt that fails at once answers through `failed` inside it.
    waitingForLogin = true;
    const std::string text = platform->doLogin(email->text, password->text, PlatformScript::LOGIN_LINK());
    // The returned text chooses the path. With Loading, the controls stay locked until success or
    // failed runs; with any other text no answer is awaited, so the flag is cleared and the
    // controls come back below.
    if (text == PlatformScript::Loading) {
        // The controls stay disabled until the platform answers or the attempt fails, so one tap
        // sends one login.
        if (!waitingForLogin) return;   // already answered: its text is shown
        StartLoadingHide();
        errorMessage->SetText(text);
        StartClearing();
        return;
    }
    waitingForLogin = false;
    ShowLoginMessage(text);
}

void UiLogin::ShowLoginMessage(const std::string& text) {
    // The loading screen is taken down after the same two seconds as the message, not immediately.
    StartLoadingHide();
    errorMessage->SetText(text);
    SetLoginControls(true);
    StartClearing();
}

void UiLogin::Register() {
    engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    if (!platform) return;
    const std::string text =
        platform->doRegister(nameRegister->text, passwordRegister->text, confirmPasswordRegister->text,
                             emailRegister->text, mobilePhoneRegister->text, PlatformScript::REGISTER_LINK());
    errorMessageRegister->SetText(text);
    StartClearing();
    // Only an accepted request leaves the page. With any other text the page stays open and its
    // fields keep what was typed, so the player can correct it; ChangePassword and ForgetPassword
    // follow the same pattern.
    if (text == PlatformScript::Loading) GoToLogin();
}

void UiLogin::ChangePassword() {
    engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    if (!platform) return;
    const std::string text = platform->doChangePassword(emailChangePassword->text, oldPasswordChangePassword->text,
                                                        newPasswordChangePassword->text,
                                                        confirmPasswordChangePassword->text,
                                                        PlatformScript::CHANGE_PASSWORD_LINK());
    errorMessageChangePassword->SetText(text);
    StartClearing();
    if (text == PlatformScript::Loading) GoToLogin();
}

void UiLogin::ForgetPassword() {
    engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    if (!platform) return;
    const std::string text = platform->doForgetPassword(emailForgetPassword->text, PlatformScript::FORGET_PASSWORD_LINK());
    errorMessageForgetPassword->SetText(text);
    StartClearing();
    if (text == PlatformScript::Loading) GoToLogin();
}

// Guest play reuses the success path with an empty list, the one input that passes the check there
// without an id and a token.
void UiLogin::ClickGuest() { success({}); }

void UiLogin::success(std::vector<std::string> data) {
    // A login needs a unique id and a token; anything less is no login.
    if (!data.empty() && (data.size() < 2 || data[0].empty() || data[1].empty())) {
        failed(PlatformScript::UNKNOWN_ERROR);
        return;
    }
    waitingForLogin = false;
    SetLoginControls(true);
    // Hide also removes the popup dimmer, which UIManager owns, so it is skipped when the form is
    // not open and another popup could be using it.
    if (GetGameObject().ActiveSelf()) Hide();
    if (!data.empty()) return;   // the game controller takes the platform's login from its own subscription
    engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    // Guest login sends a generated id with two empty strings, the same call
    // UISelectLoginMode::UseGuest makes.
    if (platform) platform->authenticateUser(GUtil::GenerateGuestUniqueID(), "", "");
}

void UiLogin::failed(std::string msg) {
    // This must be cleared even when failed runs inside doLogin: Login tests it on return and then
    // leaves the message shown here instead of overwriting it with the Loading text.
    waitingForLogin = false;
    StartLoadingHide();
    ShowLoginMessage(msg);
}
