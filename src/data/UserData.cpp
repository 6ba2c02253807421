/*
 * Builds the player's collection states, updates them from owned records and converts the
 * persistent fields to and from JSON. Both directions go through ToStored: StoredJson writes its
 * result, and ApplyStoredJson reads the text over such a copy before assigning it back. A new
 * persistent field therefore has to appear in UserDataStored, its ENGINE_FIELDS list, ToStored and
 * the assignments of ApplyStoredJson.
 */
#include "data/UserData.h"

#include "engine/core/Fields.h"
#include "engine/io/JsonRecord.h"

namespace {
// A stored record is a few dozen bytes; anything far larger is not one of ours.
constexpr std::size_t STORED_MAX_BYTES = 64 * 1024;

// A record without a rank object counts as None, which takes no part in the rank comparison of
// UnlockOrEvoTorqas.
TorqaRank RankOf(const P_Torqa& torqa) {
    return torqa.rank ? static_cast<TorqaRank>(torqa.rank->id) : TorqaRank::None;
}
} // namespace

/// The fields of "u_d", in the order they are written.
struct UserDataStored {
    bool is_bgm_off = false;
    bool is_sfx_off = false;
    int rating = 0;
    int tutorialStep = 0;
    int avatarId = 0;
    int battleToken = 0;
    int regInit = 0;
    std::string regDef;
};
ENGINE_FIELDS(UserDataStored, is_bgm_off, is_sfx_off, rating, tutorialStep, avatarId, battleToken, regInit, regDef)

UserData::UserData() : equippedPotion(2) {}

UserData::UserData(const std::vector<std::shared_ptr<P_Torqa>>& allTorqa) : UserData() {
    for (const std::shared_ptr<P_Torqa>& torqa : allTorqa) {
        if (!torqa || torqa->Name().empty()) continue;
        TorqaState state;
        state.torqa = torqa;
        state.current_rank = RankOf(*torqa);
        torqasState.push_back(std::move(state));
    }
}

void UserData::UnlockOrEvoTorqas(const std::vector<std::shared_ptr<P_Torqa>>* updated) {
    if (!updated) return;
    for (TorqaState& state : torqasState) {
        if (!state.torqa) continue;
        for (const std::shared_ptr<P_Torqa>& record : *updated) {
            if (!record) continue;
            // A direct match swaps in the received record, so the state then shares that object
            // with the caller's list.
            if (state.torqa->id == record->id) {
                state.torqa = record;
                state.state = UnlockTorqaState::Unlocked;
                state.current_rank = RankOf(*record);
            }
            // Read after the possible swap above: on a direct match both ranks come from the same
            // record, and `higher` is false.
            const TorqaRank held = RankOf(*state.torqa);
            const TorqaRank owned = RankOf(*record);
            // An owned Giga unlocks the Mega and Kilo states with the same HeaderId, an owned Mega
            // only the Kilo one. Those states keep their own record and rank.
            const bool higher = (held == TorqaRank::Mega && owned == TorqaRank::Giga) ||
                                (held == TorqaRank::Kilo && (owned == TorqaRank::Mega || owned == TorqaRank::Giga));
            if (higher && state.torqa->HeaderId() == record->HeaderId()) state.state = UnlockTorqaState::Unlocked;
        }
    }
}

// The persistent fields of `u`, in the stored record's shape.
static UserDataStored ToStored(const UserData& u) {
    UserDataStored stored;
    stored.is_bgm_off = u.is_bgm_off;
    stored.is_sfx_off = u.is_sfx_off;
    stored.rating = u.rating;
    stored.tutorialStep = u.tutorialStep;
    stored.avatarId = u.avatarId;
    stored.battleToken = u.battleToken;
    stored.regInit = u.regInit;
    stored.regDef = u.regDef;
    return stored;
}

std::string UserData::StoredJson() const { return engine::ToJson(ToStored(*this)); }

bool UserData::ApplyStoredJson(std::string_view text, std::vector<std::string>* unreadable) {
    // Read over the current values, so keys missing from the text (or unreadable) keep them.
    UserDataStored stored = ToStored(*this);
    engine::JsonFieldsResult read = engine::FromJsonEachField(stored, text, STORED_MAX_BYTES);
    if (!read) return false;
    // The list is replaced, not extended, and stays untouched when the text is refused.
    if (unreadable) *unreadable = std::move(read.badFields);
    is_bgm_off = stored.is_bgm_off;
    is_sfx_off = stored.is_sfx_off;
    rating = stored.rating;
    tutorialStep = stored.tutorialStep;
    avatarId = stored.avatarId;
    battleToken = stored.battleToken;
    regInit = stored.regInit;
    regDef = stored.regDef;
    return true;
}
