#pragma once
#include <cstdint>

namespace engine {

enum class ScreenOrientation : std::uint8_t {
    PORTRAIT = 0,
    PORTRAIT_UPSIDE_DOWN = 1,
    LANDSCAPE_LEFT = 2,
    LANDSCAPE_RIGHT = 3,
    AUTO_ROTATION = 4,
};

/// The app's screen: size in pixels, orientation, dpi and the sleep timeout. The window layer sets
/// the size when the window changes; layout compares Version() to notice a change.
class Screen {
public:
    /// Sleep timeout value: the screen never dims while the app runs.
    static constexpr int NEVER_SLEEP = -1;
    /// Sleep timeout value: the system's own setting applies.
    static constexpr int SYSTEM_SETTING = -2;

    int Width() const { return width; }
    int Height() const { return height; }
    /// Refuses (returns false, changes nothing) a size that is not positive on both axes.
    bool SetResolution(int width, int height);

    ScreenOrientation Orientation() const { return orientation; }
    /// Portrait orientations make width < height and landscape ones width > height, swapping the
    /// two when needed; AUTO_ROTATION keeps the current size (a desktop does not rotate).
    void SetOrientation(ScreenOrientation value);

    float Dpi() const { return dpi; }
    /// Refuses a dpi that is not positive.
    bool SetDpi(float value);

    /// Seconds of inactivity before the screen dims, or NEVER_SLEEP / SYSTEM_SETTING. Recorded only:
    /// a desktop window has nothing to keep awake.
    int SleepTimeout() const { return sleepTimeout; }
    void SetSleepTimeout(int value) { sleepTimeout = value; }

    /// Full screen (no system bars, no window frame). A window follows it; headless it is
    /// recorded only. Starts false.
    bool FullScreen() const { return fullScreen; }
    void SetFullScreen(bool value) { fullScreen = value; }

    /// Grows by one each time width, height or dpi change.
    uint64_t Version() const { return version; }

private:
    int width = 1280;
    int height = 720;
    float dpi = 160.0f;
    ScreenOrientation orientation = ScreenOrientation::LANDSCAPE_LEFT;
    int sleepTimeout = SYSTEM_SETTING;
    bool fullScreen = false;
    uint64_t version = 0;
};

} // namespace engine
