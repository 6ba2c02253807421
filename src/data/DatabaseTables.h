#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/B_Achievement.h"
#include "data/B_Audio.h"
#include "data/B_Codex.h"
#include "data/B_Convert.h"
#include "data/B_Item.h"
#include "data/B_ItemEffect.h"
#include "data/B_Skill.h"
#include "data/B_Stage.h"
#include "data/B_Torqa.h"
#include "data/B_Trail.h"
#include "data/B_TypeTables.h"
#include "data/B_UI.h"
#include "data/B_Vfx.h"
#include "data/B_Vovozuv.h"
#include "data/P_Item.h"
#include "data/P_Skill.h"
#include "data/P_Stage.h"
#include "data/P_Torqa.h"
#include "data/P_Vfx.h"

/// Every static table of one language folder and the prepared arrays built from them. The
/// loader fills a fresh set and swaps it in only when all of it has loaded; readers take the
/// tables as the loader holds them.
struct DatabaseTables {
    B_AudioTypes audioTypes;
    B_Audios audios;
    B_ErrorTypes errorTypes;
    B_UIs uis;
    B_VfxTypes vfxTypes;
    B_Vfxs vfxs;
    B_VfxPhases vfxPhases;
    B_AchievementTypes achievementTypes;
    B_Entities entities;
    B_ItemTypes itemTypes;
    B_Ranks ranks;
    B_ShopTypes shopTypes;
    B_StageTypes stageTypes;
    B_Targets targets;
    B_Achievements achievements;
    B_Items items;
    B_SkillActions skillActions;
    B_SkillEffects skillEffects;
    B_SkillRanges skillRanges;
    B_SkillHeaders skillHeaders;
    B_SkillDetails skillDetails;
    B_TorqaHeaders torqaHeaders;
    B_TorqaDetails torqaDetails;
    B_Stages stages;
    B_StageDropHeaders stageDropHeaders;
    B_StageDropDetails stageDropDetails;
    B_ItemEffectTypes itemEffectTypes;
    B_ItemEffects itemEffects;
    B_TorqaEvos torqaEvos;
    B_VovozuvHeaders vovozuvHeaders;
    B_VovozuvDetails vovozuvDetails;
    B_TrailHeaders trailHeaders;
    B_TrailDetails trailDetails;
    B_Codexes codexes;
    B_Converts converts;

    // One prepared record per row of its table, in row order. They are the loader's: read them,
    // never change them (the lookups index them when they are built).
    std::vector<std::shared_ptr<const P_Vfx>> pVfxs;
    std::vector<std::shared_ptr<const P_Item>> pItems;
    std::vector<std::shared_ptr<const P_SkillDetail>> pSkillDetails;
    std::vector<std::shared_ptr<const P_Skill>> pSkills;
    std::vector<std::shared_ptr<P_Torqa>> pTorqas;
    std::vector<std::shared_ptr<const P_StageDrop>> pStageDrops;
    std::vector<std::shared_ptr<P_Stage>> pStages;

    /// Builds the seven prepared arrays from the tables, each after the arrays it looks into, so
    /// the order of the index lines never leaves a link unresolved. Writes one warning line of
    /// the network logger per array.
    void BuildPreparedArrays();

    // Lookups: linear, first match wins, null when nothing matches.
    /// The shared record; its `quantity` is never written (copy it to hold a count).
    std::shared_ptr<const P_Item> GetPItemByID(std::string_view id) const;
    std::shared_ptr<P_Torqa> GetPTorqaByIDRef(std::string_view id) const;
    /// A private deep copy: header, rank, skills and their steps are new objects.
    std::shared_ptr<P_Torqa> GetPTorqaByID(std::string_view id) const;
    /// A private deep copy.
    std::shared_ptr<P_Skill> GetPSkillByID(std::string_view id) const;
    std::shared_ptr<P_Stage> GetPStageByID(std::string_view id) const;
    std::shared_ptr<const P_StageDrop> GetPStageDropByStageID(std::string_view stageId) const;
    std::shared_ptr<const P_Vfx> GetPVfxByID(std::string_view id) const;

private:
    /// Position of the first record of each id, so that lookups answer what a scan in row order
    /// would without scanning.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using FirstIndex = std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>;
    template <class P>
    static FirstIndex IndexOf(const std::vector<std::shared_ptr<P>>& records);
    template <class P>
    static std::shared_ptr<P> Find(const std::vector<std::shared_ptr<P>>& records, const FirstIndex& index,
                                   std::string_view id);

    FirstIndex vfxIndex, itemIndex, skillIndex, torqaIndex, stageIndex, stageDropIndex;
};
