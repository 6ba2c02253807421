#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/N_Item.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameEnums.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine
struct P_Stage;
struct P_StageDrop;
struct P_Torqa;
class StageList;
class StageRewardList;

/// The stage map of one stage kind (arcade or gauntlet) for one rank tab (Kilo, Mega, Giga), and
/// the battle popup of a stage: its enemies and their skills, its drops, the energy it costs and
/// the normal/elite switch. After the energy, potion and chip checks it hands the stage to game
/// control. Its deferred steps run on the screen manager's object, so they go on while it is
/// hidden; a newer row-building or drop-filling run replaces an older one.
class UiPveStageSelection : public engine::Component {
public:
    /// The rank tab; the names are shown upper-cased in the rank-lock text. Tab + 1 is the rank id.
    enum class SelectRank : std::int32_t { kilo = 0, mega = 1, giga = 2 };

    /// The key of the row cache: the rank's name followed by the stage kind's name.
    class StageSelectionRank {
    public:
        StageSelectionRank() = default;
        StageSelectionRank(SelectRank rank, StageType type) {
            SetRank(rank);
            SetType(type);
        }
        void SetRank(SelectRank value);
        void SetType(StageType value);
        const std::string& ToString() const { return text; }

    private:
        void Update();
        std::optional<SelectRank> rank;
        std::optional<StageType> type;
        std::string text;
    };

    static const char* RankName(SelectRank rank);

    // State.
    StageType pveMode = StageType::ArcadeMode;
    StageType eliteStageMode = StageType::EliteArcade;
    /// The chosen tab; it survives hiding, and game control picks the battle music from it.
    int selectedState = 0;
    SelectRank currentRank = SelectRank::kilo;
    /// Ids of the won stages, one place per entry of the player state's list ("" where none).
    std::optional<std::vector<std::string>> unlockedStage;
    bool isMegaUnlock = false;
    bool isGigaUnlock = false;
    bool alreadyOnThisMenu = false;
    std::map<std::string, std::vector<engine::Ref<StageList>>> dictStageList;
    float lastScrollValue = 0;
    std::shared_ptr<P_Stage> stageSelected;
    std::shared_ptr<P_Stage> stage;
    std::shared_ptr<P_Stage> stageElite;
    std::vector<std::shared_ptr<P_Torqa>> torqaEnemy;
    std::shared_ptr<P_Torqa> mainEnemy;
    std::string enemytorqaId;
    std::string enemyTorqaName;
    int skillEnemyValue = 1;
    std::vector<std::string> enemySkillName;
    std::vector<std::string> enemySkillDesc;
    int skillCount = 0;
    std::vector<engine::Ref<StageRewardList>> rewardList;
    /// Every reward row made so far, reused by later fills (rows are pooled, never destroyed).
    std::vector<engine::Ref<StageRewardList>> rewardPool;
    /// Raised by each row-building and drop-filling run; an older run stops at its next step.
    int rowsGeneration = 0;
    int dropsGeneration = 0;

    // Set by the template.
    engine::TemplateName stageListTemplate;
    engine::TemplateName rewardListTemplate;
    engine::Ref<engine::GameObject> lblNormalMode, lblBossMode;
    engine::Ref<engine::GameObject> disableRankKilo, disableRankMega, disableRankGiga;
    engine::Ref<engine::GameObject> enableRankKilo, enableRankMega, enableRankGiga;
    engine::Ref<engine::Image> circleRankImage;
    engine::Ref<engine::GameObject> dimmer;
    engine::Ref<engine::Text> lockText;
    engine::Ref<engine::ScrollRect> stageScroll;
    engine::Ref<engine::RectTransform> StageListContainer;
    engine::Ref<engine::GameObject> popUpBattle;
    engine::Ref<engine::RectTransform> stageInfo, battleButton, battleButtonGlow;
    engine::Ref<engine::GameObject> goToTorqapediaButton;
    engine::Ref<engine::Text> lblTorqaName;
    engine::Ref<engine::Image> torqaIcon;
    engine::Ref<engine::GameObject> torqaChildContainer;
    std::vector<engine::Ref<engine::Image>> iconTorqaChild;
    std::vector<engine::Ref<engine::Image>> skillIcon;
    engine::Ref<engine::RectTransform> buttonSkillVfx;
    engine::Ref<engine::GameObject> nextSkillButton, prevSkillButton;
    engine::Ref<engine::Text> lblSkillName, lblSkillDesc, lblEnergyValue;
    engine::Ref<engine::RectTransform> rewardContainer;
    engine::Ref<engine::RectTransform> rewardDescBox;
    engine::Ref<engine::Button> toggleNormal, toggleElite;
    engine::Ref<engine::GameObject> toggleNormalHighlight, toggleEliteHighlight;
    engine::Ref<engine::GameObject> lockStageElite;
    engine::Ref<engine::GameObject> frameNormal, frameElite;
    engine::Ref<engine::GameObject> frameNotEquip;
    engine::Ref<engine::Text> labelNotEquip;
    engine::OptRef<engine::GameObject> framePotionAds, frameAugmentedAds;
    engine::OptRef<engine::Image> potionAdsIcon, AugmentedAdsIcon;
    engine::OptRef<engine::Text> potionAdsLabel, AugmentedAdsLabel;

    // Opened and closed by the screen manager.
    void Show(StageType type, bool isDefault);
    void Hide();
    bool IsShown() const;
    StageType GetStageType() const { return pveMode; }
    void SetStageType(StageType type) { pveMode = type; }
    /// Hides every cached row (once rows were built).
    void ClearStageList();
    bool isBattlePopUpActive() const;
    /// Rebuilds `unlockedStage` from the player state's won stages; nothing before there are any.
    void SyncUnlockedStages();
    void LogOut();
    /// Hides and locks every cached row (once rows were built).
    void LockAllStage();

    // Rank tabs.
    void SelectKiloRank();
    void SelectMegaRank();
    void SelectGigaRank();
    void SetRank(SelectRank rank, bool isDefault);
    void EnableStageList(SelectRank rank);
    /// Opens the Mega tab for an owned Mega top, Mega and Giga for an owned Giga top.
    void GetTorqaHave();

    // The battle popup.
    void SetData(std::shared_ptr<P_Stage> stg);
    void OnClickToggleNormal();
    void OnClickToggleElite();
    void nextButton();
    void prevButton();
    void ChangeSkillInfo(int count);
    /// Shows skill `skillCount`: its icon white, the others grey, its texts, the highlight under it.
    void ApplySkillInfo();
    void ShowRewardDesc(int index);
    void HideRewardDesc();
    void CloseBattlePopUp();
    void ToBattle();
    /// The energy check, then the potion and chip check with its notice; false when energy is short.
    void CheckBeforeToBattle();
    void GoToBattle();
    void HideNotEquipAugmented();
    void GoToAugmentedWorkshop();
    void GoToTorqapedia();
    void BackToPveMode();
    void ShowBattlePopUp();
    /// The drops of the stage's table record, or the server's list cached on the stage.
    void SetRewards(std::shared_ptr<const P_StageDrop> drop);
    /// The server's drop list for `stageId`; rows are filled only for the stage shown.
    void SetRewardsNItems(std::string stageId, std::shared_ptr<const N_Items> rewards);
    /// Hides every drop row.
    void ClearRewardList();
    /// Shows the advert offers (when a video is ready) for a missing potion or chip.
    void SetPotionAugmentedAdsRewards(std::string potionId, std::string chipId);
    void OnSuccesWatchAdsPotion(bool watched);
    void OnSuccesWatchAdsAugmented(bool watched);
    /// Whether the player's energy covers `cost` (-1 never does).
    static bool HasEnergyFor(int energy, int cost) { return energy != -1 && energy >= cost; }

    // Deferred steps.
    engine::Routine _SetRank(SelectRank rank, bool isDefault, int generation);
    engine::Routine ShowSteps(bool isDefault);
    engine::Routine _SetRewards(std::shared_ptr<const P_StageDrop> drop, int generation);
    engine::Routine _SetRewardsNItems(std::string stageId, std::shared_ptr<const N_Items> rewards, int generation);
    engine::Routine WaitToSetEnemyTorqaName();
    engine::Routine WaitToSetEnemyTorqaSkill(int count);
    engine::Routine SetEnergy();
    engine::Routine SetText(engine::Ref<engine::Text> label, std::string text);

private:
    void SelectTab(SelectRank rank);
    void SetTabLooks(SelectRank rank);
    /// The row cache's list for the key; made empty when absent.
    std::vector<engine::Ref<StageList>>& RowsOf(SelectRank rank);
    engine::Ref<StageList> MakeRow();
    engine::Ref<StageRewardList> RewardRow(size_t index);
    void FillRewardRow(size_t index, const std::string& itemId, int quantity);
    void StartDeferred(engine::Routine routine, std::string group);
    bool PassesEnergyCheck() const;
    void SetMainEnemy(const std::shared_ptr<P_Torqa>& torqa);
    /// The element named after the lock text's label: the one that holds `lockText`.
    engine::Ref<engine::GameObject> LockTextElement() const;
    void ShowLockText(bool shown);
};
ENGINE_FIELDS(UiPveStageSelection, stageListTemplate, rewardListTemplate, lblNormalMode, lblBossMode, disableRankKilo,
              disableRankMega, disableRankGiga, enableRankKilo, enableRankMega, enableRankGiga, circleRankImage, dimmer,
              lockText, stageScroll, StageListContainer, popUpBattle, stageInfo, battleButton, battleButtonGlow,
              goToTorqapediaButton, lblTorqaName, torqaIcon, torqaChildContainer, iconTorqaChild, skillIcon,
              buttonSkillVfx, nextSkillButton, prevSkillButton, lblSkillName, lblSkillDesc, lblEnergyValue,
              rewardContainer, rewardDescBox, toggleNormal, toggleElite, toggleNormalHighlight, toggleEliteHighlight,
              lockStageElite, frameNormal, frameElite, frameNotEquip, labelNotEquip, framePotionAds, frameAugmentedAds,
              potionAdsIcon, AugmentedAdsIcon, potionAdsLabel, AugmentedAdsLabel)
ENGINE_METHODS(UiPveStageSelection, Hide, SelectKiloRank, SelectMegaRank, SelectGigaRank, OnClickToggleNormal,
               OnClickToggleElite, nextButton, prevButton, ChangeSkillInfo, ShowRewardDesc, HideRewardDesc,
               CloseBattlePopUp, ToBattle, GoToBattle, HideNotEquipAugmented, GoToAugmentedWorkshop, GoToTorqapedia,
               BackToPveMode)
