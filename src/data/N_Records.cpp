// JSON printers of the wire records that have no code of their own.
#include "data/N_Ads.h"
#include "data/N_Battle.h"
#include "data/N_GCT.h"
#include "data/N_Packet.h"
#include "data/N_PostLogin.h"
#include "data/N_Social.h"
#include "engine/io/JsonRecord.h"

// Each line supplies the ToString that P_INSPECTOR_DECLARE declares in the record's header, so a
// new record without code of its own needs a line here. A record must have its definition in one
// source file only: those of N_Item.h, N_Daily.h, N_Skill.h and N_ShadowBattle.h have theirs
// beside their headers, and repeating one here would define it twice.
P_INSPECTOR_DEFINE(N_Packet)
P_INSPECTOR_DEFINE(N_BattleStage)
P_INSPECTOR_DEFINE(N_BattleStages)
P_INSPECTOR_DEFINE(N_Enemy)
P_INSPECTOR_DEFINE(N_BattleInformation)
P_INSPECTOR_DEFINE(N_BattleResult)
P_INSPECTOR_DEFINE(N_EnterStage)
P_INSPECTOR_DEFINE(N_GCTEquipped)
P_INSPECTOR_DEFINE(N_GCTInventory)
P_INSPECTOR_DEFINE(N_GCT)
P_INSPECTOR_DEFINE(N_Social)
P_INSPECTOR_DEFINE(N_Socials)
P_INSPECTOR_DEFINE(N_UserInspect)
P_INSPECTOR_DEFINE(N_Chat)
P_INSPECTOR_DEFINE(N_Chats)
P_INSPECTOR_DEFINE(N_Mail)
P_INSPECTOR_DEFINE(N_Mails)
P_INSPECTOR_DEFINE(N_RewardedAds)
P_INSPECTOR_DEFINE(N_PossibleRewardedAds)
P_INSPECTOR_DEFINE(N_PossibleRewardedAdses)
P_INSPECTOR_DEFINE(N_Ads)
P_INSPECTOR_DEFINE(N_PostLogin)
P_INSPECTOR_DEFINE(N_EquippedSync)
P_INSPECTOR_DEFINE(N_IsInBattle)
P_INSPECTOR_DEFINE(N_PingPong)
P_INSPECTOR_DEFINE(N_Vector3)
P_INSPECTOR_DEFINE(N_Movement)
