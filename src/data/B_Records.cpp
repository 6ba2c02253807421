// JSON printers of the table rows that can print themselves.
#include "data/B_Achievement.h"
#include "data/B_Codex.h"
#include "data/B_Mission.h"
#include "data/B_Server.h"
#include "data/B_Trail.h"
#include "data/B_Vovozuv.h"
#include "engine/io/JsonRecord.h"

// These lines pair with P_INSPECTOR_DECLARE in the structs' headers. A struct that gains the
// declaration needs its definition too, and keeping it in one source file avoids duplicates.
P_INSPECTOR_DEFINE(B_VovozuvHeader)
P_INSPECTOR_DEFINE(B_VovozuvDetail)
P_INSPECTOR_DEFINE(B_TrailHeader)
P_INSPECTOR_DEFINE(B_TrailDetail)
P_INSPECTOR_DEFINE(B_Codex)
P_INSPECTOR_DEFINE(B_Achievement)
P_INSPECTOR_DEFINE(B_Achievements)
P_INSPECTOR_DEFINE(B_Mission)
P_INSPECTOR_DEFINE(B_Missions)
P_INSPECTOR_DEFINE(B_Server)
