/*
 * Lowers the resolution once, on Awake, unless native resolution is chosen.
 */
#include "devtools/SetGameResolution.h"
#if VEXMAR_DEV_TOOLS
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"

void SetGameResolution::Awake() {
    if (NativeRes) return;
    engine::Screen& screen = engine::Engine::Current()->GetScreen();
    // Rounded to the nearest pixel: a width of 1366 gives 137.
    const int width = static_cast<int>(std::lround(screen.Width() * 0.1));
    const int height = static_cast<int>(std::lround(screen.Height() * 0.1));
    screen.SetResolution(width, height);
}
#endif
