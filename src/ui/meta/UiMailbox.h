#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/N_Item.h"
#include "data/N_Social.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
class Transform;
} // namespace engine
struct P_Item;
struct P_Social;
class InboxItem;
class InboxAttachment;
class ItemSelectRecipient;
class ItemSelectedAttachment;

/// The mailbox popup: the inbox tab (pages of four mails read from the newest, reading, claiming
/// the items attached to a mail, deleting) and the compose tab (a friend as recipient, subject,
/// body and up to two items from the inventory). Opened from home and after a redeemed voucher;
/// every server action is one mail request, and game control's mail and friend answers call back.
class UiMailbox : public engine::Component {
public:
    enum class StateMail : std::int32_t { None = 0, Mail = 1, Compose = 2 };

    static constexpr int mailPerPage = 4;
    static constexpr int inboxLimit = 60;
    /// Crystals a mail with at least one attached item costs.
    static constexpr int MAIL_COST = 150;
    static constexpr int SUBJECT_LIMIT = 30;
    static constexpr int BODY_LIMIT = 500;
    /// Seconds after opening before the close control acts.
    static constexpr double CLICK_GUARD_SECONDS = 0.5;

    // Inbox state.
    std::vector<N_Mail> inboxMails;
    std::vector<N_Mail> shownMails;
    std::vector<engine::Ref<InboxItem>> listInbox;
    engine::OptRef<InboxItem> lastSelected, currentSelected, currentOpened;
    std::vector<engine::Ref<engine::GameObject>> currentAttachments;
    int totalMail = 0, totalPage = 0, currentPage = 1;
    bool canClick = false;
    /// A close is under way (its deactivation follows 0.2 s later unless the mailbox reopens).
    bool closing = false;
    StateMail stateMail = StateMail::None;
    /// Mail ids whose claim has been sent and not yet answered.
    std::vector<int> claimsInFlight;

    // Compose state.
    std::string sendToNickname;
    std::array<std::optional<N_Item>, 2> itemsToSend;
    std::array<std::string, 2> idTemp;
    int quantitySell = 1;
    int sendCost = 0;
    /// The attachment record of the last mail sent.
    N_Items cItemsToSend;
    std::string plusIcon = "symbol_add";
    std::string defaultRecipientText;

    /// What a sent mail costs and carries, captured when it was sent; game control takes it once
    /// when the server accepts the mail.
    struct SentMail {
        int cost = 0;
        std::vector<N_Item> items;
    };
    std::optional<SentMail> sendInFlight;

    // Inbox screen elements.
    engine::OptRef<engine::RectTransform> frame;
    engine::OptRef<engine::Button> tabInbox, tabCompose, btnClose;
    engine::OptRef<engine::GameObject> checkmarkInbox, checkmarkCompose, menuInbox, menuCompose, popUpDeleteMail;
    engine::OptRef<engine::Button> btnClaim, btnDelete, btnClaimAll, btnDeleteAll, btnNextPage, btnPrevPage;
    engine::OptRef<engine::GameObject> lineTop;
    engine::OptRef<InboxItem> inboxItemPrefab;
    engine::OptRef<InboxAttachment> inboxAttachmentPrefab;
    engine::OptRef<engine::RectTransform> inboxParent, itemsParent;
    engine::OptRef<engine::Text> senderText, subjectText, timestampText, contentText, totalMailText, totalPageText;
    engine::OptRef<engine::GameObject> labelHaveNoMail;

    // Compose screen elements.
    engine::OptRef<engine::InputField> ifSubject, ifContent;
    engine::OptRef<engine::Text> toNickname;
    engine::OptRef<engine::Image> imgToUser, imgAttach1, imgAttach2;
    engine::OptRef<engine::GameObject> changeRecipientButton;
    engine::OptRef<engine::Button> btnRecipient, btnAttach1, btnAttach2;
    engine::OptRef<engine::Text> labelItemAttach1, labelItemAttach2;
    engine::OptRef<engine::GameObject> buttonSentOn, buttonSentOff;
    engine::OptRef<engine::Button> btnSend, btnSendConfirm, btnCloseRecipient, btnCloseAttach, btnRemove;
    engine::OptRef<engine::GameObject> popupSendConfirm, popupRecipient, popupAttach, popupQuantity;
    engine::OptRef<engine::RectTransform> recipientParent, attachParent;
    engine::OptRef<ItemSelectRecipient> isrPrefab;
    engine::OptRef<ItemSelectedAttachment> isaPrefab;
    engine::OptRef<engine::Image> imgItemQ;
    engine::OptRef<engine::Text> txtItemNameQ, txtItemDescQ, txtValueOwnedQ, txtValueAttachQ;
    engine::OptRef<engine::Button> btnMin, btnMax, btnAttachQ, btnCloseQ;

    void Start() override;

    // ---- opening, tabs and closing
    void Show();
    void ClickTab(bool isInbox);
    void ClickInboxTab() { ClickTab(true); }
    void ClickComposeTab() { ClickTab(false); }
    void ClickClose();
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }

    // ---- inbox
    /// The inbox answer: rebuilt (one mail a physics step) while the mailbox is shown; while it
    /// is closed an unread mail only puts the home badges up.
    void RefreshInbox(const N_Mails& mails);
    void ShowPage(int pageNumber);
    void ClickNextPage();
    void ClickPrevPage();
    void OpenMail(engine::Ref<InboxItem> row);
    void ClaimAttachment();
    /// The claim answer: credits the mail's items once (a mail already claimed credits nothing).
    void ShowClaimedPopup(int mailID);
    /// A refused claim: the claim button comes back for another try.
    void ClaimFailed(int mailID);
    void OpenDeleteMail();
    void HideDeleteMail();
    void DeleteMail();
    void DeleteFromInbox(int mailID);
    void SetNoneSelected();
    void SetButtonAll();
    bool CheckAllMails() const;
    void PlaySFXBtnOK();
    void PlaySFXBtnNegative();
    void PlaySFXBtnBack();

    // ---- compose
    void ClearSend();
    void OpenPopupRecipient();
    /// The friend sync's answer while the mailbox is shown: one row per approved friend.
    void ShowRecipients(const P_Social& social);
    void SetRecipient(std::string nickname, std::string avatarSprite);
    void ClosePopupRecipient();
    void OpenPopupAttachWithFirstIndex();
    void OpenPopupAttachWithSecondIndex();
    void OpenPopupAttach(int slot);
    void ShowAttachments(const std::vector<std::shared_ptr<P_Item>>& items, int slot);
    void OpenPopupQuantity(std::shared_ptr<const P_Item> item, int slot);
    void AddQuantity();
    void SubtractQuantity();
    void ConfirmQuantity();
    void SetAttachment(const N_Item& nItem, int slot);
    void RemoveAttachment(int slot);
    void RemoveChosenAttachment() { RemoveAttachment(quantitySlot); }
    void ClosePopupAttach();
    void ClosePopupQuantity(bool isAttached);
    void ClosePopupQuantityWithoutAttach();
    void ClosePopupQuantityWithAttach();
    void OpenPopupSendConfirm();
    void ClosePopUpSendConfirm();
    void SendMail();
    int GetMailCost() const { return sendCost; }
    /// The sent mail's cost and items, once: nothing when no send is waiting for its answer.
    std::optional<SentMail> TakeSentMail();
    /// A refused send: the form stays as it was, ready for another try.
    void SendFailed();
    /// The connection is gone, and with it the answers of its claims and its send: each claim
    /// button comes back and a send may be made again (the busy overlay is the connection's now).
    void DropRequestsInFlight();

    // ---- rules, shared with tests
    static int TotalPages(int totalMail);
    /// The inbox list positions that page `page` shows, newest first; none past the last page.
    static std::vector<int> PageIndices(int totalMail, int page);
    /// The items attached to a mail: none when the text is empty, the mail was claimed (read
    /// state 2) or the text is not enclosed in braces; a braced text that does not read as an
    /// item record gives none too, with a warning.
    static std::optional<std::vector<N_Item>> ParseAttachments(const N_Mail& mail);
    /// "HH:mm, dd MMMM yyyy" of a mail's creation time (ms since 1970, UTC) in local time.
    static std::string TimeText(std::int64_t createdAtMillis, std::string_view language);
    /// Whether the attachment picker offers an inventory item: a kind that may be sent, not in
    /// a slot already, and at least one held.
    static bool IsOfferedInPicker(const P_Item& item, const std::array<std::string, 2>& chosenIds);

private:
    engine::Routine RebuildList(std::vector<N_Mail> mails);
    engine::Routine UpdateCounterText(engine::Ref<UiMailbox> self);
    engine::Routine UpdatePageText(engine::Ref<UiMailbox> self);
    engine::Routine CloseSteps();
    engine::Routine ClickGuard();
    static void DestroyChildren(engine::OptRef<engine::RectTransform> parent);
    void SetSlotShown(int slot, const std::optional<N_Item>& item);
    void SetBackAction(void (UiMailbox::*method)());
    void MoveDimmerUnder(engine::OptRef<engine::GameObject> parent);
    void Refuse(const char* labelKey);

    std::shared_ptr<const P_Item> quantityItem;
    N_Item quantityChoice;
    int quantitySlot = 0;
};
ENGINE_FIELDS(UiMailbox, frame, tabInbox, tabCompose, btnClose, checkmarkInbox, checkmarkCompose, menuInbox, menuCompose,
              popUpDeleteMail, btnClaim, btnDelete, btnClaimAll, btnDeleteAll, btnNextPage, btnPrevPage, lineTop,
              inboxItemPrefab, inboxAttachmentPrefab, inboxParent, itemsParent, senderText, subjectText, timestampText,
              contentText, totalMailText, totalPageText, labelHaveNoMail, ifSubject, ifContent, toNickname, imgToUser,
              imgAttach1, imgAttach2, changeRecipientButton, btnRecipient, btnAttach1, btnAttach2, labelItemAttach1,
              labelItemAttach2, buttonSentOn, buttonSentOff, btnSend, btnSendConfirm, btnCloseRecipient, btnCloseAttach,
              btnRemove, popupSendConfirm, popupRecipient, popupAttach, popupQuantity, recipientParent, attachParent,
              isrPrefab, isaPrefab, imgItemQ, txtItemNameQ, txtItemDescQ, txtValueOwnedQ, txtValueAttachQ, btnMin, btnMax,
              btnAttachQ, btnCloseQ)
ENGINE_METHODS(UiMailbox, Show, Hide, ClickClose, ClickInboxTab, ClickComposeTab, OpenDeleteMail, DeleteMail,
               HideDeleteMail, SetButtonAll, PlaySFXBtnOK, PlaySFXBtnNegative, PlaySFXBtnBack, ClosePopUpSendConfirm,
               ClosePopupQuantityWithoutAttach, ClosePopupQuantityWithAttach, ClaimAttachment, ClickNextPage,
               ClickPrevPage, SendMail, OpenPopupSendConfirm)
