#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/B_Torqa.h"
#include "data/UserData.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class Animator;
class Button;
class Image;
class RectTransform;
class Text;
}
class SkillInfo;
class UIHorizontalBar;

/// The Torqa detail screen: one top's name, rank, 3D preview, stat bars, the skills of its Giga
/// form (rows above its rank locked) and the part its next rank needs, with the buttons to equip,
/// evolve, go to the evolved form, the shops or a battle. Previous and next page through the list
/// it was opened with; the Torqa list, the Torqa shop and the tutorial open it.
class UiManageTorqaInfo : public engine::Component {
public:
    /// Parts needed for Kilo to Mega and for Mega to Giga.
    static constexpr int EVO_TO_MEGA = 125;
    static constexpr int EVO_TO_GIGA = 200;
    static constexpr const char* BUTTON_ACTIVE = "button_5";
    static constexpr const char* BUTTON_GREY = "button_7";
    /// How long `DoEvolve` keeps the top bar away and paging off, in seconds.
    static constexpr float EVOLVE_SECONDS = 3.0f;

    engine::OptRef<engine::Text> lblTorqaName;
    std::vector<engine::Ref<SkillInfo>> skillInfos;
    engine::OptRef<engine::Button> nextBtn;
    engine::OptRef<engine::Button> prevBtn;
    engine::OptRef<UIHorizontalBar> healthAttrib;
    engine::OptRef<UIHorizontalBar> attackAttrib;
    engine::OptRef<UIHorizontalBar> defenseAttrib;
    engine::OptRef<UIHorizontalBar> speedAttrib;
    engine::OptRef<UIHorizontalBar> weightAttrib;
    engine::OptRef<UIHorizontalBar> chargeAttrib;
    engine::OptRef<engine::Button> equipButton;
    engine::OptRef<engine::Button> goToEvolvedTorqaButton;
    engine::OptRef<engine::Button> goToShopButton;
    engine::OptRef<engine::Button> evolveButton;
    std::vector<engine::Ref<engine::RectTransform>> lockIcon;
    engine::OptRef<engine::Text> lblEquip;
    engine::OptRef<engine::Text> lblEquipped;
    engine::OptRef<engine::Text> lblLocked;
    engine::OptRef<engine::GameObject> evoPartFrame;
    std::vector<engine::Ref<engine::GameObject>> skillDescriptionBox;
    engine::OptRef<engine::Text> lblEvoRequiment;
    engine::OptRef<engine::Image> evoPartIcon;
    engine::OptRef<engine::GameObject> buttonEquip;
    engine::OptRef<engine::Animator> animatorMenu;
    engine::OptRef<engine::GameObject> goToBattleButton;
    engine::OptRef<engine::GameObject> fullEvolvedIcon;
    engine::OptRef<engine::GameObject> evolvedIcon;
    engine::OptRef<engine::GameObject> isNotTutorialButton;
    engine::OptRef<engine::GameObject> isTutorialButton;
    engine::OptRef<engine::Image> rankIcon;

    std::vector<std::shared_ptr<B_TorqaEvo>> torqaEvos;
    TorqaState torqa;
    std::string torqaId;
    /// The evolved form the go-to-evolved button leads to; "" when none.
    std::string nextTorqa;
    std::string torqaIdEquipeed;
    /// The part the next rank needs ("" for a Giga top) and how many the player owns.
    std::string evoPartId;
    int evoPartRequiment = 0;
    std::vector<std::string> lockedMsg{"lbl_evo_to_mega", "lbl_evo_to_giga"};
    int evoToMega = EVO_TO_MEGA;
    int evoToGiga = EVO_TO_GIGA;
    std::vector<TorqaState> currentList;
    bool isTutorial = false;
    bool isFromTorqaShop = false;

    void Start() override;
    void Show(TorqaState gs, std::vector<TorqaState> torqaList, bool tutorial, bool fromTorqaShop);
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    /// Fills the screen for `gs` in steps one physics step apart; a new fill stops the running
    /// one, so a quick page never mixes two tops.
    void SetData(TorqaState gs);
    void BackToManageTorqaList();
    void GoToTorqaShop();
    void GoToShop();
    void GoToBattle();
    void EquipTorqa();
    void TorqaEquipped(bool isSuccess);
    void EquipUpgradedTorqa();
    void ShowUpgradedTorqa(bool isSuccess);
    void EvolveButton();
    void ClickPrevBtn();
    void ClickNextBtn();
    /// The entry before and after the shown top in `currentList`, wrapping; the shown top without a list.
    TorqaState PrevState() const;
    TorqaState NextState() const;
    void ShowPartToolTips();
    void RotateTorqa();
    /// Shows the description box of row `skill` (1 to 3) and hides the others.
    void ShowSkillDesc(int skill);
    /// The top bar away and paging off for `EVOLVE_SECONDS`. Run by templates only.
    void DoEvolve();
    void TutorialEquipTorqa();
    void TutorialBackToTorqaSelect();
    /// `label` shows `text` one physics step later (part of the running fill).
    void SetText(engine::OptRef<engine::Text> label, std::string text);

private:
    static constexpr const char* FILL_GROUP = "torqaInfoFill";
    static engine::Routine FillSteps(engine::Ref<UiManageTorqaInfo> screen, TorqaState gs);
    static engine::Routine TextLater(engine::Ref<UiManageTorqaInfo> screen, engine::OptRef<engine::Text> label, std::string text);
    static engine::Routine AfterDoEvolve(engine::Ref<UiManageTorqaInfo> screen);
    void FillEquipState(const TorqaState& gs);
    void FillSkillsRankAndEvolution(const TorqaState& gs);
    void PartCount(const std::string& partId, int need);
    void EvolvedDisplay();
    bool OwnsUnlocked(const std::string& torqaDetailId) const;
    void MegaPartLookup();
    void GigaPartLookupFromMega();
    void GigaLookupFromKilo(const std::string& gigaId);
    void ShowEquipped();
    void SetPaging(bool clickable);
};
ENGINE_FIELDS(UiManageTorqaInfo, lblTorqaName, skillInfos, nextBtn, prevBtn, healthAttrib, attackAttrib, defenseAttrib,
              speedAttrib, weightAttrib, chargeAttrib, equipButton, goToEvolvedTorqaButton, goToShopButton, evolveButton,
              lockIcon, lblEquip, lblEquipped, lblLocked, evoPartFrame, skillDescriptionBox, lblEvoRequiment, evoPartIcon,
              buttonEquip, animatorMenu, goToBattleButton, fullEvolvedIcon, evolvedIcon, isNotTutorialButton,
              isTutorialButton, rankIcon)
ENGINE_METHODS(UiManageTorqaInfo, Hide, BackToManageTorqaList, GoToTorqaShop, GoToShop, GoToBattle, EquipTorqa,
               EquipUpgradedTorqa, EvolveButton, ClickPrevBtn, ClickNextBtn, ShowPartToolTips, RotateTorqa, DoEvolve,
               TutorialEquipTorqa, TutorialBackToTorqaSelect, ShowSkillDesc)
