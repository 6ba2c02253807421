#pragma once
#include "foundation/DevBuild.h"
#if VEXMAR_DEV_TOOLS
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

/// Harness that loads the game server: while running it asks for the shop list every 0.1 s and
/// one physics step.
class TestLag : public engine::Component {
public:
    static constexpr float PAUSE = 0.1f;

    bool isTest = false;

    /// Starts the loop; a loop already running goes on alone.
    void StartTest();
    /// Ends the loop after its current pass.
    void StopTest() { isTest = false; }
    bool IsRunning() const;

private:
    engine::Routine Loop();
    engine::RoutineHandle loop;
};
ENGINE_FIELDS(TestLag, isTest)
ENGINE_METHODS(TestLag, StartTest, StopTest)
#endif
