// JSON printers of the client records that have no code of their own.
#include "data/P_Answers.h"
#include "data/P_Equipped.h"
#include "data/P_News.h"
#include "data/P_Shop.h"
#include "data/P_StageMultiplier.h"
#include "engine/io/JsonRecord.h"

// The headers only declare ToString, which is virtual. Each record type therefore needs its body
// defined exactly once in the program: a type with none, or one defined again in another .cpp,
// does not link.
P_INSPECTOR_DEFINE(P_ItemEquipped)
P_INSPECTOR_DEFINE(P_AugChipEquipped)
P_INSPECTOR_DEFINE(P_TorqaEquipped)
P_INSPECTOR_DEFINE(P_ChangeTorqaEquipped)
P_INSPECTOR_DEFINE(P_ChangeItemEquipped)
P_INSPECTOR_DEFINE(P_Battle)
P_INSPECTOR_DEFINE(P_Social)
P_INSPECTOR_DEFINE(P_DailyLogin)
P_INSPECTOR_DEFINE(P_TxShop)
P_INSPECTOR_DEFINE(P_Shop)
P_INSPECTOR_DEFINE(P_Shops)
P_INSPECTOR_DEFINE(P_News)
P_INSPECTOR_DEFINE(P_Newss)
P_INSPECTOR_DEFINE(P_StageMultiplier)
P_INSPECTOR_DEFINE(P_StageMultipliers)
