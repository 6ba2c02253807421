/*
 * Turns the reward texts of the daily records into item records through X_Tractor and defines the
 * JSON printers of the daily, counter and stage-result records.
 */
#include "data/N_Daily.h"

#include "data/X_Tractor.h"
#include "engine/io/JsonRecord.h"

void N_DailyLogin::process() { rewards = X_Tractor::NItemsInPlace(r); }

// Assigning replaces the whole list, so a repeated call does not pile up items.
void N_DailyLoginPostLogin::process(const DatabaseTables& tables) { items = X_Tractor::Items(r, tables); }

void N_DailyLoginPostLogin::process() { items = X_Tractor::Items(r); }

P_INSPECTOR_DEFINE(N_DailyLogin)
P_INSPECTOR_DEFINE(N_DailyLogins)
P_INSPECTOR_DEFINE(N_DailyLoginPostLogin)
P_INSPECTOR_DEFINE(N_Counter)
P_INSPECTOR_DEFINE(N_Counters)
P_INSPECTOR_DEFINE(N_CounterClaim)
P_INSPECTOR_DEFINE(N_CounterClaims)
P_INSPECTOR_DEFINE(N_TrStage)
P_INSPECTOR_DEFINE(N_TrStages)
