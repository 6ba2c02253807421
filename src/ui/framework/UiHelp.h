#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The help popup. This part holds the topic that each view sets and its opening; the pages join
/// it with the help popup's own work.
class UiHelp : public engine::Component {
public:
    enum class HelpState : std::int32_t {
        None = 0, home = 1, workshop = 2, torqapedia = 3, preview = 4, shop = 5, achievement = 6, selectMode = 7,
        daily = 8, leaderboard = 9, selectPveMode = 10, selectPvpMode = 11, pveStageSelection = 12, social = 13,
        Shadow = 14, SelectGCT = 15, SelectVovozuv = 16, SelectCodex = 17, SelectTrail = 18,
    };

    HelpState helpState = HelpState::None;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
};
ENGINE_METHODS(UiHelp, Show, Hide)
