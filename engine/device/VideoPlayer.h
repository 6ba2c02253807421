#pragma once
#include <string>

#include "engine/device/ServiceCallLog.h"

namespace engine {

/// Plays one video from a URL over the game (cross-promotion trailers).
class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    virtual void SetUrl(const std::string& url) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual const std::string& Url() const = 0;
};

/// The desktop player decodes nothing: it keeps the URL and the playing state and logs what it
/// would play. Every call is recorded.
class DesktopVideoPlayer final : public VideoPlayer {
public:
    explicit DesktopVideoPlayer(ServiceCallLog& calls) : calls(calls) {}
    void SetUrl(const std::string& url) override;
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override { return playing; }
    const std::string& Url() const override { return url; }

private:
    ServiceCallLog& calls;
    std::string url;
    bool playing = false;
};

} // namespace engine
