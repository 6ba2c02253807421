#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

struct P_Torqa;

/// The first-run tutorial, reached through `GameManager::tutorialManager` while it runs. This
/// part holds what the battle uses: the Torqa chosen in the tutorial and the start of the
/// tutorial's first battle; the tutorial's steps and panels come with the tutorial.
class TutorialManager : public engine::Component {
public:
    /// The Torqa chosen in the tutorial; null before the choice.
    std::shared_ptr<P_Torqa> pTorqaSelected;
    int tutorialPhase = 0;

    /// One second later, the battle's camera intro (`GameplayManager::SetCameraBattle`). The
    /// tutorial's battle overlay comes with the tutorial.
    void StartTutorialBattle();

private:
    static engine::Routine StartTutorialBattleSteps();
};
ENGINE_FIELDS(TutorialManager, tutorialPhase)
