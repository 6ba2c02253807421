#pragma once
#include <cstdint>

#include "engine/device/ServiceCallLog.h"

namespace engine {

/// The device's vibration motor.
class Vibration {
public:
    virtual ~Vibration() = default;
    /// Vibrates for `milliseconds`; zero or less does nothing.
    virtual void Vibrate(std::int64_t milliseconds) = 0;
};

/// Desktops do not vibrate: each pulse is recorded and logged at debug level.
class DesktopVibration final : public Vibration {
public:
    explicit DesktopVibration(ServiceCallLog& calls) : calls(calls) {}
    void Vibrate(std::int64_t milliseconds) override;

private:
    ServiceCallLog& calls;
};

} // namespace engine
