// The user-activity, equipment and activity answers: the synced player record, choosing the first
// Torqa or the avatar, items used, sold, unpacked, built or converted, the rename, daily rewards,
// equipment and chip slots, account binding, the leaderboard's reset, achievements, missions,
// counters, claims, stages and the battle check.
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "battle/GameplayManager.h"
#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "control/PacketRecord.h"
#include "control/NotificationManager.h"
#include "data/B_Achievement.h"
#include "data/B_Mission.h"
#include "data/DataManager.h"
#include "data/DataViewManager.h"
#include "data/N_Daily.h"
#include "data/N_Item.h"
#include "data/N_Login.h"
#include "data/N_PostLogin.h"
#include "data/P_Equipped.h"
#include "data/P_Item.h"
#include "data/P_Torqa.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/TextHelper.h"
#include "engine/core/Time.h"
#include "engine/ui/RichText.h"
#include "foundation/N_Constants.h"
#include "foundation/Util.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "platform/PlatformScript.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/UIBackground.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiHome.h"
#include "ui/meta/UIRenamePopup.h"
#include "ui/meta/UiAchievement.h"
#include "ui/meta/UiDailyMenu.h"
#include "ui/meta/UiLeaderBoard.h"
#include "ui/meta/UiNotification.h"
#include "ui/torqa/UiConvert.h"
#include "ui/torqa/UiWorkshopMenu.h"

using USER = Enums::USER_ACTIVITY_COMMAND;
using EQUIPPED = Enums::EQUIPPED_COMMAND;
using ACTIVITY = Enums::ACTIVITY_COMMAND;

namespace {

/// Calls the use's callback once and drops it: a build's answer carries its items and the use at
/// once, and the convert view is entered once.
void CallUsedItem(GameManager& game, bool used) {
    // The member is emptied before the callback runs, so a callback that sets a new onUsedItem
    // keeps it, and a second call for the same use finds nothing to run.
    const engine::Action<bool> done = std::exchange(game.onUsedItem, {});
    if (done) done(used);
}

// Only the number in _msg is compared, and it does not say which enum it came from. The caller
// must therefore test a packet against the command enum of the family it was handed to.
bool Is(USER command, const N_Packet& packet) { return packet._msg == static_cast<int>(command); }
bool Is(ACTIVITY command, const N_Packet& packet) { return packet._msg == static_cast<int>(command); }

// A missing manager, screen or menu counts as no match, so two absent objects are not taken for
// the same menu.
bool IsMenu(const engine::Ref<UIManager>& ui, const engine::Component* screen, engine::Ref<engine::GameObject> menu) {
    return ui && screen && menu && menu == engine::Ref<engine::GameObject>(screen->GetGameObject());
}

// The latest moment a reset time may name: the last second of the year 9999.
constexpr std::int64_t LATEST_RESET_SECONDS = 253402300799;

// The server time text of a time sync: whole milliseconds after 1970, decimal digits only.
std::optional<std::int64_t> ParseServerMillis(const std::string& text) {
    std::int64_t millis = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), millis);
    // The whole text has to be used up by the number. "1700000000000" is accepted, while "17x"
    // stops short of the end, "-5" is not above 0 and a number too large for 64 bits sets the
    // error, so these give no value, just as an empty text does.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || millis <= 0) return std::nullopt;
    return millis;
}

} // namespace

// The step is kept in two places, the user data and the tutorial manager, and both are written
// here so that they agree. The answers below set 4 after a convert, 5 after a built "GD" item, 6
// after a chip change, 7 after an item change and 8 after a torqa change.
void GameManager::SetTutorialStep(int step) {
    if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->SetTutorialStep(step);
    if (tutorialManager) tutorialManager->tutorialPhase = step;
}

// ---- user activity

void GameManager::ProcessUserActivity(const N_Packet& packet) {
    // The tests after this one are not exclusive: one answer may pass several of them. A USE_ITEM
    // answer that carries N_Items first runs UserActivityGetNItems and then UserActivityUseItem,
    // so whichever reaches CallUsedItem first uses up the callback.
    if (packet.status != 1) return UserActivityFailed(packet);
    if (Is(USER::CHOOSE_TORQA, packet)) {
        HideBusyOverlay();
        // For this command the message text is the id of the chosen torqa, not a text for the
        // player. Outside the tutorial the answer only removes the overlay.
        if (isTutorial) UserActivityChooseTorqa(packet.msg);
    }
    if (Is(USER::CHOOSE_AVATAR, packet)) {
        AvatarChoiceAnswered(true);
        SendUserSync();
        HideBusyOverlay();
    }
    if (PacketRecord<P_User>(packet)) UserActivityGetPUser(packet);
    if (PacketRecord<N_Items>(packet)) UserActivityGetNItems(packet);
    if (Is(USER::USE_ITEM, packet)) UserActivityUseItem();
    if (Is(USER::SYNC_DAILY_REWARDS, packet)) UserActivitySyncDailyRewards(packet);
    if (Is(USER::SKIP_TUTORIAL, packet) && tutorialManager) tutorialManager->ShowFinalTutorial();
}

void GameManager::UserActivityFailed(const N_Packet& packet) {
    HideBusyOverlay();
    if (Is(USER::CHOOSE_AVATAR, packet)) AvatarChoiceAnswered(false);
    // The server's own text wins over every label below. Without one, the two choices have a label
    // each, a refused USE_ITEM is explained only inside an open rename popup, and other commands
    // end without a notice.
    if (!packet.msg.empty()) return ShowFailureNotice(packet, "");
    if (Is(USER::CHOOSE_TORQA, packet)) return ShowFailureNotice(packet, ControlLabel("lbl_choose_torqa_failed"));
    if (Is(USER::CHOOSE_AVATAR, packet)) return ShowFailureNotice(packet, ControlLabel("lbl_choose_avatar_failed"));
    if (!Is(USER::USE_ITEM, packet)) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui || !ui->renamePopup || !ui->renamePopup->IsShown()) return;
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const std::string nickname = users ? users->Nickname() : std::string();
    // Letter case is ignored: asking for "ABC" while being called "abc" is answered as the same
    // name and not with the general refusal that quotes the name.
    if (engine::text::ToUpper(tempRename) == engine::text::ToUpper(nickname)) {
        ui->renamePopup->SetErrorMessage(ControlLabel("lbl_same_name"));
        return;
    }
    // The requested name is the player's own typing: shown as typed inside the green tag.
    const std::string name = "<color=green>" + engine::EscapeRichText(tempRename) + "</color>";
    ui->renamePopup->SetErrorMessage(server::Util::GetFormattedString(ControlLabel("lbl_42c"), name));
}

void GameManager::UserActivityChooseTorqa(const std::string& torqaId) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const std::shared_ptr<P_Torqa> torqa = views ? views->GetTorqaByIDRef(torqaId) : nullptr;
    // An id the view manager does not know stops the whole step: nothing is equipped, and the
    // tutorial is not told of a success.
    if (!torqa) return;
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (users) users->SetEquippedTorqa(torqa);
    if (ui) ui->UpdateUserData();
    if (tutorialManager) tutorialManager->OnSuccesChooseTorqa();
    if (users) {
        // UpdateTorqa takes a list, so the single new torqa is passed as a list of one.
        const std::vector<std::shared_ptr<P_Torqa>> unlocked{torqa};
        users->UpdateTorqa(&unlocked);
    }
    if (ui && ui->particleBackground) ui->particleBackground->ChangeBackground(torqa->id);
}

void GameManager::UserActivityGetPUser(const N_Packet& packet) {
    // The record in a TUTORIAL_STEP answer is not applied; it only leads to a sync request. The
    // player record is taken over from a SYNC answer alone.
    if (Is(USER::TUTORIAL_STEP, packet)) SendUserSync();
    else if (Is(USER::SYNC, packet)) ApplySyncedUser(PacketRecord<P_User>(packet));
}

// The items do not say what the player did to get them, so the workshop's doUserActivity decides
// how they are treated. The energy chooser comes before that and ends the method, and without a
// workshop nothing further is done with the items.
void GameManager::UserActivityGetNItems(const N_Packet& packet) {
    HideBusyOverlay();
    const auto received = PacketRecord<N_Items>(packet);
    if (!received) return;
    const std::vector<N_Item>& items = received->Collections();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (!ui) return;
    const bool anyBit = std::any_of(items.begin(), items.end(), [](const N_Item& i) { return i.ItemID() == N_Constants::BIT; });
    if (anyBit && ui->header) ui->header->SetData();
    // An energy pack used from the top bar's chooser: its answer is the chooser's alone, which
    // credits the energy and spends that pack wherever the player is.
    if (ui->header && ui->header->isEnergyPopUpOpened) {
        // Only the first item's quantity is handed on; an empty list leaves the chooser as it is.
        if (!items.empty()) ui->header->UnpackSucces(items.front().Quantity());
        return;
    }
    const engine::Ref<UiWorkshopMenu> workshop = ui->GetWorkshop();
    if (!workshop) return;
    using ACTION = UiWorkshopMenu::DoUserActivity;
    // The pending action is copied once, so a call below that changes the workshop's field cannot
    // make a second branch run for the same answer. At most one of the four branches matches.
    const ACTION pending = workshop->doUserActivity;
    const bool workshopActive = IsMenu(ui, workshop.Get(), ui->GetMenuActive());
    // The popup and the removal of the pack both depend on the workshop being the active menu with
    // the pack tab or the full tab chosen. With another tab open, this branch does neither.
    if (workshopActive && pending == ACTION::Unpack &&
        (workshop->tabInventory == UiWorkshopMenu::TAB_INVENTORY_PACK || workshop->tabInventory == UiWorkshopMenu::TAB_INVENTORY_ALL)) {
        ui->ShowRewardPopUp(items, {}, {}, true);
        // One pack is spent for the whole answer, whether it gave one item or ten, so this stays
        // outside any loop over the items.
        workshop->SubstractItem(workshop->GetItemSelectedId(), 1);
    }
    if (pending == ACTION::Sell) {
        for (const N_Item& item : items) {
            if (item.ItemID() != N_Constants::BIT) continue;
            // The answer carries the new total, not the amount earned.
            if (users) users->SetBit(item.Quantity());
            // The header is refreshed a second time here because the total has only now been
            // stored; the refresh near the top of the method ran before SetBit.
            if (ui->header) ui->header->SetData();
            workshop->ItemSold();
        }
    }
    if (pending == ACTION::Build) {
        // This runs before the items are looked at and also when the list is empty, so the caller
        // waiting on the use is answered in either case.
        CallUsedItem(*this, true);
        // The convert view is told whether the menu before the current one was the workshop. The
        // comparison is by game object, so a missing previous menu gives false.
        const bool fromWorkshop = IsMenu(ui, workshop.Get(), ui->GetMEnuBerfore());
        for (const N_Item& item : items) {
            // The start of the id picks the treatment: "GD" ids go to the torqa view, "IM" ids to
            // the item view and the inventory, and other ids are passed over.
            if (item.ItemID().starts_with("GD")) {
                if (ui->convert) ui->convert->SetTorqaConvert(item.ItemID(), fromWorkshop);
                if (isTutorial) SetTutorialStep(5);
            } else if (item.ItemID().starts_with("IM")) {
                if (ui->convert) ui->convert->SetItemConvert(item.ItemID(), std::to_string(item.Quantity()));
                ui->RefreshInventoryNItem(item, item.Quantity());
            }
        }
        // One build or evolution spends its material once, however many items it gave.
        ui->SubstracItemEvolve();
    }
    if (pending == ACTION::Convert) {
        const engine::Ref<DataViewManager> views = DataViewManager::Instance();
        for (const N_Item& item : items) {
            if (!item.ItemID().starts_with("IM")) continue;
            const std::shared_ptr<const P_Item> known = views ? views->GetItemByID(item.ItemID()) : nullptr;
            // The name is used only if the record found really carries the requested id, so the
            // view never shows another item's name. The inventory is refreshed either way, as it
            // needs just the id and the quantity.
            if (known && known->id == item.ItemID()) workshop->SetGetConvert(item.ItemID(), known->name, item.Quantity());
            ui->RefreshInventoryNItem(item, item.Quantity());
            // This sits inside the loop and after the prefix test, so the tutorial moves on only
            // when the convert gave an "IM" item.
            if (isTutorial) {
                SetTutorialStep(4);
                if (tutorialManager) tutorialManager->OnGetRandomBlueprint();
            }
        }
    }
}

void GameManager::UserActivityUseItem() {
    HideBusyOverlay();
    // If a build's answer has already run the callback through UserActivityGetNItems, this call
    // finds it empty and does nothing.
    CallUsedItem(*this, true);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // With the rename popup open the item used was the rename ticket.
    if (!ui || !ui->renamePopup || !ui->renamePopup->IsShown()) return;
    if (ui->workshopMenu) ui->workshopMenu->SubstractItem(RENAME_TICKET, 1);
    ui->renamePopup->Hide();
    // The new name comes from tempRename, the name that was asked for, because the answer itself
    // is not read here. tempRename must therefore stay unchanged from the request until this
    // point.
    if (ui->header) ui->header->Rename(tempRename);
    RetryConnection();
}

void GameManager::UserActivitySyncDailyRewards(const N_Packet& packet) {
    HideBusyOverlay();
    const auto* rewards = PacketValue<std::vector<std::shared_ptr<P_Item>>>(packet);
    // An empty list, or one whose first entry is null, is dropped before the clearing below, so
    // the rewards already held stay in place.
    if (!rewards || rewards->empty() || !rewards->front()) return;
    itemDailyReward.clear();
    quantityitemDailyReward.clear();
    for (const std::shared_ptr<P_Item>& item : *rewards) {
        itemDailyReward.push_back(item);
        // A null entry further on is kept with quantity 0 so that both lists keep the same length
        // and order. Rewards of 5, null and 2 give the quantities 5, 0 and 2, and an index means
        // the same reward in both.
        quantityitemDailyReward.push_back(item ? item->quantity : 0);
    }
    // Raised last, when both lists are complete, so the flag never stands for a half-filled set.
    isDailyRewardWait = true;
}

// ---- equipment

void GameManager::ProcessEquipped(const N_Packet& packet) {
    HideBusyOverlay();
    // Worked out before the status is checked, since a refused slot opening needs its own label
    // and must also answer its caller.
    const bool openSlot = packet._msg == static_cast<int>(EQUIPPED::OPEN_SLOT);
    if (packet.status != 1) {
        // Every failed equipment answer tells the player; a failed slot opening also tells its caller.
        ShowFailureNotice(packet, ControlLabel(openSlot ? "lbl_open_augslot_failed" : "lbl_equip_process_failed"));
        // A refused change leaves the slots as the server last confirmed them, not as chosen.
        const engine::Ref<UIManager> ui = UIManager::Instance();
        if (const engine::Ref<UiWorkshopMenu> workshop = ui ? ui->GetWorkshop() : engine::Ref<UiWorkshopMenu>()) {
            if (packet._msg == static_cast<int>(EQUIPPED::CHANGE_AUG_CHIPS)) workshop->OnAugmentedChanged(false);
            if (packet._msg == static_cast<int>(EQUIPPED::CHANGE_ITEMS)) workshop->OnPotionsRefused();
        }
        if (openSlot) {
            // The callback is copied out and the member cleared before the call. A callback that
            // opens another slot can then set a new onOpenedSlot without having it wiped
            // afterwards.
            const engine::Action<bool> done = onOpenedSlot;
            onOpenedSlot = {};
            if (done) done(false);
        }
        return;
    }
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // The raw number is cast without a range check; a number that matches no case ends in the
    // default branch and changes nothing.
    switch (static_cast<EQUIPPED>(packet._msg)) {
    case EQUIPPED::SYNC:
        // Of the four sync deliveries only the chip slots are applied here.
        if (const auto* chips = PacketValue<std::vector<P_AugChipEquipped>>(packet); chips && ui && ui->workshopMenu)
            ui->workshopMenu->SyncAugmented(chips);
        break;
    case EQUIPPED::CHANGE_TORQA: ProcessChangeTorqaEquipped(packet); break;
    case EQUIPPED::CHANGE_ITEMS: ProcessChangeItemEquipped(packet); break;
    case EQUIPPED::CHANGE_AUG_CHIPS:
        // The counterpart of the refusal above: true confirms the chosen chips, where false sends
        // them back to the last confirmed state.
        if (ui && ui->workshopMenu) ui->workshopMenu->OnAugmentedChanged(true);
        if (isTutorial) {
            SetTutorialStep(6);
            if (tutorialManager) tutorialManager->OnCloseSetAugmented();
        }
        break;
    case EQUIPPED::OPEN_SLOT: {
        const engine::Action<bool> done = onOpenedSlot;
        onOpenedSlot = {};
        if (done) done(true);
        break;
    }
    default: break;
    }
}

void GameManager::ProcessChangeTorqaEquipped(const N_Packet& packet) {
    const auto change = PacketRecord<P_ChangeTorqaEquipped>(packet);
    if (!change) return;
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const std::shared_ptr<P_Torqa> torqa = views ? views->GetTorqaByID(change->newTorqa) : nullptr;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // The user data is set before UpdateTorqaEquippedOnUI is called below, as that call is given
    // no torqa of its own.
    if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->SetEquippedTorqa(torqa);
    if (torqa && ui && ui->particleBackground) ui->particleBackground->ChangeBackground(torqa->id);
    if (ui) ui->UpdateTorqaEquippedOnUI();
    // Unlike onUsedItem, onOpenedSlot and onClaimed, this callback is not cleared here, so the
    // same listener can hear of later changes too.
    if (onTorqaChanged) onTorqaChanged(true);
    if (isTutorial) SetTutorialStep(8);
}

void GameManager::ProcessChangeItemEquipped(const N_Packet& packet) {
    const auto* changes = PacketValue<std::vector<P_ChangeItemEquipped>>(packet);
    if (!changes) return;
    // The stored potions are changed first, because UpdatePotionEquippedOnUI is called without the
    // changes and cannot get them from this call.
    if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->SetEquippedPotionPChangeItemEquipped(*changes);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        ui->UpdatePotionEquippedOnUI();
        ui->ActivateLoadingProcess(false, false);
        ui->RemoveDimmerForPopup();
    }
    if (isTutorial) {
        SetTutorialStep(7);
        if (tutorialManager) tutorialManager->OnCloseSetItem();
    }
}

// ---- activities

void GameManager::ProcessActivity(const N_Packet& packet) {
    // Any claim answer, with or without its items, ends the wait: the overlay goes and the next
    // claim may be sent.
    if (Is(ACTIVITY::ACHIEVEMENT_CLAIM, packet) || Is(ACTIVITY::MISSION_CLAIM, packet)) {
        claimPending = false;
        HideBusyOverlay();
    }
    // From here the first match ends the method, so the order of the tests is their priority.
    // Claims do not return above: a successful one goes on to ProcessActivityByRecord with its
    // items, a failed one to its own test further down.
    if (Is(ACTIVITY::SHADOW_FIGHT_RESET_TIME, packet)) return ProcessActivityShadowFightResetTime(packet);
    if (Is(ACTIVITY::BIND_ACCOUNT, packet)) return ProcessActivityBindAccount(packet);
    if (Is(ACTIVITY::LATEST_VERSION, packet)) {
        const engine::Ref<UIManager> ui = UIManager::Instance();
        if (ui && ui->home) ui->home->CheckUpdate();
        return;
    }
    if (PacketRecord<N_Ads>(packet)) return ProcessActivityGetNAds(packet);
    if (Is(ACTIVITY::REWARDED_ADS_POSSIBLE_REWARDS, packet)) return ProcessActivityGetRewardedAdsPossibleRewards(packet);
    // Failed video starts and ends carry no record: routed by their sub-command, so the player
    // hears of them and the overlay goes.
    if (packet.status != 1 && (Is(ACTIVITY::REWARDED_ADS_START, packet) || Is(ACTIVITY::REWARDED_ADS_END, packet)))
        return ProcessActivityGetNRewardedAds(packet);
    // Failed claims are taken out before the record tests, so they reach the same failure path
    // with or without an N_Items record. That path tests the status before it asks for the record.
    if (packet.status != 1 && (Is(ACTIVITY::ACHIEVEMENT_CLAIM, packet) || Is(ACTIVITY::MISSION_CLAIM, packet)))
        return ProcessActivityGetNItems(packet);
    if (ProcessActivityByRecord(packet)) return;
    if (Is(ACTIVITY::M, packet)) return ProcessActivityM(packet);
    if (PacketRecord<N_IsInBattle>(packet)) return ProcessActivityGetNIsInBattle(packet);
    if (Is(ACTIVITY::REWARDED_ADS_END_BATTLE, packet)) ProcessActivityRewardedAdsEndBattle(packet);
}

// The result says whether the record's type was recognised, not whether anything was applied.
// Failed or empty answers still give true, which keeps ProcessActivity from trying them as
// something else.
bool GameManager::ProcessActivityByRecord(const N_Packet& packet) {
    const bool ok = packet.status == 1;
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (PacketRecord<N_RewardedAds>(packet)) {
        ProcessActivityGetNRewardedAds(packet);
    } else if (const auto achievements = PacketRecord<B_Achievements>(packet)) {
        // The overlay goes before the status is tested, so a failed or empty answer does not leave
        // the player waiting. The missions, counters and stages below keep the same order.
        HideBusyOverlay();
        // An empty list is treated as no news: the achievements already held are kept and not
        // replaced by nothing.
        if (!ok || achievements->c.empty() || !views) return true;
        std::vector<B_Achievement> rows;
        // The record holds its rows through pointers, some of which may be null. The valid ones
        // are copied into a plain list, as RefreshAchievements works on values; the missions are
        // handled alike.
        for (const auto& row : achievements->c) if (row) rows.push_back(*row);
        views->RefreshAchievements(&rows);
        if (ui) ui->SetAchievementList();
    } else if (const auto missions = PacketRecord<B_Missions>(packet)) {
        HideBusyOverlay();
        if (!ok || missions->c.empty() || !views) return true;
        std::vector<B_Mission> rows;
        for (const auto& row : missions->c) if (row) rows.push_back(*row);
        views->RefreshMission(&rows);
        if (ui) ui->SetDailyMissionList();
    } else if (const auto counters = PacketRecord<N_Counters>(packet)) {
        HideBusyOverlay();
        // N_Counters is the list form and goes to the view manager whole. The single N_Counter is
        // another type and has its own handler, which also deals with completed counters.
        if (ok && views && (Is(ACTIVITY::COUNTER_GET, packet) || Is(ACTIVITY::COUNTER_UPDATE, packet))) views->GetCounter(&counters->c);
    } else if (PacketRecord<N_Counter>(packet)) {
        ProcessActivityGetNCounter(packet);
    } else if (PacketRecord<N_Items>(packet)) {
        ProcessActivityGetNItems(packet);
    } else if (const auto claims = PacketRecord<N_CounterClaims>(packet)) {
        if (!ui) return true;
        HideBusyOverlay();
        if (ok && views && Is(ACTIVITY::COUNTER_CLAIM_GET, packet)) views->GetCounterClaim(&claims->c);
    } else if (const auto stages = PacketRecord<N_TrStages>(packet)) {
        HideBusyOverlay();
        if (ok) {
            if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->SyncUnlockedStages(stages.get());
        }
    } else {
        // With no known record the caller goes on to the tests that follow: M, the battle check
        // and the double reward after a battle.
        return false;
    }
    return true;
}

void GameManager::ProcessActivityShadowFightResetTime(const N_Packet& packet) {
    if (packet.status != 1) {
        if (UIManager::Instance()) ShowFailureNoticeByNumber(packet);
        return;
    }
    const std::int64_t* seconds = PacketValue<std::int64_t>(packet);
    if (!seconds) return;
    // A reset time before 1970 or past any calendar the clock shows is not a time: ignored.
    if (*seconds <= 0 || *seconds > LATEST_RESET_SECONDS) {
        engine::LogWarning("The leaderboard's reset time " + std::to_string(*seconds) + " is not a time; ignored");
        return;
    }
    // The time is stored even when this object is inactive; only the start of the countdown
    // depends on it being active in the hierarchy.
    endTimeLeaderBoard = *seconds;
    if (GetGameObject().ActiveInHierarchy()) StartTimerResetLeaderboard(0);
}

void GameManager::StartTimerResetLeaderboard(int secondsElapsed) {
    // The running countdown is stopped first. Without this, each new reset time would add another
    // routine, and they would all write to the same timer.
    engine::StopRoutine(leaderboardTimer);
    leaderboardTimer = StartRoutine(TimerResetLeaderboardSteps(secondsElapsed), "leaderboardTimer");
}

engine::Routine GameManager::TimerResetLeaderboardSteps(int secondsElapsed) {
    // The one-second wait at the end of each round lets other code run, and the manager may be
    // gone afterwards. So each round tests self before it touches a member, and reaches members
    // through it.
    const engine::Ref<GameManager> self(this);
    while (self) {
        // Now is the last server time plus the monotonic time since it arrived: the time sync
        // renews the server time every 20 s, so counting from the chain's own start would run fast.
        const std::optional<std::int64_t> serverMillis = ParseServerMillis(self->timeServer);
        if (serverMillis && self->timeServerAt >= 0) {
            const double since = engine::Time::UnscaledTime() - self->timeServerAt;
            // With the server text "1700000000000", 2.6 seconds since it arrived and
            // secondsElapsed 0, the sum is 1700000002600 milliseconds, which whole division turns
            // into 1700000002 seconds. A reset time of 1700000060 then leaves 58 seconds.
            const std::int64_t nowSeconds =
                (*serverMillis + std::llround(since * 1000.0)) / 1000 + static_cast<std::int64_t>(secondsElapsed);
            // A reset time already passed gives 0 and not a negative number, so the test for the
            // end below is sure to be met even if a tick skips the exact second.
            const std::int64_t left = std::max<std::int64_t>(self->endTimeLeaderBoard - nowSeconds, 0);
            const engine::Ref<UIManager> ui = UIManager::Instance();
            if (ui && ui->leaderBoard) ui->leaderBoard->SetTimer(left);
            // The zero is shown before the routine ends. The countdown starts again only through a
            // new call of StartTimerResetLeaderboard, as after the next reset time answer.
            if (left == 0) co_return;
        }
        // Before the first time sync, or with a server time that does not read, this tick shows
        // nothing and the countdown goes on.
        co_await engine::WaitForSecondsRealtime(1.0);
    }
}

void GameManager::ProcessActivityBindAccount(const N_Packet& packet) {
    if (packet.status == 1) {
        RetryConnection();
        // The decoder hands the new account on only as a complete pair.
        if (const auto login = PacketRecord<server::N_Login>(packet); login && !login->u.empty() && !login->t.empty()) {
            if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->SetUniqueIdTokenEmail(login->u, login->t, "");
        }
        ShowControlMessage("lbl_bind_success_title", ControlLabel("lbl_bind_success_msg"), "lbl_okay", {}, false, false);
        return;
    }
    if (!UIManager::Instance()) return;
    if (!packet.msg.empty()) return ShowControlMessage("", packet.msg, "lbl_okay", {}, true, false);
    const engine::Ref<DataManager> data = DataManager::Instance();
    // The second choice of text: a positive error number is looked up as a label. With no number,
    // no data manager or no label for it, the string stays empty and the general failure message
    // is shown.
    const std::string byNumber = packet.em > 0 && data ? data->GetLabelByNumber(packet.em) : std::string();
    if (!byNumber.empty()) return ShowControlMessage("", byNumber, "lbl_okay", {}, false, false);
    ShowControlMessage("lbl_bind_fail_title", ControlLabel("lbl_bind_fail_msg"), "lbl_okay", {}, false, false);
}

void GameManager::ProcessActivityGetNCounter(const N_Packet& packet) {
    const auto counter = PacketRecord<N_Counter>(packet);
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    if (packet.status != 1 || !counter || !views) return;
    // These two commands only store the value. The notices, badges and platform unlock below
    // belong to COUNTER_COMPLETE alone.
    if (Is(ACTIVITY::COUNTER_GET, packet) || Is(ACTIVITY::COUNTER_UPDATE, packet)) {
        views->UpdateCounter(*counter);
        return;
    }
    if (!Is(ACTIVITY::COUNTER_COMPLETE, packet)) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // The bar is empty if the manager or the header is missing, so each use below needs nothing
    // more than one test.
    const engine::Ref<UiNotification> bar = ui && ui->header ? engine::Ref<UiNotification>(ui->header->uiNotification) : engine::Ref<UiNotification>();
    constexpr auto BY_DISABLE = NotificationManager::DisableBy::ByOnDisable;
    // The counter's type chooses the feature: 1 is an achievement, 2 a daily mission, and another
    // value causes no notice.
    if (counter->CounterType() == 1) {
        const std::optional<B_Achievement> achievement = views->GetAchievementByID(counter->idA);
        // The platform is asked to unlock only achievements that are known and have a platform id;
        // the notices in the game do not depend on this.
        if (achievement && !achievement->GooglePlayID().empty()) {
            if (const engine::Ref<PlatformScript> platform = PlatformScript::Instance()) platform->UnlockAchievement(achievement->GooglePlayID());
        }
        if (ui && ui->home) {
            NotificationManager::SetNotification(ui->home->notificationAchievementParent, BY_DISABLE, 0);
            NotificationManager::SetNotification(ui->home->notificationRankParent, BY_DISABLE, 0);
        }
        if (bar) bar->SetAchievement(views->GetAchievementName(counter->Type(), counter->Counter()));
        if (ui && ui->achievement) ui->achievement->CheckClaimedAchievement();
    } else if (counter->CounterType() == 2) {
        if (ui && ui->home) NotificationManager::SetNotification(ui->home->notificationActivityParent, BY_DISABLE, 0);
        if (bar) bar->SetDailyMission(views->GetDailyMissionName(counter->Type(), counter->Counter()));
        if (ui && ui->dailyMenu) ui->dailyMenu->CheckClaimedMission();
    }
}

void GameManager::ProcessActivityGetNItems(const N_Packet& packet) {
    if (packet.status != 1) {
        // A failed claim tells the player and its caller; the claim buttons wait for that.
        HideBusyOverlay();
        ShowFailureNoticeByNumber(packet);
        // The callback is taken out before it is called, so one claim is answered once and the
        // callback may safely set up the next claim.
        if (const engine::Action<bool> done = std::exchange(onClaimed, {})) done(false);
        return;
    }
    const auto items = PacketRecord<N_Items>(packet);
    if (!items) return;
    // An achievement claim counts as successful only with at least one item, while a mission claim
    // is accepted with an empty list. Without a waiting onClaimed, neither shows a popup.
    const bool achievement = Is(ACTIVITY::ACHIEVEMENT_CLAIM, packet) && !items->c.empty();
    if ((!achievement && !Is(ACTIVITY::MISSION_CLAIM, packet)) || !onClaimed) return;
    std::exchange(onClaimed, {})(true);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowRewardPopUp(items->c, {}, {}, true);
}

void GameManager::ProcessActivityGetNIsInBattle(const N_Packet& packet) {
    const auto inBattle = PacketRecord<N_IsInBattle>(packet);
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (packet.status != 1 || !inBattle || !gameplay) return;
    bool stillIn = false;
    // The server reports stage battles and shadow fights in separate flags, so the local battle
    // type picks the one to read. For other types the method returns, since neither flag says
    // anything about them.
    switch (gameplay->battleType) {
    case Enums::BATTLE_TYPE::NORMAL_MODE:
    case Enums::BATTLE_TYPE::GAUNTLET_MODE: stillIn = inBattle->inBattleStage; break;
    case Enums::BATTLE_TYPE::SHADOW_BATTLE: stillIn = inBattle->inBattleShadowFight; break;
    default: return;
    }
    // The server's word decides: if it still counts the player as in the battle, the check goes
    // on; if not, the local battle is ended as lost.
    if (stillIn) CheckStillBattle();
    else gameplay->Lose();
}
