#pragma once
#include <string>

#include "engine/core/Action.h"
#include "engine/device/ServiceCallLog.h"

namespace engine {

/// The platform's game services: sign-in and achievements.
class GameServices {
public:
    virtual ~GameServices() = default;
    /// `onDone(signedIn)` at a later delivery point.
    virtual void Authenticate(Action<bool> onDone) = 0;
    virtual bool IsAuthenticated() const = 0;
    /// `onLoaded(count)`: how many achievements the player has (0 when not signed in).
    virtual void LoadAchievements(Action<int> onLoaded) = 0;
    /// `onDone(reported)` for progress in percent (100: unlocked).
    virtual void ReportProgress(const std::string& achievementId, double percent, Action<bool> onDone) = 0;
    virtual void ShowAchievements() = 0;
};

/// The desktop has no game services: sign-in fails unless a test scripts it; every call is
/// recorded.
class DesktopGameServices final : public GameServices {
public:
    explicit DesktopGameServices(ServiceCallLog& calls) : calls(calls) {}

    bool signInSucceeds = false;
    int achievementCount = 0;
    bool reportSucceeds = true;

    void Authenticate(Action<bool> onDone) override;
    bool IsAuthenticated() const override { return authenticated; }
    void LoadAchievements(Action<int> onLoaded) override;
    void ReportProgress(const std::string& achievementId, double percent, Action<bool> onDone) override;
    void ShowAchievements() override;

private:
    ServiceCallLog& calls;
    bool authenticated = false;
};

} // namespace engine
