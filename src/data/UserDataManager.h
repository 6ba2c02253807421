#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/N_Daily.h"
#include "data/P_Equipped.h"
#include "data/UserData.h"
#include "foundation/SceneSingleton.h"

/// Owns the player's cached state (`UserData`): credentials, the server's player record,
/// the Torqa collection, inventory, equipment, won stages and the stored settings. Game
/// control writes the server's answers into it; screens and battle read it. Operations
/// documented as saving end with `SaveData`; the others change memory only.
class UserDataManager : public SceneSingleton<UserDataManager> {
public:
    static constexpr const char* userDataKey = "u_d";
    // Protected-store entries, one per credential; the guest id has its own that nothing deletes.
    static constexpr const char* UNIQUE_ID_KEY = "uniqueId";
    static constexpr const char* TOKEN_KEY = "token";
    static constexpr const char* LAST_EMAIL_KEY = "lastEmail";
    static constexpr const char* GUEST_ID_KEY = "guestUniqueId";
    static constexpr const char* GUEST_SUFFIX = "-GA";
    static constexpr const char* TUTORIAL_STEP_EVENT = "tutorial_step";
    static constexpr const char* TUTORIAL_STEP_PARAMETER = "TutorialStep";

    UserData userData;

    /// Reads "u_d" and the credentials; a missing or unreadable record is replaced by a fresh one
    /// and saved, keeping the stored credentials. Call once the tables are loaded.
    void Init();
    /// Writes the credentials, "u_d", and flushes the stored settings.
    void SaveData();
    /// Deletes "u_d" and the three stored credentials (a second login elsewhere); the record in
    /// memory and the guest id entry stay.
    void DeleteStoredRecord();

    /// This device's guest account id (29 upper-case hex digits and "-GA"), made once from the
    /// secure random source and kept in the protected store; every call answers the same id.
    static std::string GenerateGuestUniqueID();
    static bool IsGuestId(std::string_view id);

    const std::string& UniqueId() const { return userData.uniqueId; }
    const std::string& UserToken() const { return userData.token; }
    const std::string& LastEmail() const { return userData.lastEmail; }
    bool IsUserEverLoggedIn() const;
    void SetUniqueIdTokenEmail(std::string uniqueId, std::string token, std::string email);
    void UpdateIdTokenEmail(std::string uniqueId, std::string token, std::string email);
    void ClearCredential();
    /// A fresh record (credentials and persistent fields back to defaults), saved. The guest id
    /// entry stays.
    void LogOut();

    void UpdateUser(std::shared_ptr<P_User> user);
    std::shared_ptr<P_User> GetPuser() const { return userData.pUser; }
    /// 0 before the login delivered a record.
    int UserId() const;
    std::string Nickname() const;
    /// Nothing before the login delivered a record.
    void UpdateNickname(std::string nickname);
    int AvatarId() const;
    void SetAvatarId(int id);
    int TutorialPhase() const { return userData.tutorialStep; }
    /// Reports the step to analytics ("tutorial_step", a `PlayerIntVal` with the nickname), then
    /// keeps it and saves.
    void SetTutorialStep(int step);

    // Currencies live on the server record; without one the changes do nothing.
    int Bit() const;
    void AddBit(int n);
    void SetBit(int n);
    void SubstractBit(int n);
    int Crystal() const;
    void AddCrystal(int n);
    void SubstractCrystal(int n);
    int Energy() const;
    void AddEnergy(int n);
    void SetEnergy(int cost);
    int GetBattleToken() const { return userData.battleToken; }
    void SetBattleToken(int n);
    void AddBattleToken(int n);
    void SubstractBattleToken(int n);

    const std::vector<TorqaState>& TorqasState() const { return userData.torqasState; }
    void UpdateTorqa(const std::vector<std::shared_ptr<P_Torqa>>* updated);
    int GetHaveTorqaRank(int rank) const;
    void SetEquippedTorqa(std::shared_ptr<P_Torqa> torqa);
    std::shared_ptr<P_Torqa> TorqaEquipped() const { return userData.equippedTorqa; }

    std::vector<std::shared_ptr<P_Item>>& Inventory();
    /// The non-empty entries, last first. No save.
    void SetAllOwnedItems(const std::vector<std::shared_ptr<P_Item>>* items);
    std::shared_ptr<P_Item> GetItemById(std::string_view id) const;
    int GetIndexInInventory(const std::shared_ptr<P_Item>& item) const;
    std::shared_ptr<P_Item> GetPotionById(std::string_view id) const { return ById(id); }
    std::shared_ptr<P_Item> GetMiscById(std::string_view id) const { return ById(id); }
    std::shared_ptr<P_Item> GetPartById(std::string_view id) const { return ById(id); }
    std::shared_ptr<P_Item> GetToolsItemsById(std::string_view id) const { return ById(id); }
    std::shared_ptr<P_Item> GetTorqaDataById(std::string_view id) const { return ById(id); }
    std::shared_ptr<P_Item> GetBlueprintById(std::string_view id) const { return ById(id); }
    std::shared_ptr<P_Item> GetPackById(std::string_view id) const { return ById(id); }
    std::shared_ptr<P_Item> GetAugmentationById(std::string_view id) const { return ById(id); }
    std::vector<std::shared_ptr<P_Item>> Potions() const { return OfKind(ItemType::Consumable); }
    std::vector<std::shared_ptr<P_Item>> Blueprints() const { return OfKind(ItemType::Blueprint); }
    std::vector<std::shared_ptr<P_Item>> TorqaData() const { return OfKind(ItemType::TorqaData); }
    std::vector<std::shared_ptr<P_Item>> AugmentationChip() const { return OfKind(ItemType::AugmentedChip); }
    std::vector<std::shared_ptr<P_Item>> PackItem() const { return OfKind(ItemType::Pack); }
    std::vector<std::shared_ptr<P_Item>> Parts() const { return {}; }
    std::vector<std::shared_ptr<P_Item>> ToolsItems() const { return {}; }
    std::vector<std::shared_ptr<P_Item>> TorqasItem() const { return {}; }
    std::shared_ptr<P_Item> RandomBlueprint() const { return GetItemById("IM003"); }
    bool isHaveRenameTicket() const;

    void AddItemQuantity(std::string_view itemId, int n);
    void AddPartQuantity(const std::shared_ptr<P_Item>& item, int n) { AddByItem(item, n); }
    void AddTorqaDataQuantity(const std::shared_ptr<P_Item>& item, int n) { AddByItem(item, n); }
    void AddBlueprintQuantity(const std::shared_ptr<P_Item>& item, int n) { AddByItem(item, n); }
    void AddPotionQuantity(const std::shared_ptr<P_Item>& item, int n) { AddByItem(item, n); }
    void AddAugmentationChipQuantity(const std::shared_ptr<P_Item>& item, int n) { AddByItem(item, n); }
    void AddToolsItemsQuantity(const std::shared_ptr<P_Item>& item, int n) { AddByItem(item, n); }
    void AddPackItemQuantity(const std::shared_ptr<P_Item>& item, int n) { AddByItem(item, n); }
    void AddItem(std::shared_ptr<P_Item> item);
    void SubstractItemAmount(const std::shared_ptr<P_Item>& item, int n);
    void SubstractPackItemAmount(const std::shared_ptr<P_Item>& item, int n) { SubstractItemAmount(item, n); }
    void RemoveItem(const std::shared_ptr<P_Item>& item);
    void SubstractItem(const std::shared_ptr<P_Item>& item) { RemoveItem(item); }
    void SubstractPotionQuantity(const std::shared_ptr<P_Item>& item) { RemoveItem(item); }
    void SubstractTorqaDataQuantity(const std::shared_ptr<P_Item>& item) { RemoveItem(item); }
    void SubstractBlueprintQuantity(const std::shared_ptr<P_Item>& item) { RemoveItem(item); }
    void SubstractPartQuantity(const std::shared_ptr<P_Item>& item) { RemoveItem(item); }
    void SubstractAugmentedChip(const std::shared_ptr<P_Item>& item) { RemoveItem(item); }
    void SubstractMiscItems(const std::shared_ptr<P_Item>& item) { RemoveItem(item); }
    void SubstractPackItem(const std::shared_ptr<P_Item>& item) { RemoveItem(item); }

    const std::vector<std::shared_ptr<N_Item>>& PotionEquipped() const { return userData.equippedPotion; }
    void SetEquippedPotion(const std::vector<std::shared_ptr<P_ItemEquipped>>* items);
    /// Two slots from the first two changes; a missing change leaves its slot empty.
    void SetEquippedPotionPChangeItemEquipped(const std::vector<P_ChangeItemEquipped>& changes);

    /// Keeps the won stages whether or not the stage screen is loaded. No save.
    void SyncUnlockedStages(const N_TrStages* stages);
    void UnlockStage(std::string stageId);
    const std::optional<std::vector<std::shared_ptr<N_TrStage>>>& UnlockedStages() const {
        return userData.unlockedStages;
    }
    std::shared_ptr<N_TrStage> GetTrSTage(std::string_view stageId) const;

    bool SFXEnabled() const { return !userData.is_sfx_off; }
    void SetSFXEnabled(bool on);
    bool BGMEnabled() const { return !userData.is_bgm_off; }
    void SetBGMEnabled(bool on);

    void SetRating(int rating) { userData.rating = rating; }
    int GetRating() const { return userData.rating; }

    void SetInitReg(std::string serverName);
    void ClearInitReg();
    int GetInitReg() const { return userData.regInit; }
    const std::string& GetDefReg() const { return userData.regDef; }
    const std::string& Zone() const { return userData.regDef; }

    /// A fresh record over the loaded tables' Torqa records.
    static UserData FreshUserData();

private:
    std::shared_ptr<P_Item> ById(std::string_view id) const { return id.empty() ? nullptr : GetItemById(id); }
    std::vector<std::shared_ptr<P_Item>> OfKind(ItemType kind) const;
    void AddByItem(const std::shared_ptr<P_Item>& item, int n);
    void ReadCredentials();
};
