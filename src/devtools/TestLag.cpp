/*
 * Repeats shop requests in a single routine that checks its flag after each pass, so a stop
 * followed by a start within one pass keeps the same loop going.
 */
#include "devtools/TestLag.h"
#if VEXMAR_DEV_TOOLS
#include "net/X_Client.h"
#include "net/X_CommandManager.h"

void TestLag::StartTest() {
    isTest = true;
    if (!IsRunning()) loop = StartRoutine(Loop());
}

bool TestLag::IsRunning() const { return engine::IsRoutineRunning(loop); }

engine::Routine TestLag::Loop() {
    do {
        co_await engine::WaitForSeconds(PAUSE);
        co_await engine::WaitForFixedUpdate();
        // Looked up anew on each pass; without a manager the pass sends nothing.
        if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager()) commands->RefreshShop();
    } while (isTest);
}
#endif
