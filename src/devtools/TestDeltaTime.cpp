/*
 * Parses the fixed record when the component starts; a failed parse logs a warning and prints
 * nothing.
 */
#include "devtools/TestDeltaTime.h"
#if VEXMAR_DEV_TOOLS
#include "data/N_Battle.h"
#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"

void TestDeltaTime::Start() {
    N_BattleStages stages;
    if (const engine::JsonResult read = engine::FromJson(stages, FIXED_STAGES); !read) {
        engine::LogWarning("TestDeltaTime: " + read.error);
        return;
    }
    stages.print();
}
#endif
