#pragma once
#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/device/ServiceCallLog.h"

namespace engine {

/// Opens a URL with the system's handler (the browser, the store page).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// False when the URL is not an http(s) or file URL (see IsOpenableUrl) or nothing opened it.
    virtual bool Open(const std::string& url) = 0;
};

/// Runs `xdg-open URL` (argument list, no shell) without waiting for it. Headless runs and tests
/// do not launch anything: they record and log the URL only.
class DesktopUrlOpener final : public UrlOpener {
public:
    DesktopUrlOpener(ServiceCallLog& calls, bool launch, std::string program = "xdg-open");
    ~DesktopUrlOpener() override;
    bool Open(const std::string& url) override;

private:
    void Reap();
    ServiceCallLog& calls;
    bool launch;
    std::string program;
    std::vector<pid_t> children;
};

} // namespace engine
