/*
 * Takes a voucher code from an input field, posts it to the voucher service and shows the answer.
 * Each edit passes through ManageInputFIeld, which upper-cases the text and lets CheckLength
 * decide whether the redeem button is on. RedeemVoucher starts a routine that builds the form,
 * waits for the transfer and then either writes the answer into the error label or closes the
 * popup and opens the mailbox. Sending and closing run on the UIManager, so without one neither
 * routine starts. Awake must have built URL_REDEEM before a code is sent.
 */
#include "ui/meta/UiRedeemPopup.h"

#include "data/UserDataManager.h"
#include "engine/core/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextHelper.h"
#include "engine/core/Ticks.h"
#include "engine/device/DeviceInfo.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "net/X_Client.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/ScreenWaits.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiHome.h"
#include "ui/meta/UiMailbox.h"

namespace {

std::string WithoutDashes(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != '-') out += c;
    }
    return out;
}

} // namespace

// Works on decoded characters, so a multi-byte one is not split. The dash goes in before the
// characters at index 4, 8 and so on, so none trails: "ABCDEFGH" gives "ABCD-EFGH". Formatting a
// formatted code again changes nothing.
std::string UiRedeemPopup::FormatCode(std::string_view text) {
    const std::u32string letters = engine::text::DecodeUtf8(WithoutDashes(text));
    std::u32string out;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i > 0 && i % 4 == 0) out += U'-';
        out += letters[i];
    }
    return engine::text::EncodeUtf8(out);
}

std::size_t UiRedeemPopup::CodeLength(std::string_view text) { return engine::text::Utf16Length(WithoutDashes(text)); }

engine::HttpFields UiRedeemPopup::RedeemForm(std::string uniqueId, std::string deviceId, std::string nickname,
                                             std::string zone, std::string code, std::string accountToken) {
    engine::HttpFields form = {{"uid", std::move(uniqueId)}, {"did", std::move(deviceId)}, {"nn", std::move(nickname)},
                               {"z", std::move(zone)},       {"v", std::to_string(X_Client::VERSION)},
                               {"vc", std::move(code)}};
    if (!accountToken.empty()) form.emplace_back("tk", std::move(accountToken));
    return form;
}

void UiRedeemPopup::Awake() {
    engine::Engine* engine = engine::Engine::Current();
    // Without an engine the base is empty and URL_REDEEM holds the path alone. The setting is read
    // here once, so a later change to it does not reach this popup.
    const std::string base = engine ? engine->GetConfiguration().GetString(VOUCHER_BASE_SETTING) : std::string();
    URL_REDEEM = base + REDEEM_PATH;
}

void UiRedeemPopup::Start() {
    // Hide has two overloads; the cast picks the one without arguments, which closes without
    // opening the mailbox.
    if (btnClose) btnClose->onClick.Add(*this, static_cast<void (UiRedeemPopup::*)()>(&UiRedeemPopup::Hide));
    if (!voucherInputField) return;
    voucherInputField->onValueChanged.Add(*this, &UiRedeemPopup::ManageInputFIeld);
    voucherInputField->characterLimit = CODE_LIMIT;
}

void UiRedeemPopup::Show() {
    PlayScreenSound(SFX::button);
    SetScreenShown(*this, true);
    if (redeemButtonOn) redeemButtonOn->SetActive(false);
    if (voucherInputField) voucherInputField->SetText("");
    if (errorMessage) errorMessage->SetText("");
    if (animator) animator->Play("OpenRedeemPopUp");
    if (voucherInputField) voucherInputField->ActivateInputField();
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*this, static_cast<void (UiRedeemPopup::*)()>(&UiRedeemPopup::Hide)));
}

void UiRedeemPopup::ManageInputFIeld(std::string text) {
    const std::string upper = engine::text::ToUpper(text);
    // The upper-cased text is written back without notifying, as a notifying write would call this
    // handler again from inside itself.
    if (voucherInputField && upper != text) voucherInputField->SetTextWithoutNotify(upper);
    // Kept for CheckLength and RedeemSteps, which fall back on it when there is no input field.
    voucherCode = upper;
    CheckLength();
}

void UiRedeemPopup::CheckLength() {
    const std::string text = voucherInputField ? voucherInputField->text : voucherCode;
    // "ABCD-E" counts 5 and leaves the button off; "ABCD-EF" counts 6 and turns it on.
    if (redeemButtonOn) redeemButtonOn->SetActive(CodeLength(text) > static_cast<std::size_t>(CODE_MIN_EXCLUSIVE));
}

void UiRedeemPopup::VoucherCodeFormatter() {
    if (!voucherInputField || voucherInputField->text.empty()) return;
    const std::string formatted = FormatCode(voucherInputField->text);
    // Written without the change listener, which is bound again afterwards.
    voucherInputField->onValueChanged.RemoveOwner(*this);
    voucherInputField->SetText(formatted);
    voucherInputField->SetCaretPosition(formatted.size());
    voucherInputField->onValueChanged.Add(*this, &UiRedeemPopup::ManageInputFIeld);
}

void UiRedeemPopup::RedeemVoucher() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartRoutine(RedeemSteps());
}

engine::Routine UiRedeemPopup::RedeemSteps() {
    // The popup can go away during either wait, so it is tested through self after each one before
    // a member is touched.
    const engine::Ref<UiRedeemPopup> self(this);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(true, true);
    if (errorMessage) errorMessage->SetText("");
    co_await engine::WaitForFixedUpdate();
    engine::Engine* engine = engine::Engine::Current();
    if (!self || !engine) co_return;
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    // The code goes out as it stands in the field, with any dashes it has.
    const std::string code = self->voucherInputField ? self->voucherInputField->text : self->voucherCode;
    engine::HttpFields form =
        RedeemForm(users ? users->UniqueId() : std::string(), engine->GetDeviceInfo().DeviceUniqueIdentifier(),
                   users ? users->Nickname() : std::string(), users ? users->Zone() : std::string(), code,
                   users ? users->UserToken() : std::string());
    engine::HttpRequest post = engine->GetSystem<engine::HttpClient>()->PostForm(
        self->URL_REDEEM + std::to_string(engine::Ticks::LocalNow()), std::move(form));
    co_await post.Operation();
    if (self) {
        if (!post.Succeeded()) {
            engine::LogWarning("voucher: " + post.Error());
            if (self->errorMessage) self->errorMessage->SetText(post.Error());
        } else if (post.Text() == SUCCESS) {
            // Reached only by the exact text "1"; an answer with anything added to it is shown as
            // a message instead.
            self->OnSuccess(true);
        } else if (self->errorMessage) {
            self->errorMessage->SetText(post.Text());
        }
    }
    // Outside the test of self, so the loading display ends even when the popup went away during
    // the transfer.
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(false, true);
}

void UiRedeemPopup::OnSuccess(bool isSuccess) {
    if (!isSuccess) return;
    if (errorMessage) errorMessage->SetText("");
    Hide(true);
}

void UiRedeemPopup::Hide(bool showMailbox) {
    PlayScreenSound(SFX::back_button);
    if (animator) animator->Play("CloseRedeemPopUp");
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartRoutine(CloseSteps(showMailbox));
}

engine::Routine UiRedeemPopup::CloseSteps(bool showMailbox) {
    const engine::Ref<UiRedeemPopup> self(this);
    // The screen stays shown for 0.2 s so that the closing animation started in Hide can be seen.
    co_await engine::WaitForSeconds(0.2);
    co_await engine::WaitForFixedUpdate();
    if (self) SetScreenShown(*self, false);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) co_return;
    ui->RemoveDimmerForPopup();
    const engine::Ref<UiHome> home = ui->GetHomeUI();
    if (home && home->IsShown()) ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
    else if (const engine::Ref<UiHeader> header = ui->GetHeaderUI()) ui->SetBackButtonDevice(header->OnBtnBackClicked);
    // Comes last, so a back handler the mailbox may set is not overwritten by the one chosen
    // above.
    if (showMailbox) {
        if (const engine::Ref<UiMailbox> mailbox = ui->GetMailbox()) mailbox->Show();
    }
}

void UiRedeemPopup::SetErrorMessage(std::string message) {
    if (errorMessage) errorMessage->SetText(std::move(message));
    CheckLength();
    // Stopped by tag first, so with several messages in a row the one-second wait counts from the
    // last.
    StopRoutines("redeemLater");
    StartRoutine(ShowRedeemLater(), "redeemLater");
}

engine::Routine UiRedeemPopup::ShowRedeemLater() {
    const engine::Ref<UiRedeemPopup> self(this);
    co_await engine::WaitForSeconds(1.0);
    co_await engine::WaitForFixedUpdate();
    if (self && self->redeemButtonOn) self->redeemButtonOn->SetActive(true);
}

void UiRedeemPopup::ClearErrorMessage() {
    if (voucherInputField) voucherInputField->SetText("");
    if (errorMessage) errorMessage->SetText("");
}
