#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/battle/UiPveStageSelection.h"

namespace engine {
class Image;
class Text;
} // namespace engine
struct P_Stage;

/// One row of the stage map. Rows alternate between an upper and a lower half, so each carries
/// both and shows one. A row is locked (lock mark, dark enemy icon), playable (current-stage mark
/// with its effect) or won (won mark); clicking a playable or won row opens its battle popup.
class StageList : public engine::Component {
public:
    /// Unlocked rows tint the enemy icon white, locked ones dark grey.
    static constexpr engine::Color UNLOCKED_TINT = engine::Color::FromBytes(255, 255, 255, 255);
    static constexpr engine::Color LOCKED_TINT = engine::Color::FromBytes(50, 50, 50, 255);

    /// 1-based position in its rank list: odd rows use the upper half, even rows the lower.
    int count = 0;
    std::string stageId;
    std::shared_ptr<P_Stage> pStage;
    bool isUnlocked = false;

    engine::Ref<engine::GameObject> top, bottom;
    engine::Ref<engine::Text> lblStageTop, lblStageBottom;
    engine::Ref<engine::Image> torqaIconTop, torqaIconBottom;
    engine::Ref<engine::GameObject> lineTop, lineBottom;
    engine::Ref<engine::GameObject> unlockedTop, unlockedBottom;
    engine::Ref<engine::GameObject> lockTop, lockBottom;
    engine::Ref<engine::GameObject> currentTop, currentBottom;
    engine::OptRef<engine::GameObject> vfxCurrentStageTop, vfxCurrentStageBottom;

    /// Fills the row for stage `stg`, position `index` (1-based) of tab `rank` of `pve`'s map.
    void SetData(std::shared_ptr<P_Stage> stg, engine::Ref<UiPveStageSelection> pve, int index,
                 UiPveStageSelection::SelectRank rank);
    void CheckUnlockState(bool unlocked);
    /// The last row of a rank has no line to a next one.
    void DisableLine();
    /// The row's click; a locked row does nothing.
    void ShowPopUp();
    /// After 0.1 s both name labels show `text` in upper case.
    engine::Routine SetText(std::string text);
    /// Whether the unlock rule opens stage `stg` on tab `rank` of `pve`'s map.
    static bool IsStageOpen(const P_Stage& stg, const UiPveStageSelection& pve, UiPveStageSelection::SelectRank rank);

private:
    void ShowCurrentMarks(bool shown);
};
ENGINE_FIELDS(StageList, top, bottom, lblStageTop, lblStageBottom, torqaIconTop, torqaIconBottom, lineTop, lineBottom,
              unlockedTop, unlockedBottom, lockTop, lockBottom, currentTop, currentBottom, vfxCurrentStageTop,
              vfxCurrentStageBottom)
ENGINE_METHODS(StageList, ShowPopUp)
