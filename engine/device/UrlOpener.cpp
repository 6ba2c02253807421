/*
 * Records each URL, checks it, then either logs it or spawns the opener program, whose process id
 * is kept until a later Open or the destructor collects it.
 */
#include "engine/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/device/NativeWebView.h"

extern char** environ;

namespace engine {

DesktopUrlOpener::DesktopUrlOpener(ServiceCallLog& calls, bool launch, std::string program)
    : calls(calls), launch(launch), program(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() { Reap(); }

void DesktopUrlOpener::Reap() {
    // The opener returns at once (it hands the URL to the desktop); collect it so that no
    // finished child is left behind.
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means the child still runs and must stay listed; its pid (collected) or
        // -1 (cannot be waited for) drops the entry.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool DesktopUrlOpener::Open(const std::string& url) {
    calls.Add("UrlOpener", "Open", {url});
    // Query and fragment stay out of the log text; without either, npos keeps the whole URL.
    const std::string loggable = url.substr(0, url.find_first_of("?#"));
    if (!IsOpenableUrl(url)) {
        LogWarning("refused to open " + loggable + " (only http, https and file URLs)");
        return false;
    }
    if (!launch) {
        LogInfo("would open " + loggable);
        return true;
    }
    Reap();
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so strerror takes rc and not errno.
    if (rc != 0) {
        LogWarning("cannot open " + loggable + ": " + program + ": " + std::strerror(rc));
        return false;
    }
    children.push_back(pid);
    LogInfo("opened " + loggable);
    return true;
}

} // namespace engine
