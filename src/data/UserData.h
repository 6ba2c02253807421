#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/N_Daily.h"
#include "data/N_Item.h"
#include "data/P_Item.h"
#include "data/P_Torqa.h"
#include "data/P_User.h"
#include "foundation/GameEnums.h"

enum class UnlockTorqaState : std::int32_t {
    Locked = 0,
    Unlocked = 1,
    BlueprintAvailable = 2,
    Evolved = 3,
};

/// The unlock state of one Torqa record (one rank of a family) in the player's collection.
struct TorqaState {
    TorqaRank current_rank = TorqaRank::None;
    UnlockTorqaState state = UnlockTorqaState::Locked;
    std::shared_ptr<P_Torqa> torqa;
};

/// The player's cached state, owned by `UserDataManager`. The sound switches, rating, tutorial
/// step, avatar, battle tokens and region persist as the stored setting "u_d"; the three
/// credentials in the protected store; the rest is rebuilt or received at every start.
struct UserData {
    bool is_bgm_off = false;
    bool is_sfx_off = false;
    std::string uniqueId;
    std::string token;
    std::string lastEmail;
    std::shared_ptr<P_User> pUser;
    int rating = 0;
    std::vector<TorqaState> torqasState;
    int tutorialStep = 0;
    int avatarId = 0;
    /// Absent until first used or set.
    std::optional<std::vector<std::shared_ptr<P_Item>>> inventory;
    int battleToken = 0;
    /// One place per slot; null is an empty slot.
    std::vector<std::shared_ptr<N_Item>> equippedPotion;
    std::shared_ptr<P_Torqa> equippedTorqa;
    /// One place per server row; null where the stage was not won.
    std::optional<std::vector<std::shared_ptr<N_TrStage>>> unlockedStages;
    int regInit = 0;
    std::string regDef;

    /// Two empty potion slots and no Torqa states.
    UserData();
    /// One Locked state per record of `allTorqa` whose family has a name, in order.
    explicit UserData(const std::vector<std::shared_ptr<P_Torqa>>& allTorqa);

    /// Owning a record unlocks its state and the lower ranks of its family.
    void UnlockOrEvoTorqas(const std::vector<std::shared_ptr<P_Torqa>>* updated);

    /// The persistent fields as the compact JSON object of "u_d", keys in their fixed order.
    std::string StoredJson() const;
    /// Applies the fields of a "u_d" text one by one: missing keys keep their values, unknown
    /// keys are ignored, and a field whose value cannot be read keeps its value, its reason added
    /// to `unreadable`. False, with nothing changed, for text that is not a JSON object.
    bool ApplyStoredJson(std::string_view text, std::vector<std::string>* unreadable = nullptr);
};
