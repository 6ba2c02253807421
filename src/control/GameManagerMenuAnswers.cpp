// The answers to the menu requests and the server's own pushes: mail, chat, shop list, news,
// purchases with in-game currency, friends and the daily-login list.
#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "control/PacketRecord.h"
#include "control/NotificationManager.h"
#include "data/DataViewManager.h"
#include "data/N_Social.h"
#include "data/P_Answers.h"
#include "data/P_News.h"
#include "data/P_Shop.h"
#include "data/P_Torqa.h"
#include "data/TextParsing.h"
#include "data/UserDataManager.h"
#include "engine/core/Routine.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiHome.h"
#include "ui/meta/ChatFriendsList.h"
#include "ui/meta/PlayerInfoData.h"
#include "ui/meta/UITorqaShop.h"
#include "ui/meta/UiMailbox.h"
#include "ui/meta/UiNotification.h"
#include "ui/meta/UiPlayerInfo.h"
#include "ui/meta/UiSocialChatPopUp.h"
#include "ui/meta/UiSocialMenu.h"

using MAIL = Enums::MAIL_COMMAND;
using SOCIAL = Enums::SOCIAL_COMMAND;

namespace {

// Without a UI or a header the result is an empty reference, so callers fold the lookup and the
// test into one condition and skip the notice.
engine::Ref<UiNotification> NotificationBar(const engine::Ref<UIManager>& ui) {
    return ui && ui->header ? engine::Ref<UiNotification>(ui->header->uiNotification) : engine::Ref<UiNotification>();
}

// The failure label of a friend operation; "" where a failure shows nothing without a message.
const char* SocialFailureLabel(int command) {
    switch (static_cast<SOCIAL>(command)) {
    case SOCIAL::ADD: return "lbl_social_add_failed";
    case SOCIAL::ACCEPT: return "lbl_social_accept_failed";
    case SOCIAL::REJECT: return "lbl_social_reject_failed";
    case SOCIAL::SEARCH: return "lbl_social_search_failed";
    case SOCIAL::APPLICATION_LIST: return "lbl_social_application_failed";
    case SOCIAL::REMOVE: return "lbl_social_remove_failed";
    case SOCIAL::INSPECT: return "lbl_social_inspect_failed";
    // BLACKLIST is one command that lands here although BlackListSocial sends it; ProcessSocial
    // then passes an empty fallback text.
    default: return "";
    }
}

} // namespace

// ---- mail

void GameManager::ProcessMailPacket(const N_Packet& packet) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiMailbox> mailbox = ui ? ui->GetMailbox() : engine::Ref<UiMailbox>();
    const bool ok = packet.status == 1;
    // The mail id comes as text; one that does not read is ignored.
    const std::optional<int> mailId = ParseDecimalInt(packet.msg);
    // A command of -1 is tested ahead of the switch and without regard to the status: it is
    // handled as a failed send, which gives the mailbox its SendFailed call and shows the send
    // notice.
    if (packet._msg == -1) {
        if (mailbox) mailbox->SendFailed();
        ShowFailureNotice(packet, ControlLabel("lbl_send_mail_failed"));
        return;
    }
    switch (static_cast<MAIL>(packet._msg)) {
    case MAIL::SYNC:
        // Status, record and mailbox must all be there. If one is missing, RefreshInbox is not
        // called and no notice is shown.
        if (const auto mails = PacketRecord<N_Mails>(packet); ok && mails && mailbox) mailbox->RefreshInbox(*mails);
        break;
    case MAIL::SEND: {
        if (!ok) {
            if (mailbox) mailbox->SendFailed();
            ShowFailureNotice(packet, ControlLabel("lbl_send_mail_failed"));
            break;
        }
        // The notice needs just the header, so it appears even when there is no mailbox. The
        // bookkeeping further down needs the mailbox, because that is where the cost and items
        // were captured.
        if (const engine::Ref<UiNotification> bar = NotificationBar(ui)) bar->SetMailSent();
        if (!mailbox) break;
        // The cost and items captured when the mail was sent, taken once: a repeated answer, or
        // a mailbox reopened before the answer, changes nothing.
        const std::optional<UiMailbox::SentMail> sent = mailbox->TakeSentMail();
        // The mailbox closes on a repeated answer too. What depends on the captured mail comes
        // after the next test, so a second answer cannot charge the player twice.
        mailbox->Hide();
        if (!sent) break;
        // The local balance is lowered before the header is refreshed; in the opposite order the
        // refresh would run while the old amount was still stored.
        if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->SubstractCrystal(sent->cost);
        // The UI reference needs no test of its own here: a mailbox was found, and it can only
        // have come from a UI that exists.
        if (ui->header) ui->header->SetData();
        mailbox->ClearSend();
        // The loop walks the mail held in the local value, not the form that was just cleared. The
        // quantity is negated because the items left the player: three sent potions go to the
        // inventory refresh as -3.
        for (const N_Item& item : sent->items) ui->RefreshInventoryNItem(item, -item.Quantity());
        break;
    }
    case MAIL::GET_ATTACHMENT:
        if (!ok) {
            // The mailbox can take back a failed claim only if the id was readable, while the
            // notice below appears either way.
            if (mailbox && mailId) mailbox->ClaimFailed(*mailId);
            ShowFailureNotice(packet, ControlLabel("lbl_claim_mail_failed"));
        } else if (mailbox && mailId) {
            mailbox->ShowClaimedPopup(*mailId);
        }
        break;
    case MAIL::DELETE:
        if (!ok) {
            ShowFailureNotice(packet, ControlLabel("lbl_delete_mail_failed"));
        } else if (mailbox && mailId) {
            // The entry is removed once the server has agreed. A success whose id does not read
            // leaves the inbox untouched and shows no notice.
            mailbox->DeleteFromInbox(*mailId);
            if (const engine::Ref<UiNotification> bar = NotificationBar(ui)) bar->SetMailDeleted();
        }
        break;
    case MAIL::RECEIVE:
        // A player who already has the mailbox open gets no new-mail marks.
        if (!ok || (mailbox && mailbox->IsShown())) break;
        if (ui && ui->home) {
            // Two places on the home screen are marked, the activity entry and the inbox entry.
            // The header's bar is told separately below, so it works without a home screen.
            NotificationManager::SetNotification(ui->home->notificationActivityParent, NotificationManager::DisableBy::ByOnDisable, 0);
            NotificationManager::SetNotification(ui->home->notificationInboxParent, NotificationManager::DisableBy::ByOnDisable, 0);
        }
        if (const engine::Ref<UiNotification> bar = NotificationBar(ui)) bar->SetHaveMail();
        break;
    default: break;
    }
}

// ---- chat

void GameManager::ProcessChatPacket(const N_Packet& packet) { StartRoutine(_ProcessChatPacket(packet), "chat"); }

// The packet is taken by value because the routine outlives the call that started it: a reference
// could dangle after the first wait. A single message is tried first, then a history, so the
// record that reads decides the path, not the command.
engine::Routine GameManager::_ProcessChatPacket(N_Packet packet) {
    // Tested after a wait before the manager is used again, since it may be gone when the routine
    // resumes.
    const engine::Ref<GameManager> self(this);
    if (const auto chat = PacketRecord<N_Chat>(packet)) {
        co_await engine::WaitForFixedUpdate();
        if (self) self->ProcessNewsNChat(*chat, packet._msg);
        co_return;
    }
    const auto history = PacketRecord<N_Chats>(packet);
    // An unreadable or empty history ends here and leaves gotChat as it was.
    if (!history || history->c.empty()) co_return;
    gotChat = true;
    // One history line a physics step, in order.
    for (const N_Chat& chat : history->c) {
        if (!self) co_return;
        self->ProcessNewsNChat(chat, packet._msg);
        // The wait follows the delivery, so the first line goes out at once. With three lines, the
        // second comes one step later and the third two steps later.
        co_await engine::WaitForFixedUpdate();
    }
}

// Passes one message on. A broadcast goes to the UI first and then also to the chat listeners;
// other commands reach the listeners alone.
void GameManager::ProcessNewsNChat(const N_Chat& chat, int command) {
    gotChat = true;
    if (command == static_cast<int>(Enums::CHAT_COMMAND::BROADCAST)) {
        // An empty broadcast stops here and reaches neither the UI nor the listeners. An empty
        // message of another kind is still passed on.
        if (chat.Message().empty()) return;
        if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->DisplayBroadcastMessage(&chat);
    }
    if (onChatReceived.Count() == 0) return;
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    // Ownership is decided by comparing nicknames exactly, including case. Without user data a
    // message counts as someone else's. Listeners get 2 for the player's own message and 1 for
    // another's.
    const bool own = users && chat.Sender() == users->Nickname();
    onChatReceived.Invoke(chat, own ? 2 : 1);
}

// ---- shop, news and purchases

void GameManager::ProcessRefreshShop(const N_Packet& packet) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const auto shops = PacketRecord<P_Shops>(packet);
    // The table is replaced only when the record was read; otherwise the stored shop data stays.
    if (shops && views) views->RefreshShopData(&shops->c);
    // The argument tells whether a shop record was read, not whether the packet's status was good.
    // The callback is not cleared here, so a later shop answer calls it again.
    if (onRefreshShopFinish) onRefreshShopFinish(shops != nullptr);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // This runs after the refresh so that the shop shows the new items. After an unreadable answer
    // it is filled from what was stored before.
    if (ui && ui->torqaShop && views) ui->torqaShop->SetData(views->GetShopItems(9));
}

void GameManager::ProcessRefreshNews(const N_Packet& packet) {
    const auto news = PacketRecord<P_Newss>(packet);
    if (packet.status != 1 || !news) return;
    if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) views->RefreshNewss(news->c);
    // The news is stored before the popup is opened, so it is in place when the popup code runs.
    // This also happens without a DataViewManager.
    newsGet = news;
    OpenPopUpNews();
}

void GameManager::ProcessDoExchange(const N_Packet& packet) {
    // Every answer ends the purchase in flight: the shop lets the next one be confirmed.
    const bool pending = isBuyItem;
    isBuyItem = false;
    if (packet.status != 1) {
        // The purchase callback is not called on failure, so the loading display is ended here.
        if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(false, false);
        ShowFailureNotice(packet, ControlLabel("lbl_buy_shop_failed"));
        return;
    }
    // An answer after the purchase was already answered (the player left the shop) is ignored.
    if (!pending) return;
    const auto purchase = PacketRecord<P_TxShop>(packet);
    // The callback gets null when the purchase record does not read. The pointer belongs to the
    // local record and must not be kept after the call.
    if (onBoughtItemWithBit) onBoughtItemWithBit(purchase.get());
}

// ---- friends

void GameManager::ProcessSocial(const N_Packet& packet) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const engine::Ref<UiMailbox> mailbox = ui ? ui->GetMailbox() : engine::Ref<UiMailbox>();
    const bool mailboxOpen = mailbox && mailbox->IsShown();
    // The mailbox keeps its own overlay while it loads the recipients.
    if (!mailboxOpen) HideBusyOverlay();
    const int command = packet._msg;
    if (packet.status != 1) {
        // On failure the waiting action learns its result before the notice is shown; on success
        // it learns it last, after the data has been handled.
        FinishSocialActivity(command, false);
        switch (static_cast<SOCIAL>(command)) {
        // These four fail quietly: the player sees no notice for them.
        case SOCIAL::SYNC:
        case SOCIAL::GET:
        case SOCIAL::ONLINE:
        case SOCIAL::OFFLINE: return;
        default: break;
        }
        const std::string label = SocialFailureLabel(command);
        // An empty label must not be looked up, so it is passed on as empty text instead of going
        // through ControlLabel.
        ShowFailureNotice(packet, label.empty() ? std::string() : ControlLabel(label));
        return;
    }
    const engine::Ref<UiSocialMenu> socialMenu = ui ? ui->GetSocialMenu() : engine::Ref<UiSocialMenu>();
    const engine::Ref<UiSocialChatPopUp> chatPopup = ui ? ui->GetSocialChatPopUp() : engine::Ref<UiSocialChatPopUp>();
    const engine::Ref<UiPlayerInfo> playerInfo = ui ? ui->GetUIPlayerInfo() : engine::Ref<UiPlayerInfo>();
    const bool chatOpen = chatPopup && chatPopup->IsShown();
    // From here the type of record that reads picks the branch: a P_Social, a plain N_Socials
    // list, or an inspected player. The command matters only inside the first branch.
    if (const auto social = PacketRecord<P_Social>(packet)) {
        const std::vector<N_Social>& list = social->socials.c;
        switch (static_cast<SOCIAL>(command)) {
        case SOCIAL::SYNC:
            if (views) {
                const engine::Ref<GameManager> self(this);
                // The callback holds a reference it can test instead of a bare pointer, so a
                // result delivered after the manager is gone is dropped.
                views->RefreshSocial(&list, [self](const std::optional<SocialResult>& result) {
                    if (self && self->onSyncSocialFinished) self->onSyncSocialFinished(result);
                });
            }
            if (socialMenu) socialMenu->RefreshRequestedList(*social);
            if (mailboxOpen) mailbox->ShowRecipients(*social);
            // An open chat takes precedence: the back button is bound to closing it, and a
            // player-info popup is not refreshed in the same pass.
            if (chatOpen) {
                ui->SetBackButtonDevice(engine::Action<>(*chatPopup, &UiSocialChatPopUp::Hide));
            } else if (playerInfo && playerInfo->IsShowing()) {
                playerInfo->RefreshRequestedList(*social);
                playerInfo->SyncPlayerInfoOtherPlayer();
            }
            break;
        case SOCIAL::ADD:
            if (ui && ui->header && ui->header->IsShown()) {
                if (const engine::Ref<UiNotification> bar = NotificationBar(ui)) bar->SetNewFriendRequest(social->social);
            }
            // The tab is changed to itself, and only while it is the current one, so a new request
            // does not pull the player away from another tab.
            if (socialMenu && socialMenu->IsShown() && socialMenu->tabState == UiSocialMenu::TabState::ApplicationList)
                socialMenu->ChangeTab(UiSocialMenu::TabState::ApplicationList);
            break;
        case SOCIAL::SEARCH:
            // The search result also sets an open player-info popup's non-friend state.
            if (views) views->GotSearchResult(&list);
            // Then all of them: players already asked show the request-sent mark.
            if (playerInfo && playerInfo->IsShowing()) playerInfo->NotFriend(list);
            break;
        case SOCIAL::APPLICATION_LIST:
            if (socialMenu) socialMenu->InitApplication(list);
            break;
        default: break;
        }
        // Online marks are updated after the switch, whatever the command was. The chat list takes
        // the whole list, while the social menu takes the single player of the record.
        if (chatOpen && chatPopup->GetChatFriendList()) chatPopup->GetChatFriendList()->RefreshStatusOnline(list);
        if (socialMenu && socialMenu->IsShown()) socialMenu->RefreshStatusOnline(social->social);
    } else if (const auto socials = PacketRecord<N_Socials>(packet); socials && views) {
        const engine::Ref<GameManager> self(this);
        // A plain list goes through the same refresh and the same callback as SYNC, but touches
        // none of the open screens.
        views->RefreshSocial(&socials->c, [self](const std::optional<SocialResult>& result) {
            if (self && self->onSyncSocialFinished) self->onSyncSocialFinished(result);
        });
    } else if (const auto inspect = PacketRecord<N_UserInspect>(packet)) {
        if (isPlayerInfo && ui) {
            // Null when the views are missing or do not know the id; the popup data below then
            // falls back.
            const std::shared_ptr<P_Torqa> torqa = views ? views->GetTorqaByIDRef(inspect->Torqa()) : nullptr;
            const engine::Ref<UIShadowBattle> lobby = ui->GetShadowBattleUI();
            // An open shadow-battle lobby takes just the opponent's avatar, and no popup is built
            // over it.
            if (lobby && lobby->IsShown()) {
                lobby->SetAvatarEnemyId(inspect->AvatarIconName());
            } else {
                PlayerInfoData data;
                data.id = inspect->ID();
                data.playerName = inspect->Nickname();
                data.avatarSpriteName = UIManager::GetAvatarIconName(inspect->AvatarIconName());
                // Icon and name fall back together, so the popup cannot pair a known icon with an
                // unknown name.
                data.torqaIconName = torqa ? inspect->Torqa() : UNKNOWN_TORQA_ICON;
                data.torqaName = torqa ? torqa->Name() : UNKNOWN_TORQA_NAME;
                data.winRate = inspect->WinRate();
                data.rating = inspect->Rating();
                data.totalBattle = inspect->TotalBattle();
                data.rank = inspect->Rank();
                if (torqa) data.gcte = inspect->gcte;
                ui->ShowPlayerInfo(data);
                ui->makeDimmerForPopup();
            }
        }
    } else if (views) {
        // A successful answer in which no record reads ends up here, whatever its command; null
        // takes the place of the search list.
        views->GotSearchResult(nullptr);
    }
    FinishSocialActivity(command, true);
}

void GameManager::FinishSocialActivity(int command, bool success) {
    // Only the answer of the waiting action calls it back: an online push or another friend
    // answer in between must not report that action done.
    if (command != socialActivityCommand) return;
    // Callback and command are cleared before the call. The callback may start another friend
    // action at once, and clearing afterwards would wipe that action's registration.
    engine::Action<bool> done = onSocialActivity;
    onSocialActivity = {};
    socialActivityCommand = 0;
    if (done) done(success);
}

// ---- daily-login list

void GameManager::ProcessDaily(const N_Packet& packet) {
    if (const auto daily = PacketRecord<P_DailyLogin>(packet)) {
        if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) views->RefreshDailyLogins(daily.get());
    }
    // The overlay goes away even when the list did not read, so a bad answer does not leave the
    // player blocked.
    HideBusyOverlay();
}
