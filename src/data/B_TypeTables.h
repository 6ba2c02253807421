#pragma once
// The small kind tables: audio, error, effect, achievement, entity, shop, stage, skill and
// item-effect kinds with their ids and names, and the item kinds, ranks, targets and ranges.
#include <string>

#include "data/B_Collection.h"
#include "engine/core/Fields.h"

struct B_AudioType : B_IdNameRow {};
ENGINE_FIELDS(B_AudioType, id, n)
struct B_AudioTypes : B_IntIdCollection<B_AudioType> {};
ENGINE_FIELDS(B_AudioTypes, c)

struct B_ErrorType : B_IdNameRow {};
ENGINE_FIELDS(B_ErrorType, id, n)
struct B_ErrorTypes : B_IntIdCollection<B_ErrorType> {};
ENGINE_FIELDS(B_ErrorTypes, c)

struct B_VfxType : B_IdNameRow {};
ENGINE_FIELDS(B_VfxType, id, n)
struct B_VfxTypes : B_IntIdCollection<B_VfxType> {};
ENGINE_FIELDS(B_VfxTypes, c)

struct B_VfxPhase : B_IdNameRow {};
ENGINE_FIELDS(B_VfxPhase, id, n)
struct B_VfxPhases : B_IntIdCollection<B_VfxPhase> {};
ENGINE_FIELDS(B_VfxPhases, c)

struct B_AchievementType : B_IdNameRow {};
ENGINE_FIELDS(B_AchievementType, id, n)
struct B_AchievementTypes : B_IntIdCollection<B_AchievementType> {};
ENGINE_FIELDS(B_AchievementTypes, c)

struct B_Entity : B_IdNameRow {};
ENGINE_FIELDS(B_Entity, id, n)
struct B_Entities : B_IntIdCollection<B_Entity> {};
ENGINE_FIELDS(B_Entities, c)

struct B_ShopType : B_IdNameRow {};
ENGINE_FIELDS(B_ShopType, id, n)
struct B_ShopTypes : B_IntIdCollection<B_ShopType> {};
ENGINE_FIELDS(B_ShopTypes, c)

/// Stage kinds; the ids are `StageType`.
struct B_StageType : B_IdNameRow {};
ENGINE_FIELDS(B_StageType, id, n)
struct B_StageTypes : B_IntIdCollection<B_StageType> {};
ENGINE_FIELDS(B_StageTypes, c)

struct B_SkillAction : B_IdNameRow {};
ENGINE_FIELDS(B_SkillAction, id, n)
struct B_SkillActions : B_IntIdCollection<B_SkillAction> {};
ENGINE_FIELDS(B_SkillActions, c)

struct B_SkillEffect : B_IdNameRow {};
ENGINE_FIELDS(B_SkillEffect, id, n)
struct B_SkillEffects : B_IntIdCollection<B_SkillEffect> {};
ENGINE_FIELDS(B_SkillEffects, c)

struct B_ItemEffectType : B_IdNameRow {};
ENGINE_FIELDS(B_ItemEffectType, id, n)
struct B_ItemEffectTypes : B_IntIdCollection<B_ItemEffectType> {};
ENGINE_FIELDS(B_ItemEffectTypes, c)

/// Item kinds; the ids are `ItemType`. "c" is part of the file and read by nothing.
struct B_ItemType : B_IdNameRow {
    std::string c;
};
ENGINE_FIELDS(B_ItemType, id, n, c)
struct B_ItemTypes : B_IntIdCollection<B_ItemType> {};
ENGINE_FIELDS(B_ItemTypes, c)

/// Ranks of Torqa (1 Kilo, 2 Mega, 3 Giga), items and stages, with the colour of the rank's name.
struct B_Rank : B_IdNameRow {
    std::string c;
    const std::string& Color() const { return c; }
};
ENGINE_FIELDS(B_Rank, id, n, c)
struct B_Ranks : B_IntIdCollection<B_Rank> {};
ENGINE_FIELDS(B_Ranks, c)

struct B_Target : B_IdNameRow {
    std::string c;
};
ENGINE_FIELDS(B_Target, id, n, c)
struct B_Targets : B_IntIdCollection<B_Target> {};
ENGINE_FIELDS(B_Targets, c)

struct B_SkillRange : B_IdNameRow {
    int di = 0;
};
ENGINE_FIELDS(B_SkillRange, id, n, di)
struct B_SkillRanges : B_IntIdCollection<B_SkillRange> {};
ENGINE_FIELDS(B_SkillRanges, c)
