/*
 * Tracks a URL and a playing flag; each call is recorded before it is acted on, so a Play turned
 * down for lack of a URL still appears in the call log.
 */
#include "engine/device/VideoPlayer.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopVideoPlayer::SetUrl(const std::string& value) {
    calls.Add("VideoPlayer", "SetUrl", {value});
    url = value;
}

void DesktopVideoPlayer::Play() {
    calls.Add("VideoPlayer", "Play");
    if (url.empty()) {
        LogWarning("video: nothing to play");
        return;
    }
    playing = true;
    LogInfo("video: plays " + url.substr(0, url.find_first_of("?#")));
}

void DesktopVideoPlayer::Stop() {
    calls.Add("VideoPlayer", "Stop");
    playing = false;
}

} // namespace engine
