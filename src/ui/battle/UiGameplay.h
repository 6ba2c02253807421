#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The battle HUD. This part holds its opening, closing and the last buff the screen manager
/// forwarded; the charge, skills, joysticks and stat bars join it with the HUD's own work.
class UiGameplay : public engine::Component {
public:
    struct Buff {
        int value = 0;
        std::string iconName;
        float duration = 0;
        int target = 0;
    };
    /// Buffs shown since the battle began, oldest first.
    std::vector<Buff> buffs;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void SetBuff(int value, std::string buffIconName, float duration, int target) {
        buffs.push_back({value, std::move(buffIconName), duration, target});
    }
};
ENGINE_METHODS(UiGameplay, Show, Hide)
