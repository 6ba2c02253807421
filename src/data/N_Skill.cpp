/*
 * Defines the JSON printers of the skill results, stat changes, effects, cooldowns and
 * cancellations.
 */
#include "data/N_Skill.h"

#include "engine/io/JsonRecord.h"

P_INSPECTOR_DEFINE(N_Stat)
P_INSPECTOR_DEFINE(N_Effect)
P_INSPECTOR_DEFINE(N_SkillResult)
P_INSPECTOR_DEFINE(N_SkillCooldown)
P_INSPECTOR_DEFINE(N_SkillCancellation)
P_INSPECTOR_DEFINE(N_StatMultiplier)
