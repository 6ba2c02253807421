/*
 * Runs the mailbox screen: an inbox read page by page, and a form that mails another player up to
 * two items. Requests leave through DoMail and DoSocial, and the answers are worked in by methods
 * such as RefreshInbox, ShowClaimedPopup, DeleteFromInbox and ShowRecipients. claimsInFlight and
 * sendInFlight block a repeated claim or send while its answer is still due. Pop-ups take over the
 * device back key and the dimmer when they open. Start must run before the form is used, as it
 * connects the buttons, sets the text limits and reads the default recipient text.
 */
#include "ui/meta/UiMailbox.h"

#include <algorithm>

#include "control/ControlMessages.h"
#include "control/NotificationManager.h"
#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "data/UserDataManager.h"
#include "engine/core/DateTimeFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/device/DeviceInfo.h"
#include "engine/io/JsonRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GameEnums.h"
#include "foundation/Util.h"
#include "data/P_Answers.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "services/ResourceManager.h"
#include "ui/framework/PopTween.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/ScreenWaits.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"
#include "ui/meta/InboxAttachment.h"
#include "ui/meta/InboxItem.h"
#include "ui/meta/ItemSelectRecipient.h"
#include "ui/meta/ItemSelectedAttachment.h"
#include "ui/meta/MetaTexts.h"
#include "ui/meta/UiShopMenu.h"

namespace {

using MAIL = Enums::MAIL_COMMAND;

// HH is the 24-hour clock and MMMM the month written out, which is why TimeText needs a language.
constexpr const char* MAIL_TIME_PATTERN = "HH:mm, dd MMMM yyyy";

void SetShown(const engine::OptRef<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Switches the whole object that the component sits on, not the component alone. For a GameObject
// reference the plain overload above wins over this template.
template <class C>
void SetShown(const engine::OptRef<C>& component, bool shown) {
    if (component) component->GetGameObject().SetActive(shown);
}

void SetLabel(const engine::OptRef<engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// With the resource manager present, a name it has no sprite for gives an empty string; without
// the manager the name itself is used.
std::string SpriteOf(std::string_view name) {
    const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
    return resources ? resources->GetSprite(name).value_or("") : std::string(name);
}

engine::Ref<X_CommandManager> Commands() { return X_Client::CommandManager(); }

// Reading, claiming and deleting need only the mail's id, so the remaining arguments stay empty.
// Without a command manager nothing is sent.
void SendMailCommand(MAIL command, int mailId) {
    if (const engine::Ref<X_CommandManager> commands = Commands())
        commands->DoMail(command, std::to_string(mailId), "", "", "", nullptr);
}

} // namespace

// ---- rules

int UiMailbox::TotalPages(int total) {
    if (total <= 0) return 0;
    // A started page counts in full: with 10 mails a page, 20 mails give 2 pages and 23 give 2 + 1
    // = 3.
    return total / mailPerPage + (total % mailPerPage != 0 ? 1 : 0);
}

// Maps a page, counted from 1, to positions in inboxMails, running backwards from the end of the
// list. With 10 mails a page and 23 mails, page 1 gives 22 down to 13 and page 3 gives 2, 1, 0. A
// page out of range gives an empty list, and so does an empty inbox, which has 0 pages.
std::vector<int> UiMailbox::PageIndices(int total, int page) {
    std::vector<int> out;
    const int pages = TotalPages(total);
    if (page < 1 || page > pages) return out;
    const int rest = total % mailPerPage;
    // Only the last page can be short. When the total divides evenly, rest is 0 and the last page
    // must count as a full one, not an empty one.
    const int count = page == pages && rest != 0 ? rest : mailPerPage;
    for (int i = 0; i < count; ++i) out.push_back(total - 1 - mailPerPage * (page - 1) - i);
    return out;
}

// No value means there is nothing to claim: no text, a mail already claimed (read state 2), or
// text that does not parse. A value can still be an empty list, and ShowClaimedPopup treats the
// two differently.
std::optional<std::vector<N_Item>> UiMailbox::ParseAttachments(const N_Mail& mail) {
    const std::string& text = mail.Attachment();
    // The empty test comes first because front and back may not be called on an empty string. Text
    // without the outer braces is turned away silently; the warning below is for text that looks
    // like a JSON object and fails to parse.
    if (text.empty() || mail.Read() == 2 || text.front() != '{' || text.back() != '}') return std::nullopt;
    N_Items items;
    if (const engine::JsonResult read = engine::FromJson(items, text); !read) {
        engine::LogWarning("mail " + std::to_string(mail.ID()) + ": its attachments do not read (" + read.error +
                           "); the mail shows none");
        return std::nullopt;
    }
    return items.c;
}

std::string UiMailbox::TimeText(std::int64_t createdAtMillis, std::string_view language) {
    return engine::text::FormatLocalDateTime(createdAtMillis, MAIL_TIME_PATTERN, language);
}

// chosenIds holds the item ids of both slots, so one item cannot fill both, and the item already
// in a slot is not offered again. An item without a type is tested as kind 0.
bool UiMailbox::IsOfferedInPicker(const P_Item& item, const std::array<std::string, 2>& chosenIds) {
    const int kind = item.type ? item.type->id : 0;
    switch (static_cast<ItemType>(kind)) {
    case ItemType::Part:
    case ItemType::Blueprint:
    case ItemType::TorqaData:
    case ItemType::Pack:
    case ItemType::PVPCurrency:
    case ItemType::ToolsItem:
    case ItemType::Vovozuv:
    case ItemType::Trail:
    case ItemType::Codex: return false;
    default: break;
    }
    return item.id != chosenIds[0] && item.id != chosenIds[1] && item.quantity >= 1;
}

// ---- opening, tabs and closing

void UiMailbox::Start() {
    if (tabInbox) tabInbox->onClick.Add(*this, &UiMailbox::ClickInboxTab);
    if (tabCompose) tabCompose->onClick.Add(*this, &UiMailbox::ClickComposeTab);
    if (btnNextPage) btnNextPage->onClick.Add(*this, &UiMailbox::ClickNextPage);
    if (btnPrevPage) btnPrevPage->onClick.Add(*this, &UiMailbox::ClickPrevPage);
    if (btnClaim) btnClaim->onClick.Add(*this, &UiMailbox::ClaimAttachment);
    if (btnClose) btnClose->onClick.Add(*this, &UiMailbox::ClickClose);
    if (btnRecipient) btnRecipient->onClick.Add(*this, &UiMailbox::OpenPopupRecipient);
    if (btnSend) btnSend->onClick.Add(*this, &UiMailbox::OpenPopupSendConfirm);
    if (btnCloseRecipient) btnCloseRecipient->onClick.Add(*this, &UiMailbox::ClosePopupRecipient);
    if (btnCloseAttach) btnCloseAttach->onClick.Add(*this, &UiMailbox::ClosePopupAttach);
    if (btnSendConfirm) btnSendConfirm->onClick.Add(*this, &UiMailbox::SendMail);
    if (btnAttach1) btnAttach1->onClick.Add(*this, &UiMailbox::OpenPopupAttachWithFirstIndex);
    if (btnAttach2) btnAttach2->onClick.Add(*this, &UiMailbox::OpenPopupAttachWithSecondIndex);
    if (btnRemove) btnRemove->onClick.Add(*this, &UiMailbox::RemoveChosenAttachment);
    if (btnCloseQ) btnCloseQ->onClick.Add(*this, &UiMailbox::ClosePopupQuantityWithoutAttach);
    // Despite their names, these two buttons move the quantity by one step; neither jumps to a
    // limit.
    if (btnMax) btnMax->onClick.Add(*this, &UiMailbox::AddQuantity);
    if (btnMin) btnMin->onClick.Add(*this, &UiMailbox::SubtractQuantity);
    if (btnAttachQ) btnAttachQ->onClick.Add(*this, &UiMailbox::ConfirmQuantity);
    if (ifSubject) ifSubject->characterLimit = SUBJECT_LIMIT;
    if (ifContent) ifContent->characterLimit = BODY_LIMIT;
    // ClearSend, at the end of this method, writes this text into the recipient label, so it has
    // to be read first.
    defaultRecipientText = ControlLabel("lbl_select_recipient");
    // A placeholder, like the page text below; ShowPage starts the routines that write the real
    // counts.
    SetLabel(totalMailText, server::Util::GetFormattedString(ControlLabel("lbl_total_mail"), 0) + "/" +
                                std::to_string(inboxLimit));
    SetLabel(totalPageText, "1 " + ControlLabel("lbl_of") + " 1");
    SetShown(btnNextPage, false);
    SetShown(btnPrevPage, false);
    currentPage = 1;
    sendCost = 0;
    ClearSend();
}

void UiMailbox::Show() {
    // Calls off a CloseSteps still waiting from a Hide just before, which would otherwise switch
    // the reopened screen off.
    closing = false;
    sendCost = 0;
    // With the state at None, ClickTab cannot take its early return, so an opening asks for the
    // inbox again even if the inbox tab was the last one used.
    stateMail = StateMail::None;
    canClick = false;
    SetScreenShown(*this, true);
    poptween::PopIn(frame, {.grow = 0.2f, .settle = 0.2f, .fade = 0.4f});
    ClickTab(true);
    // A guard left from an earlier opening would unlock closing too soon for this one.
    StopRoutines("guard");
    StartRoutine(ClickGuard(), "guard");
    SetBackAction(&UiMailbox::ClickClose);
}

// Until this wait ends ClickClose ignores presses, whether they come from the close button or the
// device back key. Hide itself is not held back.
engine::Routine UiMailbox::ClickGuard() {
    const engine::Ref<UiMailbox> self(this);
    co_await engine::WaitForSeconds(CLICK_GUARD_SECONDS);
    if (self) self->canClick = true;
}

// Shows the compose form at once but leaves the inbox panel hidden: it appears when the SYNC
// answer has passed through RefreshInbox, RebuildList and ShowPage. Pressing the tab that is
// already open does nothing and sends nothing.
void UiMailbox::ClickTab(bool isInbox) {
    const StateMail wanted = isInbox ? StateMail::Mail : StateMail::Compose;
    if (stateMail == wanted) return;
    SetShown(menuInbox, false);
    SetShown(labelHaveNoMail, false);
    PlayScreenSound(SFX::button);
    SetShown(menuCompose, !isInbox);
    SetShown(checkmarkInbox, isInbox);
    SetShown(checkmarkCompose, !isInbox);
    if (isInbox) {
        if (const engine::Ref<X_CommandManager> commands = Commands())
            commands->DoMail(MAIL::SYNC, "", "", "", "", nullptr);
    }
    stateMail = wanted;
    SetBackAction(&UiMailbox::ClickClose);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->makeDimmerForPopup();
}

void UiMailbox::ClickClose() {
    if (canClick) Hide();
}

// Clears the selection and the form at once, while the object stays active until CloseSteps
// switches it off. Called on a hidden mailbox, it skips just that delayed step.
void UiMailbox::Hide() {
    poptween::PopOut(frame, {});
    PlayScreenSound(SFX::back_button);
    SetNoneSelected();
    DestroyChildren(itemsParent);
    currentAttachments.clear();
    if (IsShown()) {
        closing = true;
        // Hosted by the screen manager: the mailbox's own routines stop with its object.
        if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartRoutine(CloseSteps());
    }
    idTemp = {"", ""};
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        ui->RemoveDimmerForPopup();
        // The device back key would otherwise go on calling ClickClose on a mailbox that has
        // closed.
        ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
    }
    ClearSend();
}

engine::Routine UiMailbox::CloseSteps() {
    const engine::Ref<UiMailbox> self(this);
    // Leaves the pop-out 0.2 seconds to play, since an inactive object would show none of it.
    co_await engine::WaitForSeconds(0.2);
    if (!self || !self->closing) co_return;   // opened again meanwhile
    self->closing = false;
    if (self->IsShown()) SetScreenShown(*self, false);
}

// ---- inbox

void UiMailbox::RefreshInbox(const N_Mails& mails) {
    SetShown(menuInbox, false);
    SetShown(labelHaveNoMail, false);
    inboxMails.clear();
    const bool unread = std::any_of(mails.c.begin(), mails.c.end(), [](const N_Mail& m) { return m.Read() == 0; });
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // With the mailbox hidden, unread mail raises the two notifications on the home screen. An
    // open mailbox skips them, as its list is about to be redrawn.
    if (unread && !IsShown() && ui && ui->GetHomeUI()) {
        const engine::Ref<UiHome> home = ui->GetHomeUI();
        NotificationManager::SetNotification(home->notificationActivityParent, NotificationManager::DisableBy::ByOnDisable, 0);
        NotificationManager::SetNotification(home->notificationInboxParent, NotificationManager::DisableBy::ByOnDisable, 0);
    }
    // The mails are not kept for a hidden mailbox; opening the inbox tab asks for them again.
    if (!IsShown()) return;
    // Two rebuilds side by side would both append to inboxMails and mix or double its mails, so a
    // newer answer stops the older one.
    StopRoutines("rebuild");
    StartRoutine(RebuildList(mails.c), "rebuild");
}

// Takes in one mail per fixed update, which spreads the work over time, and draws when the list is
// whole. The mails are passed by value because the answer's own list may be gone before the last
// step. The page in view is kept, and ShowPage brings it back into range if the inbox has shrunk.
engine::Routine UiMailbox::RebuildList(std::vector<N_Mail> mails) {
    const engine::Ref<UiMailbox> self(this);
    inboxMails.clear();
    for (N_Mail& mail : mails) {
        // Tested again after each wait, since the mailbox can be destroyed in between.
        if (!self) co_return;
        self->inboxMails.push_back(std::move(mail));
        co_await engine::WaitForFixedUpdate();
    }
    if (self) self->ShowPage(self->currentPage);
}

// Draws one page from inboxMails and opens its first mail. An empty inbox shows the no-mail label
// and returns before any row or page number is touched.
void UiMailbox::ShowPage(int pageNumber) {
    if (inboxMails.empty()) {
        SetShown(labelHaveNoMail, true);
        SetShown(menuInbox, false);
        return;
    }
    SetShown(labelHaveNoMail, false);
    totalMail = static_cast<int>(inboxMails.size());
    const engine::Ref<UiMailbox> self(this);
    // This routine and the page text one below run on the UI manager and wait one fixed update, so
    // they read the totals and currentPage after this method has set them.
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartRoutine(UpdateCounterText(self));
    SetShown(menuInbox, true);
    totalPage = TotalPages(totalMail);
    DestroyChildren(inboxParent);
    listInbox.clear();
    shownMails.clear();
    // A page past the last one (its only mail deleted, or a shorter inbox) draws the last page.
    if (pageNumber > totalPage) pageNumber = totalPage;
    const std::string language = DeviceLanguage();
    for (const int index : PageIndices(totalMail, pageNumber)) {
        const N_Mail& mail = inboxMails[static_cast<std::size_t>(index)];
        // Kept even when the row for this mail cannot be made, so positions in shownMails and
        // listInbox need not agree.
        shownMails.push_back(mail);
        if (!inboxItemPrefab || !inboxParent) continue;
        const engine::Ref<engine::GameObject> copy =
            engine::Instantiate(inboxItemPrefab->GetGameObject(), engine::Ref<engine::Transform>(inboxParent->GetTransform()));
        const engine::Ref<InboxItem> row = copy ? copy->GetComponent<InboxItem>() : engine::Ref<InboxItem>();
        if (!row) continue;
        copy->SetActive(true);
        row->SetData(mail.From(), mail.Subject(), TimeText(mail.CreatedAt(), language), mail.Body(), mail.ID(),
                     ParseAttachments(mail), mail.Read());
        if (row->button) {
            // Whatever action the copied button carried is dropped, so a press opens this mail and
            // does nothing else.
            row->button->onClick.Clear();
            row->button->onClick.Add(*this, [self, row] {
                if (self) self->OpenMail(row);
            });
        }
        listInbox.push_back(row);
    }
    // Opening has a side effect: OpenMail sends READ for an unread mail, so turning to a page also
    // marks its top mail as read.
    if (!listInbox.empty()) OpenMail(listInbox.front());
    currentPage = pageNumber;
    // On page 2 of 3 both arrows show; on page 1 of 1 neither does.
    SetShown(btnNextPage, pageNumber < totalPage);
    SetShown(btnPrevPage, currentPage > 1);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartRoutine(UpdatePageText(self));
}

engine::Routine UiMailbox::UpdateCounterText(engine::Ref<UiMailbox> self) {
    co_await engine::WaitForFixedUpdate();
    if (self) SetLabel(self->totalMailText, server::Util::GetFormattedString(ControlLabel("lbl_total_mail"), self->totalMail));
}

engine::Routine UiMailbox::UpdatePageText(engine::Ref<UiMailbox> self) {
    co_await engine::WaitForFixedUpdate();
    if (self)
        SetLabel(self->totalPageText,
                 std::to_string(self->currentPage) + " " + ControlLabel("lbl_of") + " " + std::to_string(self->totalPage));
}

void UiMailbox::ClickNextPage() {
    if (currentPage < totalPage) ShowPage(currentPage + 1);
}

void UiMailbox::ClickPrevPage() {
    if (currentPage > 1) ShowPage(currentPage - 1);
}

// Fills the detail pane from the row's own data, not from inboxMails. The delete and claim buttons
// are hidden first and come back as the row allows, so nothing carries over from the mail opened
// before.
void UiMailbox::OpenMail(engine::Ref<InboxItem> row) {
    if (!row) return;
    PlayScreenSound(SFX::button);
    DestroyChildren(itemsParent);
    SetShown(btnDelete, false);
    SetShown(btnClaim, false);
    SetShown(lineTop, true);
    SetLabel(senderText, row->GetSenderName());
    SetLabel(subjectText, row->GetSubject());
    SetLabel(timestampText, row->GetTimestamp());
    SetLabel(contentText, row->GetContent());
    // The request goes out just for a mail not yet read, and the icon changes without waiting for
    // an answer.
    if (row->GetReadStatus() <= 0) {
        SendMailCommand(MAIL::READ, row->GetMailID());
        row->SetIconNew(1);
    }
    lastSelected = currentSelected;
    currentSelected = row;
    // Opening the row that is already selected must not deselect it, hence the test that the two
    // differ.
    if (lastSelected && lastSelected != row) lastSelected->SetSelected(false);
    row->SetSelected(true);
    SetShown(btnDelete, true);
    currentOpened = row;
    // DeleteMail refuses while this list has entries, so it must be emptied before the return
    // below; otherwise the previous mail's items would block deleting a mail that has none.
    currentAttachments.clear();
    const std::optional<std::vector<N_Item>>& attachments = row->GetAttachments();
    if (!attachments) return;
    const bool waiting = std::find(claimsInFlight.begin(), claimsInFlight.end(), row->GetMailID()) != claimsInFlight.end();
    // A mail whose claim is still unanswered shows its items without the button, also when the
    // player opens another mail and comes back.
    SetShown(btnClaim, !attachments->empty() && !waiting);
    for (const N_Item& item : *attachments) {
        if (!inboxAttachmentPrefab || !itemsParent) break;
        const engine::Ref<engine::GameObject> copy = engine::Instantiate(
            inboxAttachmentPrefab->GetGameObject(), engine::Ref<engine::Transform>(itemsParent->GetTransform()));
        if (!copy) continue;
        copy->SetActive(true);
        if (const engine::Ref<InboxAttachment> shown = copy->GetComponent<InboxAttachment>())
            shown->SetData(item.ItemID(), item.Quantity());
        currentAttachments.push_back(copy);
    }
}

void UiMailbox::ClaimAttachment() {
    if (!currentOpened || !currentOpened->GetAttachments()) return;
    const int id = currentOpened->GetMailID();
    // One claim a mail until its answer: a second press would be credited twice.
    if (std::find(claimsInFlight.begin(), claimsInFlight.end(), id) != claimsInFlight.end()) return;
    PlayScreenSound(SFX::button);
    // The id stays here until ShowClaimedPopup or ClaimFailed removes it; until then OpenMail
    // keeps the claim button hidden for this mail.
    claimsInFlight.push_back(id);
    SetShown(btnClaim, false);
    SendMailCommand(MAIL::GET_ATTACHMENT, id);
}

// Applies a granted claim: releases the id, marks the mail as claimed, shows the reward and takes
// the items off the pane. A mail no longer in inboxMails still has its id released, but nothing is
// shown for it.
void UiMailbox::ShowClaimedPopup(int mailID) {
    std::erase(claimsInFlight, mailID);
    const auto mail = std::find_if(inboxMails.begin(), inboxMails.end(), [mailID](const N_Mail& m) { return m.ID() == mailID; });
    if (mail == inboxMails.end()) return;
    // Only a mail not yet claimed is credited, its text read by the same rule as its rows.
    const std::optional<std::vector<N_Item>> items = ParseAttachments(*mail);
    // The order matters: ParseAttachments gives no value for read state 2, so marking the mail
    // before reading its items would lose the reward pop-up. By the same rule a repeated answer
    // finds no items, and the warning below is logged in place of a second reward.
    mail->SetRead(2);
    if (items && !items->empty()) {
        if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
            ui->ShowRewardPopUp(*items, {}, {}, false);
            // The shop's token count follows the credit at once.
            const engine::Ref<UiShopMenu> shop = ui->GetShop();
            const engine::Ref<UserDataManager> users = UserDataManager::Instance();
            if (shop && shop->labelValueBattleToken && users)
                shop->labelValueBattleToken->SetText(std::to_string(users->GetBattleToken()));
        }
    } else if (!items) {
        engine::LogWarning("mail " + std::to_string(mailID) + ": claimed with nothing to credit (claimed before, or no readable attachments)");
    }
    for (const engine::Ref<engine::GameObject>& row : currentAttachments) {
        if (row) engine::Destroy(*row);
    }
    currentAttachments.clear();
    SetShown(btnClaim, false);
    SetShown(btnDelete, true);
    if (currentOpened && currentOpened->GetMailID() == mailID) currentOpened->Claimed();
    for (const engine::Ref<InboxItem>& row : listInbox) {
        if (row && row->GetMailID() == mailID) row->Claimed();
    }
}

// Makes the claim possible again. The button returns here if this mail is still the open one;
// otherwise OpenMail brings it back when the mail is next opened.
void UiMailbox::ClaimFailed(int mailID) {
    std::erase(claimsInFlight, mailID);
    if (currentOpened && currentOpened->GetMailID() == mailID && currentOpened->GetAttachments() &&
        !currentOpened->GetAttachments()->empty())
        SetShown(btnClaim, true);
}

void UiMailbox::OpenDeleteMail() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    ui->makeDimmerForPopup();
    if (popUpDeleteMail) ui->SetParentDimmer(popUpDeleteMail, true);
    SetBackAction(&UiMailbox::HideDeleteMail);
}

void UiMailbox::HideDeleteMail() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        ui->makeDimmerForPopup();
        ui->SetParentDimmer(GameObjectRef(), true);
    }
    SetShown(popUpDeleteMail, false);
    SetBackAction(&UiMailbox::ClickClose);
}

// Just sends the request; the mail leaves the list in DeleteFromInbox. Item objects still on the
// pane mean an attachment not yet claimed, and then the player gets a message and nothing is sent.
void UiMailbox::DeleteMail() {
    if (!currentOpened) return;
    if (!currentAttachments.empty()) {
        Refuse("lbl_delete_with_attach");
        return;
    }
    SendMailCommand(MAIL::DELETE, currentOpened->GetMailID());
}

// The pane is cleared before ShowPage because ShowPage opens no mail when the inbox has become
// empty, and the deleted mail's text would stay on view. With mails left, the first one of the
// page is opened.
void UiMailbox::DeleteFromInbox(int mailID) {
    MoveDimmerUnder(GameObjectRef());
    const auto mail = std::find_if(inboxMails.begin(), inboxMails.end(), [mailID](const N_Mail& m) { return m.ID() == mailID; });
    if (mail != inboxMails.end()) inboxMails.erase(mail);
    SetNoneSelected();
    currentOpened = {};
    currentSelected = {};
    ShowPage(currentPage);
    SetBackAction(&UiMailbox::ClickClose);
}

void UiMailbox::SetNoneSelected() {
    SetShown(btnClaim, false);
    SetShown(btnDelete, false);
    SetShown(lineTop, false);
    SetLabel(senderText, "");
    SetLabel(subjectText, "");
    SetLabel(timestampText, "");
    SetLabel(contentText, "");
}

// Looks for attachment text on a mail whose read state is still below 2. The text is not parsed
// here, so this is a looser test than ParseAttachments.
bool UiMailbox::CheckAllMails() const {
    return std::any_of(inboxMails.begin(), inboxMails.end(),
                       [](const N_Mail& m) { return !m.Attachment().empty() && m.Read() <= 1; });
}

// The two buttons exclude each other: delete-all needs at least one counted mail and nothing left
// to claim.
void UiMailbox::SetButtonAll() {
    const bool claimable = CheckAllMails();
    SetShown(btnClaimAll, claimable);
    SetShown(btnDeleteAll, !claimable && totalMail > 0);
}

void UiMailbox::PlaySFXBtnOK() { PlayScreenSound(SFX::button); }
void UiMailbox::PlaySFXBtnNegative() { PlayScreenSound(SFX::negative_button); }
void UiMailbox::PlaySFXBtnBack() { PlayScreenSound(SFX::back_button); }

// ---- compose

void UiMailbox::ClearSend() {
    sendToNickname.clear();
    SetLabel(toNickname, defaultRecipientText);
    if (ifSubject) ifSubject->SetText("");
    if (ifContent) ifContent->SetText("");
    // A form without items shows the off variant of the send button; SetAttachment and
    // RemoveAttachment switch the pair later.
    SetShown(buttonSentOn, false);
    SetShown(buttonSentOff, true);
    if (imgToUser) imgToUser->sprite = engine::SpriteName(SpriteOf("frame_torqa"));
    SetShown(changeRecipientButton, true);
    for (int slot = 0; slot < 2; ++slot) {
        itemsToSend[static_cast<std::size_t>(slot)].reset();
        // Dropping the id together with the item puts that item back on offer in the picker.
        idTemp[static_cast<std::size_t>(slot)].clear();
        SetSlotShown(slot, std::nullopt);
    }
}

// Without an item the slot gets the plus icon and the prompt. With one it gets the item's picture
// and a label such as x3 followed by the name; if the item data has no row for it, the id stands
// in for the name.
void UiMailbox::SetSlotShown(int slot, const std::optional<N_Item>& item) {
    const engine::OptRef<engine::Image>& picture = slot == 0 ? imgAttach1 : imgAttach2;
    const engine::OptRef<engine::Text>& text = slot == 0 ? labelItemAttach1 : labelItemAttach2;
    if (!item) {
        if (picture) picture->sprite = engine::SpriteName(plusIcon);
        SetLabel(text, ControlLabel("lbl_select_attach"));
        return;
    }
    if (picture) picture->sprite = engine::SpriteName(SpriteOf(item->ItemID()));
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const std::shared_ptr<const P_Item> row = views ? views->GetItemByID(item->ItemID()) : nullptr;
    SetLabel(text, "x" + std::to_string(item->Quantity()) + " " + (row ? row->name : item->ItemID()));
}

void UiMailbox::OpenPopupRecipient() {
    if (const engine::Ref<X_CommandManager> commands = Commands())
        commands->DoSocial(Enums::SOCIAL_COMMAND::SYNC, -1, -1, "");
    PlayScreenSound(SFX::button);
    SetShown(popupRecipient, true);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    // The back key waits for the friend list.
    ui->SetBackButtonDevice({});
    ui->makeDimmerForPopup();
    if (popupRecipient) ui->SetParentDimmer(popupRecipient, true);
}

// Turns approved friends into rows and passes over entries in other states. OpenPopupRecipient
// left the back key without an action, so it is set here even when no friend could be listed.
void UiMailbox::ShowRecipients(const P_Social& social) {
    DestroyChildren(recipientParent);
    const engine::Ref<UiMailbox> self(this);
    for (const N_Social& friendEntry : social.socials.c) {
        if (friendEntry.STATUS() != Enums::SOCIAL_STATUS::APPROVE || !isrPrefab || !recipientParent) continue;
        const engine::Ref<engine::GameObject> copy =
            engine::Instantiate(isrPrefab->GetGameObject(), engine::Ref<engine::Transform>(recipientParent->GetTransform()));
        const engine::Ref<ItemSelectRecipient> row = copy ? copy->GetComponent<ItemSelectRecipient>() : engine::Ref<ItemSelectRecipient>();
        if (!row) continue;
        copy->SetActive(true);
        row->SetData(friendEntry);
        if (const engine::Ref<engine::Button> button = row->GetButtonObject()) {
            button->onClick.Clear();
            button->onClick.Add(*this, [self, row] {
                if (self && row) self->SetRecipient(row->GetNickname(), row->GetAvatarSprite());
            });
        }
    }
    SetBackAction(&UiMailbox::ClosePopupRecipient);
    MoveDimmerUnder(popupRecipient);
}

void UiMailbox::SetRecipient(std::string nickname, std::string avatarSprite) {
    if (imgToUser) imgToUser->sprite = engine::SpriteName(std::move(avatarSprite));
    SetShown(changeRecipientButton, false);
    SetLabel(toNickname, nickname);
    // Moved last, because the label above still reads the nickname. SendMail takes an empty
    // sendToNickname to mean that no recipient was chosen.
    sendToNickname = std::move(nickname);
    ClosePopupRecipient();
}

void UiMailbox::ClosePopupRecipient() {
    PlayScreenSound(SFX::back_button);
    SetShown(popupRecipient, false);
    SetBackAction(&UiMailbox::ClickClose);
    MoveDimmerUnder(GameObjectRef());
}

void UiMailbox::OpenPopupAttachWithFirstIndex() {
    PlayScreenSound(SFX::button);
    OpenPopupAttach(0);
}

void UiMailbox::OpenPopupAttachWithSecondIndex() {
    PlayScreenSound(SFX::button);
    OpenPopupAttach(1);
}

void UiMailbox::OpenPopupAttach(int slot) {
    SetShown(popupAttach, true);
    // The quantity pop-up and ConfirmQuantity use this to know which slot the choice belongs to.
    quantitySlot = slot;
    if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) ShowAttachments(users->Inventory(), slot);
    SetBackAction(&UiMailbox::ClosePopupAttach);
    MoveDimmerUnder(popupAttach);
}

// Lists the inventory items that pass IsOfferedInPicker against both slots, not just the one being
// filled. The slot is captured in the row's button, so the item picked goes to the slot the picker
// was opened for.
void UiMailbox::ShowAttachments(const std::vector<std::shared_ptr<P_Item>>& items, int slot) {
    if (!attachParent) return;
    DestroyChildren(attachParent);
    const engine::Ref<UiMailbox> self(this);
    for (const std::shared_ptr<P_Item>& item : items) {
        if (!item || !IsOfferedInPicker(*item, idTemp) || !isaPrefab) continue;
        const engine::Ref<engine::GameObject> copy =
            engine::Instantiate(isaPrefab->GetGameObject(), engine::Ref<engine::Transform>(attachParent->GetTransform()));
        const engine::Ref<ItemSelectedAttachment> row =
            copy ? copy->GetComponent<ItemSelectedAttachment>() : engine::Ref<ItemSelectedAttachment>();
        if (!row) continue;
        copy->SetActive(true);
        row->SetData(item);
        if (row->button) {
            row->button->onClick.Clear();
            row->button->onClick.Add(*this, [self, row, slot] {
                if (self && row) self->OpenPopupQuantity(row->item, slot);
            });
        }
    }
}

// The count starts at 1 in quantitySell, quantityChoice and the label alike. AddQuantity and
// SubtractQuantity must keep the three equal, since ConfirmQuantity takes the amount from
// quantityChoice and not from the number on screen.
void UiMailbox::OpenPopupQuantity(std::shared_ptr<const P_Item> item, int slot) {
    if (!item) return;
    PlayScreenSound(SFX::button);
    quantityItem = std::move(item);
    quantitySlot = slot;
    quantityChoice = N_Item(quantityItem->id, 1);
    SetShown(popupQuantity, true);
    quantitySell = 1;
    SetLabel(txtValueAttachQ, "1");
    SetLabel(txtValueOwnedQ, ControlLabel("lbl_owned") + ": " + std::to_string(quantityItem->quantity));
    SetLabel(txtItemNameQ, quantityItem->name);
    SetLabel(txtItemDescQ, quantityItem->description);
    if (imgItemQ) imgItemQ->sprite = engine::SpriteName(SpriteOf(quantityItem->id));
    SetBackAction(&UiMailbox::ClosePopupQuantityWithoutAttach);
    MoveDimmerUnder(popupQuantity);
}

void UiMailbox::AddQuantity() {
    // With 3 owned the count goes 1, 2, 3 and then stays: the test comes before the step, so the
    // choice cannot pass the owned amount.
    if (!quantityItem || quantitySell >= quantityItem->quantity) return;
    ++quantitySell;
    SetLabel(txtValueAttachQ, std::to_string(quantitySell));
    quantityChoice.SetQuantity(quantitySell);
}

void UiMailbox::SubtractQuantity() {
    // The floor is 1: a press at 2 gives 1, and the next one is ignored.
    if (quantitySell < 2) return;
    --quantitySell;
    quantityChoice.SetQuantity(quantitySell);
    SetLabel(txtValueAttachQ, std::to_string(quantitySell));
}

void UiMailbox::ConfirmQuantity() {
    if (quantityItem) SetAttachment(quantityChoice, quantitySlot);
}

// Fills the slot in the form; the inventory is not changed here. A slot other than 0 or 1 is
// ignored, and then the pop-ups stay open too.
void UiMailbox::SetAttachment(const N_Item& nItem, int slot) {
    if (slot < 0 || slot > 1) return;
    itemsToSend[static_cast<std::size_t>(slot)] = nItem;
    idTemp[static_cast<std::size_t>(slot)] = nItem.ItemID();
    SetSlotShown(slot, nItem);
    SetShown(buttonSentOn, true);
    SetShown(buttonSentOff, false);
    // Set, not added: the cost is MAIL_COST whether one slot is filled or both.
    sendCost = MAIL_COST;
    ClosePopupQuantity(true);
}

void UiMailbox::RemoveAttachment(int slot) {
    if (slot >= 0 && slot <= 1) {
        itemsToSend[static_cast<std::size_t>(slot)].reset();
        idTemp[static_cast<std::size_t>(slot)].clear();
        SetSlotShown(slot, std::nullopt);
    }
    // With the other slot still filled, the cost and the send button stay as they are; they go
    // back when the last item is removed.
    if (!itemsToSend[0] && !itemsToSend[1]) {
        SetShown(buttonSentOn, false);
        SetShown(buttonSentOff, true);
        sendCost = 0;
    }
    ClosePopupAttach();
}

void UiMailbox::ClosePopupAttach() {
    PlayScreenSound(SFX::back_button);
    SetShown(popupAttach, false);
    SetBackAction(&UiMailbox::ClickClose);
    MoveDimmerUnder(GameObjectRef());
}

// After a confirmed amount the picker closes as well and the dimmer goes under the mailbox. After
// a cancelled one the picker is still open, so the dimmer goes back under it.
void UiMailbox::ClosePopupQuantity(bool isAttached) {
    SetShown(popupQuantity, false);
    if (isAttached) SetShown(popupAttach, false);
    SetBackAction(&UiMailbox::ClosePopupAttach);
    MoveDimmerUnder(isAttached ? GameObjectRef() : engine::Ref<engine::GameObject>(popupAttach));
}

void UiMailbox::ClosePopupQuantityWithoutAttach() { ClosePopupQuantity(false); }
void UiMailbox::ClosePopupQuantityWithAttach() { ClosePopupQuantity(true); }

void UiMailbox::OpenPopupSendConfirm() {
    PlayScreenSound(SFX::button);
    SetShown(popupSendConfirm, true);
    SetBackAction(&UiMailbox::ClosePopUpSendConfirm);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        ui->makeDimmerForPopup();
        if (popupSendConfirm) ui->SetParentDimmer(popupSendConfirm, true);
    }
}

void UiMailbox::ClosePopUpSendConfirm() {
    SetShown(popupSendConfirm, false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        ui->makeDimmerForPopup();
        ui->SetParentDimmer(GameObjectRef(), true);
    }
    SetBackAction(&UiMailbox::ClickClose);
}

// Checks the recipient, then the subject, and the first one missing gives its message; an empty
// body is allowed. A refusal leaves the confirm pop-up open, because it is hidden only after the
// request has gone out.
void UiMailbox::SendMail() {
    if (sendInFlight) return;   // one send until its answer
    if (sendToNickname.empty()) {
        Refuse("lbl_no_recipient");
        return;
    }
    const std::string subject = ifSubject ? ifSubject->text : std::string();
    if (subject.empty()) {
        Refuse("lbl_no_subject");
        return;
    }
    const std::string body = ifContent ? ifContent->text : std::string();
    // Rebuilt from the slots for every send, so nothing from an earlier mail remains. It is a
    // member, so the pointer given to DoMail outlives this call.
    cItemsToSend = N_Items();
    for (const std::optional<N_Item>& slot : itemsToSend) {
        if (slot) cItemsToSend.c.push_back(*slot);
    }
    const engine::Ref<X_CommandManager> commands = Commands();
    if (!commands) return;
    // Copies the cost and items as sent, so later changes to the form do not alter what
    // TakeSentMail returns. Setting it before the command manager is found would leave sending
    // blocked with no request on its way.
    sendInFlight = SentMail{sendCost, cItemsToSend.c};
    commands->DoMail(MAIL::SEND, "", sendToNickname, subject, body, &cItemsToSend);
    PlayScreenSound(SFX::button);
    SetShown(popupSendConfirm, false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(true, true);
}

// Gives the caller the record of the mail on its way and opens the form for the next send. With no
// send in flight the result has no value, and the loading state is ended all the same.
std::optional<UiMailbox::SentMail> UiMailbox::TakeSentMail() {
    std::optional<SentMail> sent = std::move(sendInFlight);
    // Moving from an optional leaves it engaged, so without this reset SendMail would stay
    // blocked.
    sendInFlight.reset();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(false, true);
    return sent;
}

// Lifts the block on sending and ends the loading state; the recipient, texts and items stay in
// the form for another try.
void UiMailbox::SendFailed() {
    sendInFlight.reset();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(false, true);
}

void UiMailbox::DropRequestsInFlight() {
    // Loops over a copy because ClaimFailed erases from claimsInFlight, which would invalidate the
    // loop's iterators.
    for (const int mailID : std::vector<int>(claimsInFlight)) ClaimFailed(mailID);
    sendInFlight.reset();
}

// ---- helpers

void UiMailbox::DestroyChildren(engine::OptRef<engine::RectTransform> parent) {
    if (!parent) return;
    for (engine::Transform* child : parent->Children()) {
        if (child) engine::Destroy(child->GetGameObject());
    }
}

// Setting an action replaces the one before, so a pop-up sets its own when it opens, and closing
// it has to set the one for what lies beneath.
void UiMailbox::SetBackAction(void (UiMailbox::*method)()) {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice(engine::Action<>(*this, method));
}

// The dimmer has to be made before it can be given a parent. With an empty parent neither step
// runs, and the dimmer stays where it was.
void UiMailbox::MoveDimmerUnder(engine::OptRef<engine::GameObject> parent) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui || !parent) return;
    ui->makeDimmerForPopup();
    ui->SetParentDimmer(parent, true);
}

// labelKey is the key of a text, looked up here, not the text itself. This just informs the
// player: stopping the action is up to the caller, which has to return afterwards.
void UiMailbox::Refuse(const char* labelKey) {
    PlayScreenSound(SFX::negative_button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->ShowMessagePopUp("", ControlLabel(labelKey), ControlLabel("lbl_okay"), "", {}, false, true, 0, false, "", false,
                             false);
}
