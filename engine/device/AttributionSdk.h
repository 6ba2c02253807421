#pragma once
#include <string>

#include "engine/device/ServiceCallLog.h"

namespace engine {

/// The install-attribution SDK, started with the app's identifier and the developer key.
class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    virtual void Init(const std::string& appId, const std::string& devKey) = 0;
    virtual void Start() = 0;
    virtual bool IsStarted() const = 0;
};

/// The desktop has no attribution service: calls are recorded and the app id is logged. The
/// developer key is a secret and never reaches the log.
class DesktopAttributionSdk final : public AttributionSdk {
public:
    explicit DesktopAttributionSdk(ServiceCallLog& calls) : calls(calls) {}
    void Init(const std::string& appId, const std::string& devKey) override;
    void Start() override;
    bool IsStarted() const override { return started; }

private:
    ServiceCallLog& calls;
    bool initialized = false;
    bool started = false;
};

} // namespace engine
