#pragma once
// Client records of a few answers: a battle step, social lists, the daily-login list and an
// exchange.
#include <string>

#include "data/N_Daily.h"
#include "data/N_Social.h"
#include "data/P_Inspector.h"
#include "engine/core/Fields.h"
#include "foundation/Enums.h"

/// A battle answer: its sub-command and stage ("c" and "sid" of the answer, 0 and "" when
/// the answer has none).
struct P_Battle : P_Inspector {
    Enums::BATTLE_COMMAND cmd = Enums::BATTLE_COMMAND::NONE;
    std::string stageId;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_Battle, cmd, stageId)

struct P_Social : P_Inspector {
    Enums::SOCIAL_COMMAND cmd = Enums::SOCIAL_COMMAND::NONE;
    N_Socials socials;
    N_Social social;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_Social, cmd, socials, social)

struct P_DailyLogin : P_Inspector {
    Enums::DAILY_COMMAND cmd = Enums::DAILY_COMMAND::NONE;
    N_DailyLogins dailyLogins;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_DailyLogin, cmd, dailyLogins)

/// The answer of an exchange.
struct P_TxShop : P_Inspector {
    std::string txId;
    int quantity = 0;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_TxShop, txId, quantity)
