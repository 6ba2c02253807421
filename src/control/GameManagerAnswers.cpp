// What the controller does with the server's answers: the one dispatch by request code, the
// post-login records, the reload burst, the news and the waiting daily reward.
#include "battle/GameplayManager.h"
#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "data/DataManager.h"
#include "data/DataViewManager.h"
#include "data/N_Daily.h"
#include "data/N_PostLogin.h"
#include "data/P_Equipped.h"
#include "data/P_News.h"
#include "data/P_Torqa.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "ui/battle/UiGameplay.h"
#include "ui/framework/UIBackground.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/meta/UiDailyMenu.h"
#include "ui/meta/UiNewsPopup.h"
#include "ui/torqa/UiManageTorqaList.h"
#include "ui/torqa/UiWorkshopMenu.h"

using CODE = N_Constants::REQUEST::CODE;

// ---- dispatch

void GameManager::OnPacketReceived(const N_Packet& packet) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // The pointer form of any_cast gives null for another type instead of throwing; the second
    // test covers a packet that holds a null shared pointer.
    if (const auto* ping = std::any_cast<std::shared_ptr<N_PingPong>>(&packet.obj); ping && *ping) {
        if (ui && ui->header) {
            ui->header->SetSignal((*ping)->latency);
            const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
            // During a battle the latency goes to both the header and the battle display, and the
            // dispatch ends here.
            if (gameplay && gameplay->IsGameplay()) {
                if (ui->gameplay) ui->gameplay->SetSignal((*ping)->latency);
                return;
            }
        }
        // Outside a battle the latency packet goes on with its code NONE, which nothing handles.
    }
    switch (packet.code) {
    case CODE::SYNC_TIME:
        // The header shows the server time in local time; no fixed offset is added.
        if (ui && ui->header) ui->header->SetTimeServer(packet.msg);
        // The text is stored with the local unscaled time of its arrival, so the two belong
        // together. An empty message leaves the earlier pair untouched.
        if (!packet.msg.empty()) {
            timeServer = packet.msg;
            timeServerAt = engine::Time::UnscaledTime();
        }
        break;
    case CODE::POST_LOGIN: ProcessPostLoginData(packet); break;
    case CODE::CHAT: ProcessChatPacket(packet); break;
    case CODE::USER_ACTIVITY: ProcessUserActivity(packet); break;
    case CODE::EQUIPPED: ProcessEquipped(packet); break;
    case CODE::REFRESH_SHOP: ProcessRefreshShop(packet); break;
    case CODE::REFRESH_NEWS: ProcessRefreshNews(packet); break;
    case CODE::DO_EXCHANGE: ProcessDoExchange(packet); break;
    case CODE::BATTLE_STAGE: ProcessBattleStage(packet); break;
    case CODE::BATTLE_SHADOW: ProcessShadowFight(packet); break;
    case CODE::SOCIAL: ProcessSocial(packet); break;
    case CODE::DAILY: ProcessDaily(packet); break;
    case CODE::ACTIVITY: ProcessActivity(packet); break;
    case CODE::MAIL: ProcessMailPacket(packet); break;
    case CODE::VOVOZUV_CODEX_TRAIL: ProcessVovozuvCodexTrail(packet); break;
    // The latency packet, the workshop sync, the movement test, kicks (the client turns them
    // into a disconnection), pushes and PVP: nothing here.
    default: break;
    }
}

// The server's own text wins over the fallback. With both empty no popup opens, so a caller that
// wants a notice in every case must pass a fallback. The last popup argument tells whether the
// text came from the server.
void GameManager::ShowFailureNotice(const N_Packet& packet, const std::string& fallbackText) {
    std::string text = packet.msg;
    if (text.empty()) text = fallbackText;
    if (text.empty()) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    ui->ShowMessagePopUp("", text, ControlLabel("lbl_okay"), "", {}, false, true, 1, false, "", true, false,
                         !packet.msg.empty());
}

// ---- post-login

void GameManager::ProcessPostLoginData(const N_Packet& packet) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // A refusal removes the busy overlay and leaves without SuccesPotLoginned, so postLogined
    // stays unset and a later accepted answer can still run the login steps.
    if (packet.status == 0) {
        if (ui) ui->ActivateLoadingProcess(false, false);
        // A registration refused because the name is taken: the tutorial may suggest another.
        if (isTutorial && tutorialManager && packet.msg == TutorialManager::NAME_TAKEN) tutorialManager->PreventDuplicateNickname(packet.msg);
        return;
    }
    if (packet.status != 1 || !packet.obj.has_value()) return;
    if (ui) ui->ActivateLoadingProcess(false, false);
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (!users || !users->GetPuser()) {
        // No player record to apply it to: dropped, and no burst for this answer.
        engine::LogWarning("post-login record dropped: no player record yet");
        return;
    }
    // The type held in the packet decides what is updated, as there is no sub-command. any_cast
    // matches exact types, so a vector of shared pointers and a vector of plain records are
    // different cases. A type that matches none changes no data but still reaches
    // SuccesPotLoginned.
    const std::any& obj = packet.obj;
    if (const auto* items = std::any_cast<std::vector<std::shared_ptr<P_Item>>>(&obj)) {
        if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) views->SetAllOwnedItems(items);
        if (ui && ui->workshopMenu) ui->workshopMenu->showAllItems();
    } else if (const auto* torqas = std::any_cast<std::vector<std::shared_ptr<P_Torqa>>>(&obj)) {
        users->UpdateTorqa(torqas);
        if (ui && ui->manageTorqaList) ui->manageTorqaList->Init();
    } else if (const auto* potions = std::any_cast<std::vector<P_ItemEquipped>>(&obj)) {
        std::vector<std::shared_ptr<P_ItemEquipped>> slots;
        slots.reserve(potions->size());
        // The answer holds plain records while the user data takes shared ones, so each slot is
        // copied into its own shared record.
        for (const P_ItemEquipped& slot : *potions) slots.push_back(std::make_shared<P_ItemEquipped>(slot));
        users->SetEquippedPotion(&slots);
    } else if (const auto* equipped = std::any_cast<std::vector<P_TorqaEquipped>>(&obj)) {
        // Just the first entry is used. An empty list keeps the equipped torqa and background as
        // they were, yet the user display is still refreshed.
        if (!equipped->empty()) {
            const std::shared_ptr<P_Torqa>& torqa = equipped->front().obj;
            users->SetEquippedTorqa(torqa);
            if (torqa && ui && ui->particleBackground) ui->particleBackground->ChangeBackground(torqa->id);
        }
        if (ui) ui->UpdateUserData();
    } else if (const auto* daily = std::any_cast<std::shared_ptr<N_DailyLoginPostLogin>>(&obj)) {
        // A null daily record leaves the method at once, so it does not count as the completed
        // post-login.
        if (!*daily) return;
        const std::vector<std::shared_ptr<P_Item>>& reward = (*daily)->items;
        // The first item decides whether there is a reward at all. Later null items keep their
        // place with quantity 0, so both lists stay aligned by index: an item of quantity 3
        // followed by a null gives quantities 3 and 0.
        if (!reward.empty() && reward.front()) {
            quantityitemDailyReward.clear();
            itemDailyReward.clear();
            for (const std::shared_ptr<P_Item>& item : reward) {
                quantityitemDailyReward.push_back(item ? item->quantity : 0);
                itemDailyReward.push_back(item);
            }
            // The reward is only parked here; ShowDailyReward shows it and clears the flag.
            isDailyRewardWait = true;
        }
    } else if (const auto* chips = std::any_cast<std::vector<P_AugChipEquipped>>(&obj)) {
        if (ui && ui->workshopMenu) ui->workshopMenu->SyncAugmented(chips);
    }
    SuccesPotLoginned();
}

// Several post-login records arrive as separate answers, and each accepted one ends here;
// postLogined lets the first through and turns the rest away.
void GameManager::SuccesPotLoginned() {
    if (postLogined) return;
    postLogined = true;
    StartTutorialCheck();
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const std::shared_ptr<P_User> user = users ? users->GetPuser() : nullptr;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // If the screen manager is not initialised yet, nothing is sent from here, and postLogined
    // keeps this method from trying again. The burst is then left to the start view, which calls
    // ReloadPotLoginned under its own burstSent guard.
    if (user && user->PendingAction() != 1 && ui && ui->isInited) ReloadPotLoginned();
}

void GameManager::ReloadPotLoginned() {
    // Once a login: the first of the post-login answer and the screen manager's start view sends it.
    if (burstSent) return;
    burstSent = true;
    ++reloadBursts;
    const engine::Ref<X_CommandManager> commands = X_Client::CommandManager();
    if (!commands) return;
    commands->RefreshNews(langUsed);
    commands->SyncTime();
    commands->DoMail(Enums::MAIL_COMMAND::SYNC, "", "", "", "", nullptr);
    commands->DoUserActivity(Enums::USER_ACTIVITY_COMMAND::SYNC_DAILY_REWARDS, -1, -1, -1, "", -1, "");
    commands->DoGCT(Enums::GCT_COMMAND::SYNC_ALL, "", "", -1);
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const std::shared_ptr<P_User> user = users ? users->GetPuser() : nullptr;
    // Step 7 sends no advert request, step 8 is the first that does.
    if (user && user->TutorialStep() > 7) SendRewardedAdsRequest(false, "");
    for (const Enums::ACTIVITY_COMMAND command :
         {Enums::ACTIVITY_COMMAND::COUNTER_CLAIM_GET, Enums::ACTIVITY_COMMAND::COUNTER_GET,
          Enums::ACTIVITY_COMMAND::ACHIEVEMENT_GET, Enums::ACTIVITY_COMMAND::MISSION_GET, Enums::ACTIVITY_COMMAND::STAGE_GET})
        commands->DoActivity(command, false, "", nullptr, 0);
}

// Nothing opens during the tutorial or below phase 8. Without news the waiting daily reward takes
// its turn; with news the popup is filled at most once, until newsAlreadyOpened is cleared
// elsewhere.
void GameManager::OpenPopUpNews() {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (isTutorial || !users || users->TutorialPhase() < 8) return;
    if (!newsGet) {
        ShowDailyReward();
        return;
    }
    if (newsAlreadyOpened) return;
    newsAlreadyOpened = true;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    // With a settings popup present, news is held back while that popup is open, and the shown
    // flag is set along with the data. Without one, the news popup just receives its data.
    if (ui->settingsPopup) {
        if (ui->settingsPopup->IsShown()) return;
        if (ui->newsPopup) ui->newsPopup->SetData(newsGet);
        ui->SetPopupNewsShown(true);
    } else if (ui->newsPopup) {
        ui->newsPopup->SetData(newsGet);
    }
}

void GameManager::ShowDailyReward() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (isDailyRewardWait) {
        // The tutorial leaves the reward and its flag in place, so a later call can still show it.
        if (isTutorial) return;
        if (ui) ui->ShowRewardPopUp({}, itemDailyReward, quantityitemDailyReward, true);
        // The lists are emptied after the popup has been given them, and clearing the flag keeps a
        // second call from showing the same reward again.
        itemDailyReward.clear();
        quantityitemDailyReward.clear();
        isDailyRewardWait = false;
    }
    if (isTutorial || !ui) return;
    // Reached with or without a reward: the device's back button is bound to the daily menu when
    // that is open, otherwise to the home check.
    if (ui->dailyMenu && ui->dailyMenu->IsShown()) ui->SetBackButtonDevice(engine::Action<>(*ui->dailyMenu, &UiDailyMenu::BackToHome));
    else ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
}
