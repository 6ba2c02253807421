#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/P_Torqa.h"
#include "data/P_User.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RawImage;
class RectTransform;
class Text;
class Transform;
} // namespace engine
class TorqaListTutorial;

/// The first-run tutorial: one screen of step panels laid over the real screens. Game control
/// loads it from the template "Tutorial" and activates it while the server's tutorial step is
/// below 8; each panel button calls the real screen it points at, and the real screens and game
/// control call back here when the player has done what a step asks. The step itself is kept by
/// `UserDataManager` (and the server); `tutorialPhase` is this screen's copy.
class TutorialManager : public engine::Component {
public:
    engine::OptRef<engine::RawImage> renderTexture;
    /// The name the victory text shows when the player's nickname is empty.
    std::string theName = "Commander";
    /// The name a refused registration grows into a suggestion (see `SetRandomName`).
    std::string suggestName = "Player";
    int avatarId = 1;
    std::string torqaName;
    int tutorialPhase = 0;
    /// The number of the chosen starter row (what CHOOSE_TORQA sends as "cg").
    int torqaIdSelected = 0;
    /// The chosen starter; the first battle fights with it, a built Torqa replaces it.
    std::shared_ptr<P_Torqa> pTorqaSelected;
    engine::OptRef<engine::GameObject> convertButton;
    engine::OptRef<engine::GameObject> firstPhase, secondPhase, thirdPhase;
    engine::OptRef<engine::GameObject> step46a, step48a, step49a, tutorialbattle, step525a, step61a, step65a, step611,
        step6111, step6112, step612a, step613, step615a, step615c, step620a, step620b;
    /// Receives the workshop's inventory tab while the build step runs.
    engine::OptRef<engine::Transform> step617a;
    engine::OptRef<engine::GameObject> step20a, step622a, step625a, step623, step624a, step626, step627a, step629a,
        step631a;
    /// Receives the Torqa list while the player looks for "GD034" in it.
    engine::OptRef<engine::Transform> step634;
    engine::OptRef<engine::GameObject> step635a, step641, step51a;
    engine::OptRef<engine::Text> label49a, label252a;
    engine::OptRef<engine::RectTransform> goToRegalThornButton;
    engine::OptRef<engine::GameObject> helpRandomBlueprint, helpTorqaData, helpPotion, helpAugmented;
    engine::OptRef<engine::Text> labelInputName;
    std::vector<engine::Ref<TorqaListTutorial>> torqaListTutorial;
    bool btnSubmitPressed = false;
    std::shared_ptr<P_User> pUser;
    int counter = 0;
    /// The first phase's two opening panels: the nickname entry, then the avatar buttons.
    engine::OptRef<engine::GameObject> nicknamePanel, avatarPanel;

    /// The step panels in declaration order (the template test and the tests walk them).
    std::vector<engine::Ref<engine::GameObject>> StepPanels() const;

    // ---- screen life
    void OnEnable() override;
    void Start() override;
    void Update() override;
    /// The first run's resume in the phase of the server's step.
    void OnClick41aMakePlayerInfo();
    /// The picture shows the render target of the 3D view's arena camera.
    void SetrenderTexture();
    void PlaySound();
    void PlayBack();
    engine::Ref<engine::GameObject> GetStep49aTorqaConfirmation() const { return step49a; }

    // ---- nickname, avatar and starter Torqa
    /// The message of a registration refused because the name is taken.
    static constexpr const char* NAME_TAKEN = "lbl_name_used";
    void SetBtnSubmitPressed(bool value);
    /// The tutorial's answer to a registration refused because the name is taken: one suggestion
    /// a press of register, never the refused name again.
    void PreventDuplicateNickname(std::string msg);
    void SetRandomName(std::string msg);
    void SetSuggestName();
    /// The suggestion rule: a in [1, 9), b in [10, 99), c in [100, 999), drawn in that order,
    /// then by the name's length in UTF-16 units: below 14 + c, 14 + b, 15 + a, 16 the last two
    /// units replaced by b (a character is never cut: fewer units go), over 16 unchanged.
    static std::string SuggestedName(const std::string& name, int a, int b, int c);
    void OnClick44SelectAvatar();
    void OnClick47aSelectTorqa();
    void OpenStep48Preview(std::string id);
    /// The starter-top row of `id`; null when none shows it.
    engine::Ref<TorqaListTutorial> GetTorqaListTutorial(const std::string& id) const;
    void OnClick48aSelectTorqa();
    void BackTo48aSelectTorqa();
    void BackTo48SelectTorqa();
    void OnClick49aConfirmationTorqa();
    void OnSuccesChooseTorqa();

    // ---- first battle
    void OnClick410bEnterStageTutorial();
    void OnClick52aClickBattle();
    void OnClick57ClickPVE();
    void OnClick59ClickBattleMode();
    void OnClick510aSelectStage();
    void OnClick512aClickBattle();
    /// One second later: the battle's intro camera and the battle panel.
    void StartTutorialBattle();
    void StartBattleTutorial();
    void ContinueBattle();
    void OnClickConfirmationBattleCard();
    void Show525aWin();
    /// The victory text: "lbl_525a" with the nickname (markup shown as typed), or `theName`.
    static std::string VictoryText(const std::string& format, const std::string& nickname, const std::string& theName);
    void OnClickContinueWinTutorial();

    // ---- workshop
    void OnClick62GoToWorkshop();
    void CheckTutorialStepOnWorkshop();
    void OnClick66OnClickConvert();
    void OnClick611OpenChooseBlueprint();
    void OnCloseSelectBlueprintCOnvert();
    void OnClick6112OpenChooseTorqaData();
    void OnCloseSelectTorqaDataConvert();
    void OnClick613Convert();
    void OnGetRandomBlueprint();
    void CheckClosePopUpStateTutorial();
    void OnClick616OpenBuild();
    void OnBuildedTorqa();
    void OnCloseConvertMenu();
    void OnBackFromConvertMenu();
    void OnClick621OpenAugmented();
    void CheckTutorialOnAugmentedTab();
    void OnClick623OpenChooseAugmented();
    void OnEquippedAugmented();
    void OnCloseSetAugmented();
    void OnClick626OpenChoosePotion();
    void OnEquippedPotion();
    void OnCloseSetItem();
    void OnClick628OpenHelp();
    void OnCloseHelp();
    void OnClick630OnClickBack();

    // ---- Torqa list
    void OnClick632OpenTorqapedia();
    void OnClick633a();
    void GoToRectRegalThorn();
    void OnClickTorqaList();
    void OnValueChangetTorqaList() {}
    void OnClick639EquipTorqa();

    // ---- end
    void ShowFinalTutorial();
    void OnFinishTutorial();
    void SkipTutorial();

    /// The device back key while the tutorial runs (the screen manager's `Back` asks it, after
    /// its own checks of the loading screens and the battle result): at step 6 or 7 it closes
    /// the workshop's popup; at step 1 it goes back from the detail screen or the confirmation
    /// to the starter choice; otherwise nothing. `steps` may be absent.
    static void DeviceBack(engine::Ref<TutorialManager> steps);

private:
    void SetStep(int step);
    void ShowFirstPhasePanel();
    static engine::Routine StartTutorialBattleSteps(engine::Ref<TutorialManager> self);
    static engine::Routine RemoveAfterFinish(engine::Ref<engine::GameObject> screen);
    bool firstRunDone = false;
    /// Suggestions left for the current press of register.
    int suggestionsLeft = 0;
    /// The name the last suggestion sent.
    std::string lastSuggestion;
};
ENGINE_FIELDS(TutorialManager, renderTexture, theName, suggestName, avatarId, torqaName, tutorialPhase, torqaIdSelected,
              convertButton, firstPhase, secondPhase, thirdPhase, step46a, step48a, step49a, tutorialbattle, step525a,
              step61a, step65a, step611, step6111, step6112, step612a, step613, step615a, step615c, step620a, step620b,
              step617a, step20a, step622a, step625a, step623, step624a, step626, step627a, step629a, step631a, step634,
              step635a, step641, step51a, label49a, label252a, goToRegalThornButton, helpRandomBlueprint, helpTorqaData,
              helpPotion, helpAugmented, labelInputName, torqaListTutorial, counter, nicknamePanel, avatarPanel)
ENGINE_METHODS(TutorialManager, PlaySound, PlayBack, OnClick44SelectAvatar, OnClick47aSelectTorqa, OpenStep48Preview,
               OnClick48aSelectTorqa, BackTo48aSelectTorqa, BackTo48SelectTorqa, OnClick49aConfirmationTorqa,
               OnClick52aClickBattle, OnClick57ClickPVE, OnClick59ClickBattleMode, OnClick510aSelectStage,
               OnClick512aClickBattle, StartBattleTutorial, ContinueBattle, OnClickConfirmationBattleCard,
               OnClickContinueWinTutorial, OnClick62GoToWorkshop, OnClick66OnClickConvert, OnClick611OpenChooseBlueprint,
               OnClick6112OpenChooseTorqaData, OnClick613Convert, OnClick616OpenBuild, OnBackFromConvertMenu,
               OnClick621OpenAugmented, CheckTutorialOnAugmentedTab, OnClick623OpenChooseAugmented,
               OnClick626OpenChoosePotion, OnClick628OpenHelp, OnClick630OnClickBack, OnClick632OpenTorqapedia,
               OnClick633a, GoToRectRegalThorn, OnValueChangetTorqaList, OnClick639EquipTorqa, ShowFinalTutorial,
               OnFinishTutorial, SkipTutorial)
