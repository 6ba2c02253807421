#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/B_Achievement.h"
#include "data/B_Codex.h"
#include "data/B_Convert.h"
#include "data/B_ItemEffect.h"
#include "data/B_Mission.h"
#include "data/B_Trail.h"
#include "data/B_Vovozuv.h"
#include "data/MaxTorqa.h"
#include "data/N_Daily.h"
#include "data/N_Social.h"
#include "data/P_Answers.h"
#include "data/P_Item.h"
#include "data/P_News.h"
#include "data/P_Shop.h"
#include "data/P_Skill.h"
#include "data/P_Stage.h"
#include "data/P_Torqa.h"
#include "data/P_Vfx.h"
#include "engine/core/Action.h"
#include "foundation/GameEnums.h"
#include "foundation/N_Constants.h"
#include "foundation/SceneSingleton.h"

struct DatabaseTables;

namespace engine {
class Image;
class Text;
} // namespace engine

/// What a social sync hands to its caller: the three rebuilt lists.
struct SocialResult {
    std::vector<N_Social> friends;
    std::vector<N_Social> pendingFriends;
    std::vector<N_Social> blacklists;
};

/// The lists the game server pushes after login (shop tabs, daily rewards, news, achievements,
/// missions, counters, claims, friends) and the table queries several screens share. Game
/// control writes the lists; screens, battle and the player state read them. It lives for the
/// whole run (kept across scene loads); table queries answer over the loaded tables.
class DataViewManager : public SceneSingleton<DataViewManager> {
public:
    using SocialLists = engine::Action<const std::vector<N_Social>&, const std::vector<N_Social>&,
                                       const std::vector<N_Social>&>;
    using ShopList = std::optional<std::vector<P_Shop>>;

    static constexpr const char* FALLBACK_ITEM = "IM993";
    static constexpr const char* FALLBACK_VFX = "VX999";

    /// Set by the social screen; called after every social sync with the current lists.
    SocialLists onSocialRefreshed;
    /// Raised with the results of a player search.
    engine::Event<const std::vector<N_Social>&> onSearchUserFinished;

    /// The potions of the item table, in table order. Call once the tables are loaded.
    void Init();
    const std::optional<std::vector<std::shared_ptr<const P_Item>>>& Potions() const { return usableItems; }

    /// Forgets every list the server pushes (shop tabs, daily rewards, news, achievements,
    /// missions, counters, claims; the social lists become empty), for a logout. Table-derived
    /// values and subscribers stay.
    void ClearPushedLists();

    void RefreshShopData(const std::vector<P_Shop>* items);
    /// The list of tab 1, 3, 4, 5, 6, 8 or 9; absent for any other tab.
    ShopList GetShopItems(int tab) const;
    bool IsValidRecommendShopItems(const P_Shop& item) const { return item.ShopTabID() == 1; }
    bool IsValidBitShopItems(const P_Shop& item) const { return item.ShopTabID() == 3 && IsPackBit(item.ToID()); }
    bool IsValidEliteShopItems(const P_Shop& item) const { return item.ShopTabID() == 4; }
    bool IsValidPotionShopItem(const P_Shop& item) const { return item.ShopTabID() == 5; }
    bool IsValidAugmentedShopItem(const P_Shop& item) const { return item.ShopTabID() == 6; }
    bool IsValidBattleShopItems(const P_Shop& item) const { return item.ShopTabID() == 8; }
    bool IsValidTorqaShopItems(const P_Shop& item) const { return item.ShopTabID() == 9; }

    void RefreshDailyLogins(const P_DailyLogin* dailyLogin);
    const std::optional<std::vector<N_DailyLogin>>& GetDailyLogin() const { return dailyLogins; }
    void RefreshNewss(std::optional<std::vector<P_News>> rows) { newss = std::move(rows); }
    const std::optional<std::vector<P_News>>& Newss() const { return newss; }
    void RefreshAchievements(const std::vector<B_Achievement>* rows);
    void RefreshMission(const std::vector<B_Mission>* rows);
    const std::optional<std::vector<B_Achievement>>& Achievementss() const { return achievements; }
    const std::optional<std::vector<B_Mission>>& Missions() const { return missions; }
    std::optional<B_Achievement> GetAchievementByID(std::string_view id) const;

    void GetCounter(const std::vector<N_Counter>* counters);
    void UpdateCounter(const N_Counter& counter);
    int GetAchievementCounter(int typeId) const;
    int GetMissionCounter(int typeId) const;
    /// The first achievement of that type whose target is at most `counter`; "" when none.
    std::string GetAchievementName(int type, int counter) const;
    /// The first mission of that type whose target equals `counter`; "" when none.
    std::string GetDailyMissionName(int type, int counter) const;
    void GetCounterClaim(const std::vector<N_CounterClaim>* claims);
    void AddCounterClaim(std::string id);
    const std::optional<std::vector<std::string>>& claimedId() const { return counterClaim; }

    /// With `socials` absent the lists stay and the callback gets no result.
    void RefreshSocial(const std::vector<N_Social>* socials,
                       const std::function<void(const std::optional<SocialResult>&)>& onSyncSocialFinished);
    void GotSearchResult(const std::vector<N_Social>* results);
    const std::vector<N_Social>& GetFriendList() const { return friends; }
    const std::vector<N_Social>& PendingFriends() const { return pendingFriends; }
    const std::vector<N_Social>& Blacklists() const { return blacklists; }
    void AddFriend(const N_Social& social) { friends.push_back(social); }
    void SubstractFriendList(const N_Social& social) { RemoveSocial(friends, social); }
    void SubstractPendingFriendRequest(const N_Social& social) { RemoveSocial(pendingFriends, social); }

    /// The shared item record; the record of "IM993" for an id without one.
    std::shared_ptr<const P_Item> GetItemByID(std::string_view id) const;
    /// Battle-token items set the token count (the last wins), then the array becomes the
    /// inventory. Nothing for an absent array.
    void SetAllOwnedItems(const std::vector<std::shared_ptr<P_Item>>* items);
    std::optional<B_ItemEffect> GetItemEffectById(std::string_view itemId) const;
    std::optional<B_Convert> GetConvertById(std::string_view id) const;

    static bool IsPackBit(std::string_view itemId);
    bool IsValidCurrencyItem(std::string_view itemId) const;
    static bool IsValidBit(const P_Item* item) { return item && item->id == N_Constants::BIT; }
    static bool IsValidCrystal(std::string_view itemId) { return itemId == N_Constants::CRYSTAL; }
    static bool IsValidBattleTokenById(std::string_view itemId) { return itemId == N_Constants::BATTLE_TOKEN; }
    bool IsValidEnergyItem(std::string_view itemId) const;
    static bool IsValidEnergy(const P_Item* item) { return item && Kind(*item) == ItemType::Energy; }
    static bool IsValidPotion(const P_Item* item) { return item && Kind(*item) == ItemType::Consumable; }
    static bool IsValidPart(const P_Item* item) { return item && Kind(*item) == ItemType::Part; }
    static bool IsValidBlueprint(const P_Item* item) { return item && Kind(*item) == ItemType::Blueprint; }
    static bool IsValidTorqaData(const P_Item* item) { return item && Kind(*item) == ItemType::TorqaData; }
    static bool IsValidAugmentationChip(const P_Item* item) { return item && Kind(*item) == ItemType::AugmentedChip; }
    static bool IsValidPackItem(const P_Item* item) { return item && Kind(*item) == ItemType::Pack; }
    static bool IsValidBattleToken(const P_Item* item) { return item && Kind(*item) == ItemType::PVPCurrency; }
    /// Tools, companions, trails and codexes: every kind after the battle token's.
    static bool IsValidToolsItem(const P_Item* item) { return item && Kind(*item) > ItemType::PVPCurrency; }
    static bool IsValidCodex(const P_Item* item) { return item && Kind(*item) == ItemType::Codex; }

    std::vector<std::shared_ptr<P_Torqa>> GetAllTorqa() const;
    /// Computed on the first call and kept.
    const std::vector<std::shared_ptr<P_Torqa>>& GetAllGigaTorqa();
    void InitMaxTorqaStat();
    const MaxTorqa& GetMaxTorqa() const { return maxTorqa; }
    std::shared_ptr<P_Torqa> GetTorqaByIDRef(std::string_view id) const;
    std::shared_ptr<P_Torqa> GetTorqaByID(std::string_view id) const;
    std::shared_ptr<P_Torqa> GetTorqaByItem(std::string_view partId) const;
    static bool isNewTorqa(std::string_view torqaId);
    std::vector<std::shared_ptr<P_Stage>> GetStages(int type, int rank) const;
    std::shared_ptr<P_Stage> GetEliteStage(std::string_view stageId, int type, int rank) const;

    /// The effect record; the record "VX999" for an id without one.
    std::shared_ptr<const P_Vfx> GetPVfxById(std::string_view id) const;
    std::shared_ptr<P_Skill> GetPSkillById(std::string_view id) const;
    std::shared_ptr<const P_SkillDetail> GetPSkillDetailById(std::string_view id) const;
    std::shared_ptr<const P_Skill> GetPSkillBySkillDetailId(std::string_view id) const;
    std::optional<B_Codex> GetCodexById(std::string_view id) const;
    /// A copy of the skill named by the last five characters of the codex's effect text; nothing
    /// when the codex is missing or its effect text is shorter than that.
    std::shared_ptr<P_Skill> GetSkillIDbyCodex(std::string_view codexId) const;

    std::optional<B_VovozuvHeader> GetVovozuvByID(std::string_view id) const;
    std::optional<B_VovozuvDetail> GetVovozuvDetailByID(std::string_view id) const;
    std::optional<B_VovozuvDetail> GetBaseVovozuvDetail(std::string_view headerId) const;
    std::optional<B_TrailDetail> GetBaseTrailDetail(std::string_view headerId) const;
    std::optional<B_VovozuvHeader> GetVovozuvHeader(std::string_view detailId) const;
    std::optional<B_TrailHeader> GetTrailHeader(std::string_view detailId) const;
    /// The level row with that id, else the base level of the trail with that header id.
    std::optional<B_TrailDetail> GetTrailDetail(std::string_view id) const;

    /// The sprite of a buff or debuff icon; "" when there is none or `duration` is not above 0.
    static std::string GetBuffIcon(int value, std::string_view buffName, float duration);

    struct PvpTier {
        const char* labelKey;
        const char* sprite;
    };
    /// The PvP tier of a shadow-battle rating; absent below 500.
    static std::optional<PvpTier> GetRatingPVPTier(int rating);
    /// Shows the tier of `rating` on the label and icon that are given; below 500 nothing changes.
    static void GetRatingPVPTier(int rating, engine::OptRef<engine::Text> label, engine::OptRef<engine::Image> icon);

private:
    /// The item's kind: the row id of its kind table, `NONE` without one.
    static ItemType Kind(const P_Item& item) {
        return item.type ? static_cast<ItemType>(item.type->id) : ItemType::NONE;
    }
    static void RemoveSocial(std::vector<N_Social>& list, const N_Social& social);
    static const DatabaseTables* Tables();

    std::optional<std::vector<std::shared_ptr<const P_Item>>> usableItems;
    ShopList recommendShopItems, bitShopItems, eliteShopItems, potionShopItems, augChipShopItems, battleShopItems,
        torqaShopItems;
    std::vector<N_Social> friends, pendingFriends, blacklists;
    std::optional<std::vector<N_DailyLogin>> dailyLogins;
    std::optional<std::vector<N_Counter>> counterAchievement, counterMission;
    std::optional<std::vector<std::string>> counterClaim;
    std::optional<std::vector<P_News>> newss;
    std::optional<std::vector<B_Achievement>> achievements;
    std::optional<std::vector<B_Mission>> missions;
    MaxTorqa maxTorqa;
    std::optional<std::vector<std::shared_ptr<P_Torqa>>> allGiga;
};
