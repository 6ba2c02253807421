#pragma once
#include <optional>
#include <vector>

#include "data/N_Item.h"
#include "data/N_Social.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The mailbox. This part holds its opening and closing (the close button's `ClickClose` too) and
/// what game control's mail and friend answers hand it: the inbox, the mail claimed or deleted,
/// the compose page's cost, attachments and clearing, and the recipients shown; the mail list
/// joins it with the mailbox's own work.
class UiMailbox : public engine::Component {
public:
    std::optional<N_Mails> inbox;
    /// The crystals a mail costs to send.
    int mailCost = 0;
    /// The attachments of the mail being composed.
    std::vector<N_Item> itemsToSend;
    int lastClaimedMail = 0;
    std::vector<int> deletedMails;
    int sendPageClears = 0;
    int recipientsShown = 0;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void ClickClose() { Hide(); }
    void RefreshInbox(const N_Mails& mails) { inbox = mails; }
    int GetMailCost() const { return mailCost; }
    const std::vector<N_Item>& GetItemsToSend() const { return itemsToSend; }
    void ClearSend() {
        itemsToSend.clear();
        ++sendPageClears;
    }
    void ShowClaimedPopup(int mailId) { lastClaimedMail = mailId; }
    void DeleteFromInbox(int mailId) { deletedMails.push_back(mailId); }
    /// The friend list as recipients, after a friend sync.
    void ShowRecipients() { ++recipientsShown; }
};
ENGINE_METHODS(UiMailbox, Show, Hide, ClickClose)
