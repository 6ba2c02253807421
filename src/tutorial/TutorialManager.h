#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/P_Torqa.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RawImage;
}
class TorqaListTutorial;

/// The first-run tutorial's controller, made from the screen template "Tutorial" when game control
/// starts the tutorial, and reached through `GameManager::tutorialManager` while it runs. This part
/// holds what the screens and the battle read and call: the confirmation step the device back key
/// checks and its way back, the chosen starter top, avatar and phase, the picture of the arena
/// camera, what its enabling does (the title screen hides and the `Init` view is entered) and the
/// start of the tutorial's first battle. The steps themselves join it with the tutorial's own work.
class TutorialManager : public engine::Component {
public:
    /// The starter-top confirmation step (49a).
    engine::OptRef<engine::GameObject> step49a;
    /// The starter-top choice (48a).
    engine::OptRef<engine::GameObject> step48a;
    /// The picture that shows the 3D view's arena camera.
    engine::OptRef<engine::RawImage> renderTexture;
    /// The Torqa chosen in the tutorial; null before the choice.
    std::shared_ptr<P_Torqa> pTorqaSelected;
    int torqaIdSelected = 0;
    int tutorialPhase = 0;
    int avatarId = 0;

    void OnEnable() override;
    /// Whether the nickname's register button counts as pressed (the logout clears it).
    void SetBtnSubmitPressed(bool pressed) { btnSubmitPressed = pressed; }
    bool btnSubmitPressed = false;
    /// From the confirmation step back to the starter choice.
    void BackTo48aSelectTorqa();
    /// The picture shows the render target of the 3D view's arena camera.
    void SetrenderTexture();
    /// One second later, the battle's camera intro (`GameplayManager::SetCameraBattle`). The
    /// tutorial's battle overlay comes with the tutorial.
    void StartTutorialBattle();
    /// What game control tells the tutorial after the server's answers; the steps these lead to
    /// join it with the tutorial's own work. Each call is recorded in `answersHeard` by name.
    void OnSuccesChooseTorqa() { answersHeard.emplace_back("OnSuccesChooseTorqa"); }
    void ShowFinalTutorial() { answersHeard.emplace_back("ShowFinalTutorial"); }
    void OnCloseSetItem() { answersHeard.emplace_back("OnCloseSetItem"); }
    void OnCloseSetAugmented() { answersHeard.emplace_back("OnCloseSetAugmented"); }
    void OnGetRandomBlueprint() { answersHeard.emplace_back("OnGetRandomBlueprint"); }
    /// What the Torqa list and the convert screen tell the tutorial.
    void OnClickTorqaList() { answersHeard.emplace_back("OnClickTorqaList"); }
    void OnBuildedTorqa() { answersHeard.emplace_back("OnBuildedTorqa"); }
    void OnCloseConvertMenu() { answersHeard.emplace_back("OnCloseConvertMenu"); }
    /// The workshop closed a popup during the tutorial.
    void CheckClosePopUpStateTutorial() { answersHeard.emplace_back("CheckClosePopUpStateTutorial"); }
    /// What the workshop's convert and augmentation tabs tell the tutorial.
    void OnCloseSelectBlueprintCOnvert() { answersHeard.emplace_back("OnCloseSelectBlueprintCOnvert"); }
    void OnCloseSelectTorqaDataConvert() { answersHeard.emplace_back("OnCloseSelectTorqaDataConvert"); }
    void OnEquippedAugmented() { answersHeard.emplace_back("OnEquippedAugmented"); }
    void OnEquippedPotion() { answersHeard.emplace_back("OnEquippedPotion"); }
    std::vector<std::string> answersHeard;
    // What the battle result calls in the tutorial; the step it shows joins it with the
    // tutorial's own work.
    /// The result of the tutorial's battle was left for home.
    void Show525aWin() { answersHeard.emplace_back("Show525aWin"); }

    // What the Torqa detail screen's tutorial buttons use.
    /// The starter-top row of `torqaId` among the tutorial's rows; null when none shows it.
    engine::Ref<TorqaListTutorial> GetTorqaListTutorial(const std::string& torqaId) const;
    void OnClick48aSelectTorqa() { answersHeard.emplace_back("OnClick48aSelectTorqa"); }

private:
    static engine::Routine StartTutorialBattleSteps();
};
ENGINE_FIELDS(TutorialManager, step49a, step48a, renderTexture, torqaIdSelected, tutorialPhase, avatarId)
ENGINE_METHODS(TutorialManager, BackTo48aSelectTorqa)
