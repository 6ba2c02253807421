#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The home screen. This part holds what other parts refresh: the quick-battle panel, which
/// waits for the tutorial's end.
class UiHome : public engine::Component {
public:
    enum class QuickBattle : int { PvE = 0, PvP = 1 };
    /// The tutorial step from which the quick battle is offered.
    static constexpr int QUICK_BATTLE_FROM_STEP = 8;

    engine::OptRef<engine::GameObject> quickBattlePanel;
    /// The kind of quick battle chosen on the home screen, and the mode the panel starts.
    QuickBattle quickBattleType = QuickBattle::PvE;
    QuickBattle quickBattleMode = QuickBattle::PvE;

    /// Hides the panel while the tutorial runs; otherwise shows it in the chosen kind's mode.
    void CheckCanDoQuickBattle();
};
ENGINE_ENUM(UiHome::QuickBattle, PvE, PvP)
ENGINE_FIELDS(UiHome, quickBattlePanel, quickBattleType)
