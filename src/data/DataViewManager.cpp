/*
 * Stands between the static tables, the lists pushed by the server and the screens that show them.
 * Table queries fetch the tables on each call and answer null, nullopt or an empty list when there
 * are none. Pushed lists live in members that the refresh methods replace; the optional ones tell
 * "not received" from "received but empty". Init, InitMaxTorqaStat and the first GetAllGigaTorqa
 * call derive data from the tables and keep it, so they belong after loading. Some refreshes also
 * drive screens or run callbacks.
 */
#include "data/DataViewManager.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/DatabaseTables.h"
#include "data/UiUtil.h"
#include "data/UserDataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ResourceManager.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UiPlayerInfo.h"
#include "ui/meta/UiSocialMenu.h"
#include "data/X_DatabaseManager.h"
#include "foundation/N_Constants.h"

namespace {
// Length of the skill id that GetSkillIDbyCodex cuts from the end of a codex's e text.
constexpr std::size_t CODEX_SKILL_ID_LENGTH = 5;

// Hands out a copy of the row, so a caller can change or keep the result without touching the
// table.
template <class Row, class Id>
std::optional<Row> FirstById(const std::vector<std::shared_ptr<Row>>& rows, const Id& id) {
    if (std::shared_ptr<Row> row = FindRowById(rows, id)) return *row;
    return std::nullopt;
}

// A Torqa without a rank record counts as rank 0, which keeps it out of the Giga list.
int RankId(const P_Torqa& torqa) { return torqa.rank ? torqa.rank->id : 0; }
} // namespace

const DatabaseTables* DataViewManager::Tables() { return X_DatabaseManager::RunningTables(); }

void DataViewManager::Init() {
    // Built aside and moved in at the end, so a repeated Init replaces the old potions instead of
    // adding to them. Without tables the list ends up empty.
    std::vector<std::shared_ptr<const P_Item>> potions;
    if (const DatabaseTables* tables = Tables())
        for (const auto& item : tables->pItems)
            if (IsValidPotion(item.get())) potions.push_back(item);
    usableItems = std::move(potions);
}

// Drops what the server sent but leaves usableItems, allGiga and maxTorqa alone, because those
// derive from the tables.
void DataViewManager::ClearPushedLists() {
    recommendShopItems = bitShopItems = eliteShopItems = potionShopItems = augChipShopItems = battleShopItems =
        torqaShopItems = std::nullopt;
    friends.clear();
    pendingFriends.clear();
    blacklists.clear();
    dailyLogins.reset();
    counterAchievement.reset();
    counterMission.reset();
    counterClaim.reset();
    newss.reset();
    achievements.reset();
    missions.reset();
}

void DataViewManager::RefreshShopData(const std::vector<P_Shop>* items) {
    // Null keeps the lists of the previous refresh, while an empty vector goes on and empties
    // them.
    if (!items) return;
    ShopList* lists[] = {&recommendShopItems, &bitShopItems,     &eliteShopItems,   &potionShopItems,
                         &augChipShopItems,   &battleShopItems, &torqaShopItems};
    // Puts an empty vector into all seven optionals first. The push_back calls below need a value
    // to write to, and a tab without goods then reads as empty instead of not received.
    for (ShopList* list : lists) list->emplace();
    for (const P_Shop& row : *items) {
        // The order of the tests matters: a row lands in the first list that accepts it and in no
        // other. One that passes both the recommend and the bit test shows under recommend alone,
        // and one that passes none is dropped.
        if (IsValidRecommendShopItems(row)) recommendShopItems->push_back(row);
        else if (IsValidBitShopItems(row)) bitShopItems->push_back(row);
        else if (IsValidEliteShopItems(row)) eliteShopItems->push_back(row);
        else if (IsValidPotionShopItem(row)) potionShopItems->push_back(row);
        else if (IsValidAugmentedShopItem(row)) augChipShopItems->push_back(row);
        else if (IsValidBattleShopItems(row)) battleShopItems->push_back(row);
        else if (IsValidTorqaShopItems(row)) torqaShopItems->push_back(row);
    }
}

DataViewManager::ShopList DataViewManager::GetShopItems(int tab) const {
    switch (tab) {
    case 1: return recommendShopItems;
    case 3: return bitShopItems;
    case 4: return eliteShopItems;
    case 5: return potionShopItems;
    case 6: return augChipShopItems;
    case 8: return battleShopItems;
    case 9: return torqaShopItems;
    // Unlisted tab numbers, such as 2 or 7, get the same nullopt as a tab whose list has not
    // arrived.
    default: return std::nullopt;
    }
}

void DataViewManager::RefreshDailyLogins(const P_DailyLogin* dailyLogin) {
    if (!dailyLogin) return;
    // Stored before the screen calls below, because SetDailyRewardList is given no list and the
    // new rewards should be in place by then. They are kept even when no UIManager exists.
    dailyLogins = dailyLogin->dailyLogins.Collections();
    if (const engine::Ref<UIManager> screens = UIManager::Instance()) {
        screens->ActivateLoadingProcess(false, false);
        screens->SetDailyRewardList();
    }
}

// Null leaves the earlier rows standing, while an empty vector replaces them. RefreshMission
// follows the same rule.
void DataViewManager::RefreshAchievements(const std::vector<B_Achievement>* rows) {
    if (rows) achievements = *rows;
}

void DataViewManager::RefreshMission(const std::vector<B_Mission>* rows) {
    if (rows) missions = *rows;
}

std::optional<B_Achievement> DataViewManager::GetAchievementByID(std::string_view id) const {
    if (!achievements) return std::nullopt;
    for (const B_Achievement& row : *achievements)
        if (row.id == id) return row;
    return std::nullopt;
}

void DataViewManager::GetCounter(const std::vector<N_Counter>* counters) {
    // Both lists are emptied before the null check, so a null push resets the counters, unlike the
    // other refreshes here that ignore null. Counter type 1 goes to achievements, 2 to missions,
    // and other types are dropped.
    counterAchievement.emplace();
    counterMission.emplace();
    if (!counters) return;
    for (const N_Counter& counter : *counters) {
        if (counter.CounterType() == 1) counterAchievement->push_back(counter);
        else if (counter.CounterType() == 2) counterMission->push_back(counter);
    }
}

void DataViewManager::UpdateCounter(const N_Counter& counter) {
    std::optional<std::vector<N_Counter>>* list = counter.CounterType() == 1   ? &counterAchievement
                                                  : counter.CounterType() == 2 ? &counterMission
                                                                               : nullptr;
    // A counter of another type, or one that comes before GetCounter has filled the lists, is
    // ignored. The loop below changes existing entries and adds none.
    if (!list || !*list) return;
    for (N_Counter& entry : **list)
        if (entry.Type() == counter.Type()) entry.SetCounter(counter.Counter());
}

// Returns 0 both when no counters have arrived and when the type has no entry, so a caller cannot
// tell these from a real count of zero.
int DataViewManager::GetAchievementCounter(int typeId) const {
    if (counterAchievement)
        for (const N_Counter& entry : *counterAchievement)
            if (entry.Type() == typeId) return entry.Counter();
    return 0;
}

int DataViewManager::GetMissionCounter(int typeId) const {
    if (counterMission)
        for (const N_Counter& entry : *counterMission)
            if (entry.Type() == typeId) return entry.Counter();
    return 0;
}

std::string DataViewManager::GetAchievementName(int type, int counter) const {
    if (achievements)
        for (const B_Achievement& row : *achievements)
            if (row.tid == type && row.q <= counter) return row.n;
    return {};
}

std::string DataViewManager::GetDailyMissionName(int type, int counter) const {
    if (missions)
        for (const B_Mission& row : *missions)
            if (row.t == type && row.q == counter) return row.n;
    return {};
}

void DataViewManager::GetCounterClaim(const std::vector<N_CounterClaim>* claims) {
    if (!claims) return;
    // Keeps just the claim ids. The new list replaces the old one, including ids added through
    // AddCounterClaim, while null leaves it as it was.
    std::vector<std::string> ids;
    for (const N_CounterClaim& claim : *claims) ids.push_back(claim.ID());
    counterClaim = std::move(ids);
}

void DataViewManager::AddCounterClaim(std::string id) {
    // Creates the list when none has arrived yet, so a claim made early is still recorded.
    // Duplicates are not filtered out.
    if (!counterClaim) counterClaim.emplace();
    counterClaim->push_back(std::move(id));
}

void DataViewManager::RefreshSocial(const std::vector<N_Social>* socials,
                                    const std::function<void(const std::optional<SocialResult>&)>& onSyncSocialFinished) {
    // Stays nullopt when socials is null, which tells the first callback that the sync brought
    // nothing. The stored lists are then left alone, and the second callback still runs with them.
    std::optional<SocialResult> result;
    if (socials) {
        SocialResult lists;
        for (const N_Social& social : *socials) {
            switch (social.STATUS()) {
            case Enums::SOCIAL_STATUS::APPROVE: lists.friends.push_back(social); break;
            case Enums::SOCIAL_STATUS::PENDING: lists.pendingFriends.push_back(social); break;
            case Enums::SOCIAL_STATUS::BLACKLIST: lists.blacklists.push_back(social); break;
            default: break;
            }
        }
        // Copied, not moved, because lists itself is moved into result afterwards. The members are
        // also up to date before either callback runs, so a callback may read them.
        friends = lists.friends;
        pendingFriends = lists.pendingFriends;
        blacklists = lists.blacklists;
        result = std::move(lists);
    }
    if (onSyncSocialFinished) onSyncSocialFinished(result);
    if (onSocialRefreshed) onSocialRefreshed(friends, pendingFriends, blacklists);
}

void DataViewManager::GotSearchResult(const std::vector<N_Social>* results) {
    // With no listener the result is dropped altogether, and the player info panel below is not
    // updated either.
    if (onSearchUserFinished.Count() == 0) return;
    const std::vector<N_Social> none;
    // A null result reaches the listeners as an empty list, so they hear of the end of a search
    // that failed or found nothing.
    onSearchUserFinished.Invoke(results ? *results : none);
    if (!results) return;
    const engine::Ref<UIManager> screens = UIManager::Instance();
    // info can be set only when screens is, so the check that follows covers screens as well.
    const engine::Ref<UiPlayerInfo> info = screens ? screens->GetUIPlayerInfo() : engine::Ref<UiPlayerInfo>();
    if (!info || !info->IsShowing()) return;
    std::vector<N_Social> notAsked = *results;
    if (const engine::Ref<UiSocialMenu> social = screens->GetSocialMenu()) {
        // Takes out players who were already sent a request, matched by user id, so that the panel
        // is told just about those who can still be asked. If nobody remains, the panel is not
        // called.
        std::erase_if(notAsked, [&](const N_Social& found) {
            return std::any_of(social->playersRequested.begin(), social->playersRequested.end(),
                               [&](const N_Social& asked) { return asked.UserID() == found.UserID(); });
        });
    }
    if (!notAsked.empty()) info->NotFriend(notAsked);
}

void DataViewManager::RemoveSocial(std::vector<N_Social>& list, const N_Social& social) {
    // Both user id and nickname must match, and just the first such entry is removed. An entry
    // with the same id under another nickname stays in the list.
    const auto it = std::find_if(list.begin(), list.end(), [&](const N_Social& entry) {
        return entry.UserID() == social.UserID() && entry.Nickname() == social.Nickname();
    });
    if (it != list.end()) list.erase(it);
}

std::shared_ptr<const P_Item> DataViewManager::GetItemByID(std::string_view id) const {
    const DatabaseTables* tables = Tables();
    if (!tables) return nullptr;
    if (auto item = tables->GetPItemByID(id)) return item;
    // An unknown id yields the fallback item, so a screen has something to show. The result can
    // still be null when there are no tables or the fallback has no row, so callers must check it.
    return tables->GetPItemByID(FALLBACK_ITEM);
}

void DataViewManager::SetAllOwnedItems(const std::vector<std::shared_ptr<P_Item>>* items) {
    if (!items) return;
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!user) return;
    for (const auto& item : *items)
        if (IsValidBattleToken(item.get())) user->SetBattleToken(item->quantity);
    user->SetAllOwnedItems(items);
}

std::optional<B_ItemEffect> DataViewManager::GetItemEffectById(std::string_view itemId) const {
    if (const DatabaseTables* tables = Tables())
        for (const auto& row : tables->itemEffects.c)
            if (row && row->iid == itemId) return *row;
    return std::nullopt;
}

std::optional<B_Convert> DataViewManager::GetConvertById(std::string_view id) const {
    const DatabaseTables* tables = Tables();
    return tables ? FirstById(tables->converts.c, id) : std::nullopt;
}

bool DataViewManager::IsPackBit(std::string_view itemId) {
    // Decided by id alone, without the tables, so another pack id has to be added to this list.
    return itemId == "IM088" || itemId == "IM089" || itemId == "IM090" || itemId == "IM091" || itemId == "IM092";
}

bool DataViewManager::IsValidCurrencyItem(std::string_view itemId) const {
    const DatabaseTables* tables = Tables();
    // Asks the tables directly instead of GetItemByID, so that an unknown id is not judged by the
    // kind of the fallback item. IsValidEnergyItem does the same.
    return tables && IsValidBit(tables->GetPItemByID(itemId).get());
}

bool DataViewManager::IsValidEnergyItem(std::string_view itemId) const {
    const DatabaseTables* tables = Tables();
    return tables && IsValidEnergy(tables->GetPItemByID(itemId).get());
}

std::vector<std::shared_ptr<P_Torqa>> DataViewManager::GetAllTorqa() const {
    const DatabaseTables* tables = Tables();
    // The vector is a copy but its entries are shared, so a change to a Torqa reached through it
    // shows in the tables too.
    return tables ? tables->pTorqas : std::vector<std::shared_ptr<P_Torqa>>();
}

const std::vector<std::shared_ptr<P_Torqa>>& DataViewManager::GetAllGigaTorqa() {
    // Filled on the first call and reused later, so that call must come after the tables are
    // loaded: an empty result is kept just like a full one. Rank 3 is Giga.
    if (!allGiga) {
        allGiga.emplace();
        for (const auto& torqa : GetAllTorqa())
            if (torqa && RankId(*torqa) == 3) allGiga->push_back(torqa);
    }
    return *allGiga;
}

void DataViewManager::InitMaxTorqaStat() {
    for (const auto& torqa : GetAllTorqa()) {
        if (!torqa) continue;
        // Each stat is maximised on its own, so the result can mix several Torqa: armor 10 with
        // attack 3 and armor 4 with attack 8 give 10 and 8. The values start from the current
        // maxTorqa and can only rise.
        maxTorqa.armor = std::max(maxTorqa.armor, torqa->armor);
        maxTorqa.attack = std::max(maxTorqa.attack, torqa->attack);
        maxTorqa.chargeRate = std::max(maxTorqa.chargeRate, torqa->chargeRate);
        maxTorqa.movementSpeed = std::max(maxTorqa.movementSpeed, torqa->movementSpeed);
        maxTorqa.weight = std::max(maxTorqa.weight, torqa->weight);
        maxTorqa.hp = std::max(maxTorqa.hp, torqa->hp);
    }
}

std::shared_ptr<P_Torqa> DataViewManager::GetTorqaByIDRef(std::string_view id) const {
    const DatabaseTables* tables = Tables();
    return tables ? tables->GetPTorqaByIDRef(id) : nullptr;
}

std::shared_ptr<P_Torqa> DataViewManager::GetTorqaByID(std::string_view id) const {
    const DatabaseTables* tables = Tables();
    return tables ? tables->GetPTorqaByID(id) : nullptr;
}

std::shared_ptr<P_Torqa> DataViewManager::GetTorqaByItem(std::string_view partId) const {
    // An empty id would match any evolution row that has an empty part field.
    if (partId.empty()) return nullptr;
    const engine::Ref<DataManager> data = DataManager::Instance();
    if (!data) return nullptr;
    for (const auto& evo : data->GetAllEvos()) {
        if (!evo) continue;
        // Within a row the parts are tried as Kilo, Mega, Giga. When a part matches but its Torqa
        // is not found, the search goes on to the next part or row instead of giving up.
        if (evo->kp == partId)
            if (auto torqa = GetTorqaByIDRef(evo->kid)) return torqa;
        if (evo->mp == partId)
            if (auto torqa = GetTorqaByIDRef(evo->mid)) return torqa;
        if (evo->gp == partId)
            if (auto torqa = GetTorqaByIDRef(evo->gid)) return torqa;
    }
    return nullptr;
}

bool DataViewManager::isNewTorqa(std::string_view torqaId) {
    const auto& ids = N_Constants::NEW_TORQAS;
    // While the list of new Torqa is not set, none counts as new.
    return ids && std::find(ids->begin(), ids->end(), torqaId) != ids->end();
}

std::vector<std::shared_ptr<P_Stage>> DataViewManager::GetStages(int type, int rank) const {
    std::vector<std::shared_ptr<P_Stage>> out;
    if (const DatabaseTables* tables = Tables())
        for (const auto& stage : tables->pStages)
            if (stage && stage->type && stage->type->id == type && stage->rank && stage->rank->id == rank &&
                stage->id != N_Constants::TUTORIAL_STAGE)
                out.push_back(stage);
    return out;
}

// The unlock text must match as a whole: for stage "A1" it is "A1;-1", so a stage with further
// conditions in its text is passed over. The first match in table order is returned.
std::shared_ptr<P_Stage> DataViewManager::GetEliteStage(std::string_view stageId, int type, int rank) const {
    // Every stage of that type and rank, the tutorial stage included (unlike `GetStages`).
    const std::string unlock = std::string(stageId) + ";-1";
    if (const DatabaseTables* tables = Tables())
        for (const auto& stage : tables->pStages)
            if (stage && stage->type && stage->type->id == type && stage->rank && stage->rank->id == rank &&
                stage->unlockInfo == unlock)
                return stage;
    return nullptr;
}

std::shared_ptr<const P_Vfx> DataViewManager::GetPVfxById(std::string_view id) const {
    const DatabaseTables* tables = Tables();
    if (!tables) return nullptr;
    if (auto vfx = tables->GetPVfxByID(id)) return vfx;
    // Follows the same rule as GetItemByID: an unknown id gets the fallback effect, and null
    // remains possible.
    return tables->GetPVfxByID(FALLBACK_VFX);
}

std::shared_ptr<P_Skill> DataViewManager::GetPSkillById(std::string_view id) const {
    const DatabaseTables* tables = Tables();
    return tables ? tables->GetPSkillByID(id) : nullptr;
}

std::shared_ptr<const P_SkillDetail> DataViewManager::GetPSkillDetailById(std::string_view id) const {
    if (const DatabaseTables* tables = Tables())
        for (const auto& detail : tables->pSkillDetails)
            if (detail && detail->id == id) return detail;
    return nullptr;
}

std::shared_ptr<const P_Skill> DataViewManager::GetPSkillBySkillDetailId(std::string_view id) const {
    if (const DatabaseTables* tables = Tables())
        for (const auto& skill : tables->pSkills) {
            if (!skill) continue;
            // Searches the steps held by the skills themselves, not the separate detail list. If
            // two skills hold a step with this id, the first skill in table order is returned.
            for (const auto& detail : skill->skillDetails)
                if (detail && detail->id == id) return skill;
        }
    return nullptr;
}

std::optional<B_Codex> DataViewManager::GetCodexById(std::string_view id) const {
    const DatabaseTables* tables = Tables();
    return tables ? FirstById(tables->codexes.c, id) : std::nullopt;
}

std::shared_ptr<P_Skill> DataViewManager::GetSkillIDbyCodex(std::string_view codexId) const {
    const std::optional<B_Codex> codex = GetCodexById(codexId);
    // The length check keeps the subtraction below from wrapping around. An e of "AB12345" has 7
    // characters, so the cut starts at 2 and gives "12345".
    if (!codex || codex->e.size() < CODEX_SKILL_ID_LENGTH) return nullptr;
    return GetPSkillById(std::string_view(codex->e).substr(codex->e.size() - CODEX_SKILL_ID_LENGTH));
}

// The four header/level lookups below answer nothing unless both tables of their kind hold at
// least two rows, as the game has always done; `GetTrailDetail` falls back on it too.
std::optional<B_VovozuvHeader> DataViewManager::GetVovozuvByID(std::string_view id) const {
    const DatabaseTables* tables = Tables();
    return tables ? FirstById(tables->vovozuvHeaders.c, id) : std::nullopt;
}

std::optional<B_VovozuvDetail> DataViewManager::GetVovozuvDetailByID(std::string_view id) const {
    const DatabaseTables* tables = Tables();
    return tables ? FirstById(tables->vovozuvDetails.c, id) : std::nullopt;
}

std::optional<B_VovozuvDetail> DataViewManager::GetBaseVovozuvDetail(std::string_view headerId) const {
    const DatabaseTables* tables = Tables();
    if (!tables || tables->vovozuvHeaders.c.size() < 2 || tables->vovozuvDetails.c.size() < 2) return std::nullopt;
    // Level 1 is the base level, and the first such row of the header is taken.
    for (const auto& row : tables->vovozuvDetails.c)
        if (row && row->gid == headerId && row->l == 1) return *row;
    return std::nullopt;
}

std::optional<B_TrailDetail> DataViewManager::GetBaseTrailDetail(std::string_view headerId) const {
    const DatabaseTables* tables = Tables();
    if (!tables || tables->trailHeaders.c.size() < 2 || tables->trailDetails.c.size() < 2) return std::nullopt;
    for (const auto& row : tables->trailDetails.c)
        if (row && row->tid == headerId && row->l == 1) return *row;
    return std::nullopt;
}

std::optional<B_VovozuvHeader> DataViewManager::GetVovozuvHeader(std::string_view detailId) const {
    const DatabaseTables* tables = Tables();
    if (detailId.empty() || !tables || tables->vovozuvHeaders.c.size() < 2 || tables->vovozuvDetails.c.size() < 2)
        return std::nullopt;
    // Goes from the level row to its header through gid. If that header is not found, the scan
    // continues with later rows of the same id. GetTrailHeader works the same way through tid.
    for (const auto& row : tables->vovozuvDetails.c)
        if (row && row->id == detailId)
            if (auto header = FirstById(tables->vovozuvHeaders.c, row->gid)) return header;
    return std::nullopt;
}

std::optional<B_TrailHeader> DataViewManager::GetTrailHeader(std::string_view detailId) const {
    const DatabaseTables* tables = Tables();
    if (detailId.empty() || !tables || tables->trailHeaders.c.size() < 2 || tables->trailDetails.c.size() < 2)
        return std::nullopt;
    for (const auto& row : tables->trailDetails.c)
        if (row && row->id == detailId)
            if (auto header = FirstById(tables->trailHeaders.c, row->tid)) return header;
    return std::nullopt;
}

// Accepts either the id of a level row or the id of a trail. The level row is tried first, without
// the two-row condition; failing that, the id is taken as a trail and its level 1 row is returned.
std::optional<B_TrailDetail> DataViewManager::GetTrailDetail(std::string_view id) const {
    const DatabaseTables* tables = Tables();
    if (tables)
        if (auto row = FirstById(tables->trailDetails.c, id)) return row;
    return GetBaseTrailDetail(id);
}

std::string DataViewManager::GetBuffIcon(int value, std::string_view buffName, float duration) {
    // Written as a negation so that a NaN duration is refused along with zero and negative ones.
    if (!(duration > 0)) return {};
    struct Icon {
        std::string_view name;
        const char* debuff;
        const char* buff;
    };
    static constexpr Icon ICONS[] = {
        {"CONFUSE", "stats_confuse", nullptr},
        {"GHOST", "stats_ghost", "stats_ghost"},
        {"STUN", "stats_stun", "stats_stun"},
        {"ATK", "stats_dmg_down", "stats_dmg_up"},
        {"HP", "stats_DoT", "stats_HoT"},
        {"DAMAGE", "stats_DoT", "stats_HoT"},
        {"DISABLE", "stats_silence", "stats_silence"},
        {"MSPD", "stats_spd_down", "stats_spd_up"},
        {"ARMOR", "stats_def_down", "stats_def_up"},
        {"INVINCIBLE", nullptr, "stats_invincible"},
    };
    for (const Icon& icon : ICONS) {
        if (icon.name != buffName) continue;
        // Zero counts as a debuff: "ATK" with 5 gives stats_dmg_up, with 0 or -5 stats_dmg_down. A
        // side without a sprite is null and becomes an empty string below, because a std::string
        // cannot be built from a null pointer.
        const char* sprite = value <= 0 ? icon.debuff : icon.buff;
        return sprite ? sprite : "";
    }
    return {};
}

std::optional<DataViewManager::PvpTier> DataViewManager::GetRatingPVPTier(int rating) {
    struct Tier {
        int from;
        PvpTier tier;
    };
    static constexpr Tier TIERS[] = {
        {4000, {"lbl_diamond", "tier_diamond"}},         {3500, {"lbl_gold_elite", "tier_gold_elite"}},
        {2900, {"lbl_gold", "tier_gold"}},               {2300, {"lbl_silver_elite", "tier_silver_elite"}},
        {1700, {"lbl_silver", "tier_silver"}},           {1100, {"lbl_bronze_elite", "tier_bronze_elite"}},
        {500, {"lbl_bronze", "tier_bronze"}},
    };
    // The first threshold reached wins, so TIERS must stay sorted from high to low. A rating of
    // 2950 misses 4000 and 3500 and stops at 2900, gold. Below 500 there is no tier.
    for (const Tier& tier : TIERS)
        if (rating >= tier.from) return tier.tier;
    return std::nullopt;
}

void DataViewManager::GetRatingPVPTier(int rating, engine::OptRef<engine::Text> label, engine::OptRef<engine::Image> icon) {
    const std::optional<PvpTier> tier = GetRatingPVPTier(rating);
    // A rating without a tier leaves label and icon as they were, so a caller that reuses them
    // must clear them itself.
    if (!tier) return;
    if (label) {
        const engine::Ref<DataManager> data = DataManager::Instance();
        // Without a DataManager the bare label key is shown.
        label->SetText(UiUtil::LabelText(data ? data->GetLabel(tier->labelKey) : std::string(tier->labelKey)));
    }
    if (icon) {
        const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
        // When the sprite is not found, the icon keeps its current picture.
        if (const std::optional<std::string> sprite = resources ? resources->GetSprite(tier->sprite) : std::nullopt)
            icon->sprite = *sprite;
    }
}
