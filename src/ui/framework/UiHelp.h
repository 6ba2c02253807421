#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The help popup: the page of the screen the player is on. Each view sets `helpState` when it
/// opens; the top bar's help button opens the popup through the screen manager.
class UiHelp : public engine::Component {
public:
    enum class HelpState : std::int32_t {
        None = 0, home = 1, workshop = 2, torqapedia = 3, preview = 4, shop = 5, achievement = 6, selectMode = 7,
        daily = 8, leaderboard = 9, selectPveMode = 10, selectPvpMode = 11, pveStageSelection = 12, social = 13,
        Shadow = 14, SelectGCT = 15, SelectVovozuv = 16, SelectCodex = 17, SelectTrail = 18,
    };

    /// The parent of the pages.
    engine::OptRef<engine::GameObject> container;
    /// One page per help state, index = the state's value.
    std::vector<engine::Ref<engine::GameObject>> menu;
    /// The page shown next.
    HelpState helpState = HelpState::None;

    /// Shows the page of `helpState` alone and reports it to analytics.
    void Show();
    void Hide();
    bool IsShown() const;
    void DeactivateAll();
    /// The member name of `state` ("pveStageSelection"); "" outside the enumeration.
    static std::string HelpStateName(HelpState state);
};
ENGINE_ENUM(UiHelp::HelpState, None, home, workshop, torqapedia, preview, shop, achievement, selectMode, daily,
            leaderboard, selectPveMode, selectPvpMode, pveStageSelection, social, Shadow, SelectGCT, SelectVovozuv,
            SelectCodex, SelectTrail)
ENGINE_FIELDS(UiHelp, container, menu)
ENGINE_METHODS(UiHelp, Show, Hide)
