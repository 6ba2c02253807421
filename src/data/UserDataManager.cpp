/*
 * Holds the player's state in one `userData` object and writes its persistent part out as it
 * changes. Init builds the object from the Torqa table, lays the stored settings over it and then
 * reads the credentials, so the tables have to be loaded first. Many setters change a field and
 * end in SaveData, which splits the state between the protected store and the preferences. The
 * user record, inventory, equipment and won stages are in neither, so they have to be supplied
 * again after each start.
 */
#include "data/UserDataManager.h"

#include <algorithm>
#include <cctype>

#include "control/GameManager.h"
#include "data/PlayerIntVal.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Log.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/ProtectedStore.h"
#include "foundation/N_Constants.h"
#include "foundation/Orvex.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"

namespace {
constexpr std::size_t GUEST_HEX_DIGITS = 29;

// Null without a running engine, as with Prefs below; callers test the result and skip that half
// of the storage.
engine::ProtectedStore* Store() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetProtectedStore() : nullptr;
}

engine::PlayerPrefs* Prefs() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetPrefs() : nullptr;
}

// An item without a type counts as kind 0.
int KindOf(const P_Item& item) { return item.type ? item.type->id : 0; }
} // namespace

// Without the database object the result has no Torqa states, which leaves UpdateTorqa nothing to
// unlock.
UserData UserDataManager::FreshUserData() {
    const engine::Ref<X_DatabaseManager> db = X_DatabaseManager::Instance();
    if (!db) return UserData();
    return UserData(db->tables.pTorqas);
}

void UserDataManager::Init() {
    UserData fresh = FreshUserData();
    engine::PlayerPrefs* prefs = Prefs();
    const std::string stored = prefs ? prefs->GetString(userDataKey, "") : std::string();
    bool keep = false;
    std::vector<std::string> unreadable;
    // An empty text covers both a first start and a missing engine. `keep` then stays false, so
    // the SaveData at the end writes a first record where it can.
    if (!stored.empty()) {
        keep = fresh.ApplyStoredJson(stored, &unreadable);
        // A damaged record is replaced; the credentials and the guest id live apart and stay.
        if (!keep) Orvex::LogError("[UserDataManager] stored \"u_d\" is unreadable; starting a fresh record");
    }
    for (const std::string& why : unreadable)
        engine::LogWarning("[UserDataManager] stored \"u_d\" field " + why + "; it starts from its default");
    userData = std::move(fresh);
    // Has to come before SaveData: the fresh object has empty credentials, and saving them would
    // overwrite the stored ones.
    ReadCredentials();
    // A repaired record is stored at once, so the bad value is not met again.
    if (!keep || !unreadable.empty()) SaveData();
}

void UserDataManager::ReadCredentials() {
    engine::ProtectedStore* store = Store();
    if (!store) return;
    // A key without a value becomes an empty string, the same state that ClearCredential leaves.
    userData.uniqueId = store->GetString(UNIQUE_ID_KEY).value_or("");
    userData.token = store->GetString(TOKEN_KEY).value_or("");
    userData.lastEmail = store->GetString(LAST_EMAIL_KEY).value_or("");
}

void UserDataManager::SaveData() {
    // One replace of the protected file, so the id and its token are stored together; a save
    // that changes no credential leaves the file alone.
    if (engine::ProtectedStore* store = Store()) {
        const bool written = store->Apply({{UNIQUE_ID_KEY, userData.uniqueId},
                                           {TOKEN_KEY, userData.token},
                                           {LAST_EMAIL_KEY, userData.lastEmail}});
        // A failed credential write is only logged; the settings below are still saved.
        if (!written) Orvex::LogError("[UserDataManager] the credentials could not be stored");
    }
    if (engine::PlayerPrefs* prefs = Prefs()) {
        prefs->SetString(userDataKey, userData.StoredJson());
        prefs->Save();
    }
}

// Removes the stored copies only. `userData` keeps its values, so a later SaveData would write
// them back. The guest id has its own key, which is not in this list, and survives.
void UserDataManager::DeleteStoredRecord() {
    if (engine::ProtectedStore* store = Store()) {
        const bool deleted =
            store->Apply({{UNIQUE_ID_KEY, std::nullopt}, {TOKEN_KEY, std::nullopt}, {LAST_EMAIL_KEY, std::nullopt}});
        if (!deleted) Orvex::LogError("[UserDataManager] the stored credentials could not be deleted");
    }
    if (engine::PlayerPrefs* prefs = Prefs()) {
        prefs->DeleteKey(userDataKey);
        prefs->Save();
    }
}

bool UserDataManager::IsGuestId(std::string_view id) {
    const std::string_view suffix = GUEST_SUFFIX;
    // The exact length is checked first, which keeps the 29-character range below inside `id`.
    // Lower-case hex digits are refused, in line with the upper-casing in GenerateGuestUniqueID.
    if (id.size() != GUEST_HEX_DIGITS + suffix.size() || !id.ends_with(suffix)) return false;
    return std::all_of(id.begin(), id.begin() + GUEST_HEX_DIGITS,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// Returns the stored guest id while it is well formed, so repeated calls give the same guest. A
// new id is returned even if storing it fails, but the next call then makes another one. An empty
// result means that no random digits were available.
std::string UserDataManager::GenerateGuestUniqueID() {
    engine::ProtectedStore* store = Store();
    if (store) {
        if (std::optional<std::string> held = store->GetString(GUEST_ID_KEY); held && IsGuestId(*held)) return *held;
    }
    // A byte gives two hex digits and 29 is odd, so the division rounds up: (29 + 1) / 2 = 15
    // bytes give 30 digits, and the last one is cut off below.
    std::string hex = engine::RandomHex((GUEST_HEX_DIGITS + 1) / 2);
    if (hex.size() < GUEST_HEX_DIGITS) {
        Orvex::LogError("[UserDataManager] the secure random source failed; no guest id made");
        return {};
    }
    hex.resize(GUEST_HEX_DIGITS);
    // The cast to unsigned char keeps the argument in the range toupper accepts. Without the upper
    // case, IsGuestId would refuse the stored id on the next call.
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string id = hex + GUEST_SUFFIX;
    if (!store || !store->SetString(GUEST_ID_KEY, id))
        Orvex::LogError("[UserDataManager] the guest id could not be stored");
    return id;
}

// A guest counts as logged in by the suffix of the id alone, with no token needed; any other id
// needs a token as well. The hex digits are not checked here.
bool UserDataManager::IsUserEverLoggedIn() const {
    if (!userData.uniqueId.empty() && userData.uniqueId.ends_with(GUEST_SUFFIX)) return true;
    if (userData.uniqueId.empty()) return false;
    return !userData.token.empty();
}

void UserDataManager::SetUniqueIdTokenEmail(std::string uniqueId, std::string token, std::string email) {
    UpdateIdTokenEmail(std::move(uniqueId), std::move(token), std::move(email));
}

// The three values are set before the single save, so a new id is not stored beside an old token.
void UserDataManager::UpdateIdTokenEmail(std::string uniqueId, std::string token, std::string email) {
    userData.uniqueId = std::move(uniqueId);
    userData.token = std::move(token);
    userData.lastEmail = std::move(email);
    SaveData();
}

// Empties the credentials but keeps the user, settings and collection, which LogOut replaces as
// well.
void UserDataManager::ClearCredential() { UpdateIdTokenEmail("", "", ""); }

// Replacing the whole object also resets the sound switches, rating and region, and SaveData makes
// that permanent. The guest id is stored apart, so the same guest can return.
void UserDataManager::LogOut() {
    userData = FreshUserData();
    SaveData();
}

void UserDataManager::UpdateUser(std::shared_ptr<P_User> user) {
    userData.pUser = std::move(user);
    // The user's own tutorial step replaces the cached one. A null user clears `pUser` and leaves
    // the step as it was.
    if (userData.pUser) userData.tutorialStep = userData.pUser->TutorialStep();
    SaveData();
}

int UserDataManager::UserId() const { return userData.pUser ? userData.pUser->ID() : 0; }

std::string UserDataManager::Nickname() const { return userData.pUser ? userData.pUser->Nickname() : std::string(); }

void UserDataManager::UpdateNickname(std::string nickname) {
    if (!userData.pUser) return;
    userData.pUser->SetNickname(std::move(nickname));
    SaveData();
}

// The avatar of the user record wins while there is one; SetAvatarId changes only the fallback
// used without it.
int UserDataManager::AvatarId() const {
    return userData.pUser ? userData.pUser->AvatarIconName() : userData.avatarId;
}

void UserDataManager::SetAvatarId(int id) {
    userData.avatarId = id;
    SaveData();
}

// Only the cached step changes, not the one in `pUser`, so the next UpdateUser with a user
// overwrites it. Without a user the event carries an empty nickname.
void UserDataManager::SetTutorialStep(int step) {
    GameManager::SendAnalyticEvent(TUTORIAL_STEP_EVENT, TUTORIAL_STEP_PARAMETER,
                                   PlayerIntVal{step, Nickname()}.ToText());
    userData.tutorialStep = step;
    SaveData();
}

int UserDataManager::Bit() const { return userData.pUser ? userData.pUser->Bit() : 0; }

// The balance lives in `pUser`, which is not part of the stored record, so it lasts in memory
// until UpdateUser brings another user. Without a user the call does nothing.
void UserDataManager::AddBit(int n) {
    if (!userData.pUser) return;
    userData.pUser->SetBit(userData.pUser->Bit() + n);
    SaveData();
}

void UserDataManager::SetBit(int n) {
    if (!userData.pUser) return;
    userData.pUser->SetBit(std::max(n, 0));
    SaveData();
}

// Stops at zero: with 30 held and n = 50, max(-20, 0) leaves 0.
void UserDataManager::SubstractBit(int n) {
    if (!userData.pUser) return;
    userData.pUser->SetBit(std::max(userData.pUser->Bit() - n, 0));
    SaveData();
}

int UserDataManager::Crystal() const { return userData.pUser ? userData.pUser->Crystal() : 0; }

void UserDataManager::AddCrystal(int n) {
    if (userData.pUser) userData.pUser->SetCrystal(userData.pUser->Crystal() + n);
}

void UserDataManager::SubstractCrystal(int n) {
    if (!userData.pUser) return;
    userData.pUser->SetCrystal(userData.pUser->Crystal() - n);
    SaveData();
}

int UserDataManager::Energy() const { return userData.pUser ? userData.pUser->Energy() : 0; }

void UserDataManager::AddEnergy(int n) {
    if (!userData.pUser) return;
    userData.pUser->SetEnergy(userData.pUser->Energy() + n);
    SaveData();
}

// Takes `cost` off the current energy instead of storing it as the new value: 10 held and a cost
// of 3 leave 7.
void UserDataManager::SetEnergy(int cost) {
    if (!userData.pUser) return;
    userData.pUser->SetEnergy(userData.pUser->Energy() - cost);
    SaveData();
}

// Battle tokens are a field of `userData` itself, so they work without a user and are part of the
// stored record, unlike the balances in `pUser`.
void UserDataManager::SetBattleToken(int n) {
    userData.battleToken = n;
    SaveData();
}

void UserDataManager::AddBattleToken(int n) {
    userData.battleToken += n;
    SaveData();
}

void UserDataManager::SubstractBattleToken(int n) {
    userData.battleToken -= n;
    SaveData();
}

void UserDataManager::UpdateTorqa(const std::vector<std::shared_ptr<P_Torqa>>* updated) {
    userData.UnlockOrEvoTorqas(updated);
    SaveData();
}

// Counts states that are exactly Unlocked, so BlueprintAvailable and Evolved ones are left out.
// Lower ranks that UnlockOrEvoTorqas unlocked through a higher one do count.
int UserDataManager::GetHaveTorqaRank(int rank) const {
    return static_cast<int>(std::count_if(userData.torqasState.begin(), userData.torqasState.end(), [rank](const TorqaState& s) {
        return s.state == UnlockTorqaState::Unlocked && static_cast<int>(s.current_rank) == rank;
    }));
}

// Null is ignored, so this call cannot take the equipped Torqa off.
void UserDataManager::SetEquippedTorqa(std::shared_ptr<P_Torqa> torqa) {
    if (torqa) userData.equippedTorqa = std::move(torqa);
}

// Creates the list on first use. The const readers test the optional instead and treat an absent
// list as empty.
std::vector<std::shared_ptr<P_Item>>& UserDataManager::Inventory() {
    if (!userData.inventory) userData.inventory.emplace();
    return *userData.inventory;
}

// Keeps the items in reverse order without nulls: {a, null, b} becomes {b, a}. A null list still
// leaves an inventory that is present but empty.
void UserDataManager::SetAllOwnedItems(const std::vector<std::shared_ptr<P_Item>>* items) {
    std::vector<std::shared_ptr<P_Item>> inventory;
    if (items) {
        for (auto it = items->rbegin(); it != items->rend(); ++it)
            if (*it) inventory.push_back(*it);
    }
    userData.inventory = std::move(inventory);
}

std::shared_ptr<P_Item> UserDataManager::GetItemById(std::string_view id) const {
    if (!userData.inventory) return nullptr;
    for (const std::shared_ptr<P_Item>& item : *userData.inventory)
        if (item && item->id == id) return item;
    return nullptr;
}

// Compares ids, not pointers, so another object with the same id is found too. The first match
// wins, and -1 stands for no match.
int UserDataManager::GetIndexInInventory(const std::shared_ptr<P_Item>& item) const {
    if (!item || !userData.inventory) return -1;
    const auto& inventory = *userData.inventory;
    for (std::size_t i = 0; i < inventory.size(); ++i)
        if (inventory[i] && inventory[i]->id == item->id) return static_cast<int>(i);
    return -1;
}

std::vector<std::shared_ptr<P_Item>> UserDataManager::OfKind(ItemType kind) const {
    std::vector<std::shared_ptr<P_Item>> out;
    if (!userData.inventory) return out;
    for (const std::shared_ptr<P_Item>& item : *userData.inventory)
        if (item && KindOf(*item) == static_cast<int>(kind)) out.push_back(item);
    return out;
}

bool UserDataManager::isHaveRenameTicket() const {
    const std::shared_ptr<P_Item> ticket = GetItemById(N_Constants::RENAME_TICKET);
    return ticket && ticket->quantity > 0;
}

// Changes the shared item in place, so whoever holds the same pointer sees the new quantity. An
// unknown id is ignored; no item is created for it.
void UserDataManager::AddItemQuantity(std::string_view itemId, int n) {
    if (itemId.empty()) return;
    if (std::shared_ptr<P_Item> item = GetItemById(itemId)) item->quantity += n;
}

void UserDataManager::AddByItem(const std::shared_ptr<P_Item>& item, int n) {
    if (item) AddItemQuantity(item->id, n);
}

void UserDataManager::AddItem(std::shared_ptr<P_Item> item) {
    if (item) Inventory().push_back(std::move(item));
}

void UserDataManager::SubstractItemAmount(const std::shared_ptr<P_Item>& item, int n) {
    const int index = GetIndexInInventory(item);
    if (index < 0) return;
    // An index of zero or more proves that the inventory exists, so it is dereferenced without a
    // test.
    auto& inventory = *userData.inventory;
    inventory[index]->quantity -= n;
    // A used-up item leaves the list: with 3 held, n = 2 leaves 1 and n = 3 removes the entry.
    // Later entries then move down, so indexes taken earlier no longer fit.
    if (inventory[index]->quantity <= 0) inventory.erase(inventory.begin() + index);
}

void UserDataManager::RemoveItem(const std::shared_ptr<P_Item>& item) {
    const int index = GetIndexInInventory(item);
    if (index >= 0) userData.inventory->erase(userData.inventory->begin() + index);
}

// A null list keeps the current slots. Null entries are dropped rather than kept as empty slots,
// so later potions move forward and the slot count follows the list.
void UserDataManager::SetEquippedPotion(const std::vector<std::shared_ptr<P_ItemEquipped>>* items) {
    if (!items) return;
    std::vector<std::shared_ptr<N_Item>> slots;
    for (const std::shared_ptr<P_ItemEquipped>& entry : *items)
        if (entry) slots.push_back(std::make_shared<N_Item>(entry->obj));
    userData.equippedPotion = std::move(slots);
    SaveData();
}

void UserDataManager::SetEquippedPotionPChangeItemEquipped(const std::vector<P_ChangeItemEquipped>& changes) {
    std::vector<std::shared_ptr<N_Item>> slots;
    // Builds exactly two slots, whatever the length of `changes`. A missing, empty or unowned id
    // gives an item with id "" and quantity 0, not a null. Quantities come from the inventory,
    // which therefore has to be current before this call.
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string newItem = i < changes.size() ? changes[i].newItem : std::string();
        const std::shared_ptr<P_Item> held = newItem.empty() ? nullptr : GetItemById(newItem);
        slots.push_back(held ? std::make_shared<N_Item>(newItem, held->quantity) : std::make_shared<N_Item>("", 0));
    }
    userData.equippedPotion = std::move(slots);
    SaveData();
}

void UserDataManager::SyncUnlockedStages(const N_TrStages* stages) {
    if (!stages) return;
    std::vector<std::shared_ptr<N_TrStage>> won;
    // Rows that were not won keep their place as null, so positions still match the rows received:
    // wins of 2, 0 and 1 give stage, null, stage.
    for (const N_TrStage& row : stages->Collections())
        won.push_back(row.Win() > 0 ? std::make_shared<N_TrStage>(row) : nullptr);
    // Stored before the screens are told, so one that reads the list back gets the new state.
    // Without a UIManager the list is still updated.
    userData.unlockedStages = std::move(won);
    const engine::Ref<UIManager> screens = UIManager::Instance();
    if (!screens) return;
    if (const engine::Ref<UiPveStageSelection> selection = screens->GetPveStageSelection()) selection->SyncUnlockedStages();
    if (const engine::Ref<UiHome> home = screens->GetHomeUI()) home->CheckCanDoQuickBattle();
}

// Adds the stage at the end with one win, not at the place of its row, so find it by id through
// GetTrSTage. The next SyncUnlockedStages with rows replaces the whole list.
void UserDataManager::UnlockStage(std::string stageId) {
    if (stageId.empty()) return;
    auto stage = std::make_shared<N_TrStage>();
    stage->SetStageID(std::move(stageId));
    stage->SetWin(1);
    if (!userData.unlockedStages) userData.unlockedStages.emplace();
    // Copied before the move below, which leaves `stage` null; the selection screen still needs
    // the id.
    const std::string id = stage->StageID();
    userData.unlockedStages->push_back(std::move(stage));
    const engine::Ref<UIManager> screens = UIManager::Instance();
    const engine::Ref<UiPveStageSelection> selection =
        screens ? screens->GetPveStageSelection() : engine::Ref<UiPveStageSelection>();
    if (selection && selection->unlockedStage) selection->unlockedStage->push_back(id);
}

std::shared_ptr<N_TrStage> UserDataManager::GetTrSTage(std::string_view stageId) const {
    if (stageId.empty() || !userData.unlockedStages) return nullptr;
    // Nulls stand for stages not won, so such a stage gives the same null result as an unknown id.
    for (const std::shared_ptr<N_TrStage>& stage : *userData.unlockedStages)
        if (stage && stage->StageID() == stageId) return stage;
    return nullptr;
}

void UserDataManager::SetSFXEnabled(bool on) {
    // Stored inverted, so the default false means sound on; SetBGMEnabled does the same for music.
    userData.is_sfx_off = !on;
    SaveData();
}

void UserDataManager::SetBGMEnabled(bool on) {
    userData.is_bgm_off = !on;
    SaveData();
}

// Changes memory only, as does ClearInitReg; the region reaches the stored record with the next
// SaveData.
void UserDataManager::SetInitReg(std::string serverName) {
    userData.regInit = 1;
    userData.regDef = std::move(serverName);
}

void UserDataManager::ClearInitReg() {
    userData.regInit = 0;
    userData.regDef.clear();
}
