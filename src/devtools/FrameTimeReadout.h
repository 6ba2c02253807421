#pragma once
#include "foundation/DevBuild.h"
#if VEXMAR_DEV_TOOLS
#include <string>

/// The debug overlay's smoothed frame time and its text, "16.0 ms (63 fps)".
class FrameTimeReadout {
public:
    /// Moves the smoothed time a tenth of the way towards this frame's duration (seconds).
    void Add(double frameSeconds) { smoothed += (frameSeconds - smoothed) * 0.1; }
    double Smoothed() const { return smoothed; }
    std::string Text() const;

private:
    double smoothed = 0.0;
};
#endif
