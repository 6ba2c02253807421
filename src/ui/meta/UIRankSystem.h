#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class RectTransform;
} // namespace engine

/// The rank-system pop-up over the leaderboard: the rating tiers as its template lays them out.
class UIRankSystem : public engine::Component {
public:
    engine::OptRef<engine::RectTransform> frame;
    engine::OptRef<engine::RectTransform> close;

    void Show();
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
};
ENGINE_FIELDS(UIRankSystem, frame, close)
ENGINE_METHODS(UIRankSystem, Show, Hide)
