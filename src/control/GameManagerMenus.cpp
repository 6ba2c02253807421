// The requests the menus send through the controller: shop, buying, chat, friends, daily
// rewards, equipment, chips, items, rename, achievements, missions, counters and stages. Each keeps
// its one-shot callback for the answer's handler.
#include <utility>

#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/N_Social.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Image.h"
#include "foundation/N_Constants.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIRenamePopup.h"
#include "ui/meta/UiPlayerInfo.h"

using SOCIAL = Enums::SOCIAL_COMMAND;
using ACTIVITY = Enums::ACTIVITY_COMMAND;

namespace {

// Looked up anew for each request. The result may be empty, and the senders below then drop the
// request without a message.
engine::Ref<X_CommandManager> Commands() { return X_Client::CommandManager(); }

// Without user data the id is -1, the same value that SyncSocial passes for both of its ids.
int OwnUserId() {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    return users ? users->UserId() : -1;
}

// Common path of the friend requests. It sends and registers nothing, so callers that want an
// answer must set their callback first.
void Social(SOCIAL command, int userId, int targetId, const std::string& name) {
    if (const engine::Ref<X_CommandManager> commands = Commands()) commands->DoSocial(command, userId, targetId, name);
}

// The claims pass an id here; the getters leave it empty. The remaining arguments are the same for
// both.
void Activity(ACTIVITY command, const std::string& id = "") {
    if (const engine::Ref<X_CommandManager> commands = Commands()) commands->DoActivity(command, false, id, nullptr, 0);
}

} // namespace

// The callback and isBuyItem are set before the send, because ProcessDoExchange drops a successful
// answer when the flag is not set. There is one slot: a second purchase replaces the first one's
// callback.
void GameManager::BuyItem(std::string shopItemId, int quantity, engine::Action<const P_TxShop*> onBought) {
    onBoughtItemWithBit = onBought;
    isBuyItem = true;
    SendAnalyticEvent(N_Constants::AnalyticsName(N_Constants::ANALYTICS::BUY_ITEM), "shopItemId", shopItemId);
    if (const engine::Ref<X_CommandManager> commands = Commands()) commands->DoExchange(shopItemId, quantity);
}

// Builds the whole message locally, sender included. The strings come by value so that they can be
// moved into the record.
void GameManager::SendChat(std::string message, Enums::CHAT_COMMAND command, std::string receiver) {
    N_Chat chat;
    chat.SetMessage(std::move(message));
    chat.SetReceiver(std::move(receiver));
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (users) {
        chat.SetSender(users->Nickname());
        // The avatar number travels as text. It is left unset when the stored user record is
        // missing, while the nickname is still sent.
        if (const std::shared_ptr<P_User> user = users->GetPuser()) chat.SetAvatarIconName(std::to_string(user->AvatarIconName()));
    }
    // The pointer refers to a local record and is valid only until this method returns.
    if (const engine::Ref<X_CommandManager> commands = Commands()) commands->Chat(&chat, command);
}

// The answer comes back through ProcessSocial, which has the views refresh their friend data and
// hands that result to this callback. It is not cleared there, so a later sync answer reaches it
// as well until another SyncSocial replaces it.
void GameManager::SyncSocial(engine::Action<const std::optional<SocialResult>&> onSynced) {
    onSyncSocialFinished = onSynced;
    Social(SOCIAL::SYNC, -1, -1, "");
}

// The command is stored beside the callback so that FinishSocialActivity can tell this action's
// answer from other friend traffic. Both are set before the send, or an early answer would find
// nothing to match.
void GameManager::AddFriend(int userId, std::string playerName, engine::Action<bool> onDone) {
    onSocialActivity = onDone;
    socialActivityCommand = static_cast<int>(SOCIAL::ADD);
    Social(SOCIAL::ADD, OwnUserId(), userId, playerName);
}

// Shares its slot with the other friend actions. If an ADD is still waiting when this is called,
// ACCEPT takes its place: the ADD answer no longer matches, and its callback is not run.
void GameManager::AcceptFriend(int userId, std::string playerName, engine::Action<bool> onDone) {
    onSocialActivity = onDone;
    socialActivityCommand = static_cast<int>(SOCIAL::ACCEPT);
    Social(SOCIAL::ACCEPT, OwnUserId(), userId, playerName);
}

void GameManager::RejectFriendRequest(int userId, std::string playerName, engine::Action<bool> onDone) {
    onSocialActivity = onDone;
    socialActivityCommand = static_cast<int>(SOCIAL::REJECT);
    Social(SOCIAL::REJECT, OwnUserId(), userId, playerName);
}

// Only a REMOVE answer completes this, with true when its status is 1 and false otherwise.
void GameManager::RemoveFriend(int userId, std::string playerName, engine::Action<bool> onDone) {
    onSocialActivity = onDone;
    socialActivityCommand = static_cast<int>(SOCIAL::REMOVE);
    Social(SOCIAL::REMOVE, OwnUserId(), userId, playerName);
}

// The target is -1 because the player is looked up by name. No callback is registered, so a search
// does not disturb a waiting friend action; the result goes to the views and an open player-info
// popup.
void GameManager::SearchPlayer(std::string playerName) { Social(SOCIAL::SEARCH, OwnUserId(), -1, playerName); }

// SocialFailureLabel has no entry for this command, so a refusal gives ShowFailureNotice no
// fallback text. The callback still gets false.
void GameManager::BlackListSocial(int userId, std::string playerName, engine::Action<bool> onDone) {
    onSocialActivity = onDone;
    socialActivityCommand = static_cast<int>(SOCIAL::BLACKLIST);
    Social(SOCIAL::BLACKLIST, OwnUserId(), userId, playerName);
}

// Unlike its neighbours this sends -1 in place of the player's own id; the id passed in goes out
// as the target.
void GameManager::ApplicationListSocial(int userId, std::string playerName) {
    Social(SOCIAL::APPLICATION_LIST, -1, userId, playerName);
}

void GameManager::GetSocial(int userId, std::string playerName) { Social(SOCIAL::GET, OwnUserId(), userId, playerName); }

// The -1 values and empty strings fill arguments this command does not use.
void GameManager::SyncDailyReward() {
    if (const engine::Ref<X_CommandManager> commands = Commands())
        commands->DoUserActivity(Enums::USER_ACTIVITY_COMMAND::SYNC_DAILY_REWARDS, -1, -1, -1, "", -1, "");
}

void GameManager::ChangeTorqa(std::string torqaId, engine::Action<bool> onChanged) {
    onTorqaChanged = onChanged;
    if (const engine::Ref<X_CommandManager> commands = Commands()) commands->ChangeTorqaEquipped(torqaId);
}

// The pointer is handed on as it is, without a test for null or an empty list.
void GameManager::UpdateEquippedItem(const std::vector<std::string>* potionIds) {
    if (const engine::Ref<X_CommandManager> commands = Commands()) commands->ChangeItemEquipped(potionIds);
}

void GameManager::SetAugmented(const std::vector<std::string>* chipIds) {
    if (const engine::Ref<X_CommandManager> commands = Commands()) commands->ChangeAugChips(chipIds);
}

void GameManager::OpenSlotAugmented(engine::Action<bool> onOpened) {
    onOpenedSlot = onOpened;
    if (const engine::Ref<X_CommandManager> commands = Commands()) commands->OpenAugChipSlot();
}

// Registers no callback. The amount goes in the same position in which RenameUserName passes 1 for
// its ticket.
void GameManager::DoSellItem(std::string itemId, int quantity) {
    if (const engine::Ref<X_CommandManager> commands = Commands())
        commands->DoUserActivity(Enums::USER_ACTIVITY_COMMAND::SELL_ITEM, -1, -1, -1, itemId, quantity, "");
}

void GameManager::RenameUserName(std::string newName) {
    // A rename travels as the use of an item, so a callback left from an earlier item use is
    // dropped first. This happens even when the name is then turned down.
    onUsedItem = {};
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    // Without user data the current name is empty, and then only an empty new name counts as the
    // same.
    const std::string current = users ? users->Nickname() : std::string();
    // Both sides in upper case: a nickname that differs only in case counts as the same.
    if (engine::text::ToUpper(newName) == engine::text::ToUpper(current)) {
        const engine::Ref<UIManager> ui = UIManager::Instance();
        // The message goes to the popup if it exists. Nothing is sent in this case, so no ticket
        // is used, and tempRename keeps its value.
        if (ui && ui->renamePopup) ui->renamePopup->SetErrorMessage(ControlLabel("lbl_same_name"));
        return;
    }
    // Set before the send, so the requested name is already stored when an answer arrives.
    tempRename = newName;
    if (const engine::Ref<X_CommandManager> commands = Commands())
        commands->DoUserActivity(Enums::USER_ACTIVITY_COMMAND::USE_ITEM, -1, -1, -1, RENAME_TICKET, 1, newName);
}

namespace {

/// Shows `avatar` as the player's: the stored record (when there is one), the top bar and the
/// profile's picture.
void ApplyAvatar(int avatar, const engine::Ref<UiPlayerInfo>& profile) {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    // The record and the separate avatar id are changed together; changing one alone would let
    // them disagree.
    if (users && users->GetPuser()) {
        users->GetPuser()->SetAvatarIconName(avatar);
        users->SetAvatarId(avatar);
    }
    const std::string sprite = UIManager::GetAvatarIconName(avatar);
    // A given profile receives both pictures itself. The UI manager's avatar icon is set here only
    // when there is no profile.
    if (profile) {
        profile->SetAvatar(engine::SpriteName(sprite));
        // The background sprite is named after the picture: a sprite called "a" uses "a_bg".
        if (profile->avatar) profile->avatar->sprite = engine::SpriteName(sprite + "_bg");
    } else if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        ui->SetAvatarIcon(engine::SpriteName(sprite));
    }
}

} // namespace

// Shows the choice before the server answers and lets AvatarChoiceAnswered undo it. With avatar 3
// stored and 5 chosen, 3 is remembered and 5 appears at once; a refusal brings 3 back.
void GameManager::ChooseAvatar(int avatar, engine::Ref<UiPlayerInfo> profile) {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    // The first of several choices in flight keeps what the server last agreed to.
    if (avatarBeforeChoice < 0 && users && users->GetPuser()) avatarBeforeChoice = users->GetPuser()->AvatarIconName();
    avatarProfile = profile;
    ApplyAvatar(avatar, profile);
    if (const engine::Ref<X_CommandManager> commands = Commands())
        commands->DoUserActivity(Enums::USER_ACTIVITY_COMMAND::CHOOSE_AVATAR, -1, -1, avatar, "", -1, "");
    if (profile) profile->CloseChooseAvatar();
}

void GameManager::AvatarChoiceAnswered(bool accepted) {
    // Read and reset in one step, on acceptance as well, so the next choice records a fresh
    // starting point.
    const int before = std::exchange(avatarBeforeChoice, -1);
    // The value is negative when no user record existed at the choice; there is then nothing to
    // restore.
    if (!accepted && before >= 0) ApplyAvatar(before, avatarProfile);
    avatarProfile = {};
}

// These requests take no callback and do not touch claimPending, so they can go out while a claim
// waits.
void GameManager::GetAchievement() { Activity(ACTIVITY::ACHIEVEMENT_GET); }
void GameManager::UpdateCounter() { Activity(ACTIVITY::COUNTER_UPDATE); }
void GameManager::GetCounter() { Activity(ACTIVITY::COUNTER_GET); }
void GameManager::GetCounterClaim() { Activity(ACTIVITY::COUNTER_CLAIM_GET); }
void GameManager::GetMission() { Activity(ACTIVITY::MISSION_GET); }
void GameManager::GetStage() { Activity(ACTIVITY::STAGE_GET); }

// A claim refused by BeginClaim is not queued, and its callback is dropped without being called.
void GameManager::ClaimAchievement(std::string achievementId, engine::Action<bool> onClaimedDone) {
    if (!BeginClaim(onClaimedDone)) return;
    Activity(ACTIVITY::ACHIEVEMENT_CLAIM, achievementId);
}

// Uses the same flag as ClaimAchievement, so a waiting achievement claim holds back a mission
// claim too.
void GameManager::ClaimMission(std::string missionId, engine::Action<bool> onClaimedDone) {
    if (!BeginClaim(onClaimedDone)) return;
    Activity(ACTIVITY::MISSION_CLAIM, missionId);
}

// Lets one claim through at a time. There is a single onClaimed slot, and a second claim would
// overwrite the callback of the first.
bool GameManager::BeginClaim(engine::Action<bool> onClaimedDone) {
    if (claimPending) {
        engine::LogInfo("A claim waits for its answer; the next claim is not sent");
        return false;
    }
    claimPending = true;
    onClaimed = onClaimedDone;
    // The loading display starts once the claim has been admitted, so a refused one does not start
    // it again.
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(true, false);
    return true;
}

// ---- companion robot, codex and trail

void GameManager::GCTsyncAll() {
    if (const engine::Ref<X_CommandManager> commands = Commands()) commands->DoGCT(Enums::GCT_COMMAND::SYNC_ALL, "", "", -1);
}

void GameManager::GCTsyncEquipment() {
    if (const engine::Ref<X_CommandManager> commands = Commands()) commands->DoGCT(Enums::GCT_COMMAND::SYNC_EQUIPPED, "", "", -1);
}

void GameManager::GCTsyncInventory() {
    if (const engine::Ref<X_CommandManager> commands = Commands()) commands->DoGCT(Enums::GCT_COMMAND::SYNC_INVENTORY, "", "", -1);
}

// The id goes in the first id place; the trail requests use the second, and swapping them would
// still compile.
void GameManager::GCTsetVovozuv(std::string id) {
    if (const engine::Ref<X_CommandManager> commands = Commands()) commands->DoGCT(Enums::GCT_COMMAND::SET_VOVOZUV, id, "", -1);
}

// The codex is chosen by index alone, so both ids stay empty.
void GameManager::GCTsetCodex(int index) {
    if (const engine::Ref<X_CommandManager> commands = Commands()) commands->DoGCT(Enums::GCT_COMMAND::SET_CODEX, "", "", index);
}

void GameManager::GCTsetTrail(std::string id) {
    if (const engine::Ref<X_CommandManager> commands = Commands()) commands->DoGCT(Enums::GCT_COMMAND::SET_TRAIL, "", id, -1);
}

void GameManager::GCTupgradeVovozuv(std::string id) {
    if (const engine::Ref<X_CommandManager> commands = Commands()) commands->DoGCT(Enums::GCT_COMMAND::UPGRADE_VOVOZUV, id, "", -1);
}

// As with GCTsetTrail, the id goes in the second place.
void GameManager::GCTupgradetTrail(std::string id) {
    if (const engine::Ref<X_CommandManager> commands = Commands()) commands->DoGCT(Enums::GCT_COMMAND::UPGRADE_TRAIL, "", id, -1);
}
