#pragma once
#include <string>

#include "engine/device/ServiceCallLog.h"

namespace engine::kv {

/// The maker's Android library, entry class `Main`: set up once with a JSON configuration (game
/// name, social-network app id); opens the contact mail.
class Main {
public:
    virtual ~Main() = default;
    virtual void Init(const std::string& configJson) = 0;
    virtual void SendEmail() = 0;
};

/// The library on the desktop: calls are recorded; there is no mail client to open, which the
/// contact request says in the log.
class DesktopMain final : public Main {
public:
    explicit DesktopMain(ServiceCallLog& calls) : calls(calls) {}
    void Init(const std::string& configJson) override;
    void SendEmail() override;

private:
    ServiceCallLog& calls;
};

} // namespace engine::kv
