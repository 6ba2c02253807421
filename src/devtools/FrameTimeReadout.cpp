#include "devtools/FrameTimeReadout.h"
#if VEXMAR_DEV_TOOLS
#include <cmath>
#include <cstdio>

std::string FrameTimeReadout::Text() const {
    const double ms = smoothed * 1000.0;
    const double fps = ms > 0.00001 ? 1.0 / smoothed : 0.0;
    char buffer[64];
    // "0." rounds half away from zero, which std::round does; printf would round half to even.
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", ms, std::round(fps));
    return buffer;
}
#endif
