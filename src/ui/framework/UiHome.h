#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/N_Ads.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/Enums.h"
#include "foundation/GameEnums.h"

namespace engine {
class Animator;
class Button;
class Image;
class RectTransform;
class Toggle;
class Transform;
} // namespace engine
class CPMenu;

namespace engine {
class RawImage;
class Text;
}
class CPVideo;
struct N_TrStage;
struct P_Item;
struct P_Stage;

/// The main game's home view: the equipped Torqa in the 3D view behind it, the buttons to every
/// other screen, three sliding sub-menus, the one-tap quick battle (a random unlocked stage or a
/// shadow battle), the rewarded-advert box, the cross-promotion button and video, and the links
/// to contact, news, achievements and the update page. Made once by the screen manager.
class UiHome : public engine::Component {
public:
    /// The tutorial step from which the quick battle is offered.
    static constexpr int QUICK_BATTLE_FROM_STEP = 8;
    /// Seconds between two shop refreshes asked for by the home screen.
    static constexpr double LIMIT_REFRESH = 180;
    /// The stage the quick PvE battle falls back on, and the unlocked entry it never picks.
    static constexpr const char* FIRST_STAGE = "SE001";
    static constexpr const char* NO_STAGE = "SE999";
    /// Anchored x of the sliding menu group when closed and when open.
    static constexpr float MENU_CLOSED_X = 478.0f;
    static constexpr float MENU_OPEN_X = 290.765f;
    static constexpr float MENU_Y = -30.50998f;
    /// Anchored x of a closed sub-menu, and how far the quick-battle panel moves out of its way.
    static constexpr float SUBMENU_CLOSED_X = 200.0f;
    static constexpr float QUICK_BATTLE_SHIFT = 600.0f;

    // Texts.
    engine::OptRef<engine::Text> lblTorqaName;
    engine::OptRef<engine::Text> labelGoogleAchievement;
    engine::OptRef<engine::Text> singleRewardedAdsItemName;
    engine::OptRef<engine::Text> labelToggleRank;
    engine::OptRef<engine::Text> labelToggleRateUs;
    engine::OptRef<engine::Text> labelToggleActivity;
    // Images.
    engine::OptRef<engine::Image> singleRewardedAdsIcon;
    engine::OptRef<engine::Image> toggleRank;
    engine::OptRef<engine::Image> toggleRateUs;
    engine::OptRef<engine::Image> toggleActivity;
    /// The picture of the 3D view's top camera.
    engine::OptRef<engine::RawImage> renderTexture;
    // Buttons and objects.
    engine::OptRef<engine::GameObject> btnGoogleAchievement;
    engine::OptRef<engine::GameObject> btnContactUs;
    engine::OptRef<engine::GameObject> btnPrivacyPolicy;
    engine::OptRef<engine::Button> btnMailbox;
    /// The cross-promotion button; its parent is what is shown or hidden.
    engine::OptRef<engine::Button> crossPromotButton;
    engine::OptRef<engine::GameObject> selectVovozuvButton;
    engine::OptRef<engine::GameObject> torqaShopButton;
    engine::OptRef<engine::GameObject> redeemButton;
    /// On for 60 frames a second; the settings popup keeps it in step.
    engine::OptRef<engine::Toggle> highFramerateToggle;
    engine::OptRef<engine::GameObject> hdModeFrame;
    engine::OptRef<engine::Animator> animatorHDMode;
    engine::OptRef<CPVideo> cpVideo;
    engine::OptRef<engine::Animator> animatorCpVideo;
    engine::OptRef<CPMenu> cpMenu;
    engine::OptRef<engine::GameObject> rewardAdsBox;
    engine::OptRef<engine::GameObject> freeCrystal;
    engine::OptRef<engine::GameObject> containerBottomButton;
    std::vector<engine::Ref<engine::GameObject>> bottomButton;
    /// The sliding menu group; element 0 moves.
    std::vector<engine::Ref<engine::RectTransform>> buttonAnimate;
    engine::OptRef<engine::Transform> pointBroadcast;
    // Sub-menus.
    engine::OptRef<engine::RectTransform> containerRank;
    engine::OptRef<engine::RectTransform> containerContactUs;
    engine::OptRef<engine::RectTransform> containerActivity;
    // Quick battle: the panel, its PvE (0) and PvP (1) faces and the not-enough-energy marker.
    engine::OptRef<engine::RectTransform> quickBattleUI;
    std::vector<engine::Ref<engine::GameObject>> QuickBattleMode;
    engine::OptRef<engine::GameObject> QuickBattleNotEnoughEnergy;

    /// The reward now offered for watching an advert.
    std::shared_ptr<const P_Item> singleRewardedAdsReward;
    /// The quantity that goes with it.
    int singleRewardedAdsQuantity = 0;
    bool isMenuButtonOpened = false;
    Enums::QUICK_BATTLE_TYPE quickBattleType = Enums::QUICK_BATTLE_TYPE::PVE;
    /// The quick-battle panel's anchored x, taken at start.
    float startPosQuickBattleButton = 0;
    /// Unscaled seconds of the last shop refresh; negative before the first.
    double lastRefresh = -1;
    // The quick PvE battle's choice: the unlocked entries, the one drawn (-1: none), its stage.
    std::vector<std::shared_ptr<N_TrStage>> UnlockedStages;
    int ran = -1;
    std::string lastStage = FIRST_STAGE;
    std::shared_ptr<P_Stage> stageSelected;
    TorqaRank rankQuickBattle = TorqaRank::Kilo;

    /// The first showing: the cross-promotion parts, the shop badge, the buttons' actions.
    void Start() override;
    void Show();
    void Hide();
    bool IsShown() const;
    /// Refreshes the equipped Torqa's preview and name.
    void SetData();
    /// The logout: the rewarded-advert box and the free-Crystal button go.
    void LogOut();
    /// Only while shown: plays the HD toggle's hiding state when `active`, else its showing one.
    void SetActiveHDMode(bool active);

    // Menu buttons.
    void ShowBattleMenu();
    void ShowManageTorqaList();
    void ShowWorkshopMenu();
    void ShowShopMenu();
    void ShowDailyMenu();
    void ShowLeaderBoard();
    void ShowSocialMenu();
    void ShowAchievment();
    void ShowGoogleAchievement();
    void ShowChatPopUp();
    void ShowMenuGCT();
    void OpenVovozuvMenu();
    void ShowTorqaShop();
    void ShowRedeemPopUp();
    void OpenNews();
    void EvolveButton();
    void RotateTorqa();
    void OpenSocialPage();
    void ClickContactUs();
    void OpenPrivacyPolicy();
    void GoToYoutube();
    void UpdateGame();
    /// The balloon invites to the update and the cross-promotion button opens the store page.
    void UpdateAvailable();
    /// The home's frame-rate toggle: 60 when on, else 30.
    void SetFramerateSettings();
    void SetActiveVovozuvButton(bool active);
    void SetActiveTorqaShopButton(bool active);

    // Sliding menu group and sub-menus.
    void ToggleMenuButton();
    void ToggleButtonRank();
    void ToggleButtonContactUs();
    void ToggleButtonActivity();

    // Quick battle.
    /// Hides the panel while the tutorial runs (before step 8); otherwise shows it in the chosen mode.
    void CheckCanDoQuickBattle();
    void ChangeModeQuickBattle();
    /// PvP prepares a shadow battle; PvE draws one of the unlocked stages.
    void SetModeQuickBattle(Enums::QUICK_BATTLE_TYPE mode);
    /// The panel's start button.
    void QuickBattle();
    /// Among the unlocked entries, the index of one drawn uniformly from those with a stage id
    /// that is neither empty nor "SE999"; -1 when none qualifies. `draw(n)` gives 0..n-1.
    static int DrawQuickStage(const std::vector<std::shared_ptr<N_TrStage>>& unlocked, const std::function<int(int)>& draw);

    // Rewarded adverts.
    /// Offers `reward` in the advert box; an unknown item leaves the box as it is.
    void SetSingleRewardedAds(const N_RewardedAds& reward);
    void WatchAdsSingleRewardedAds();
    void WatchAdsFreeCrystal();

    // Cross-promotion video.
    /// Shows the cross-promotion button's parent.
    void SetActiveCrossPromote(bool active);
    void ShowCrossPromoteVideo();
    /// Plays the back sound in every case; closes the video popup when it is open.
    void HideCrossPromoteVideo();

    engine::Ref<engine::GameObject> GetContainerBottomButton() const { return containerBottomButton; }
    /// The object of the bottom button at `index`; null outside the row.
    engine::Ref<engine::GameObject> GetButton(int index) const;
    engine::Ref<engine::Transform> GetPointBroadcast() const { return pointBroadcast; }

private:
    struct SubMenu;
    static const SubMenu SUB_MENUS[3];
    void ReadShopBadges();
    void ResetSubMenus();
    void CloseSubMenuAtOnce(const SubMenu& menu);
    void ToggleSubMenu(const SubMenu& menu);
    static engine::Routine CloseToggle(engine::Ref<UiHome> home, int box);
    engine::Routine WriteTorqaName();
    void ChooseQuickStage();
    /// Takes the drawn entry's stage when it still qualifies.
    void TakeDrawnStage();
    static engine::Routine CloseCrossPromoteVideo(engine::Ref<UiHome> home);

public:
    /// The picture shows what the 3D view's top camera renders.
    void SetrenderTexture();
    /// Asks game control for the shop lists, at most once in `LIMIT_REFRESH` seconds.
    void RefreshShop();

    // Parents of the "new" badges that other screens place on the home buttons.
    engine::OptRef<engine::GameObject> notificationSocialParent;
    engine::OptRef<engine::GameObject> notificationWorkshopParent;
    engine::OptRef<engine::GameObject> notificationTorqapediaParent;
    engine::OptRef<engine::GameObject> notificationShopParent;
    engine::OptRef<engine::GameObject> notificationActivityParent;
    engine::OptRef<engine::GameObject> notificationInboxParent;
    engine::OptRef<engine::GameObject> notificationRankParent;
    engine::OptRef<engine::GameObject> notificationActivityBoxParent;
    engine::OptRef<engine::GameObject> notificationAchievementParent;
    /// The balloon over the cross-promotion button.
    engine::OptRef<engine::Text> labelVovozuvBaloon;
    /// After the latest-version answer: the balloon tells of an update when one is out.
    void CheckUpdate();
};
ENGINE_FIELDS(UiHome, lblTorqaName, labelGoogleAchievement, labelVovozuvBaloon, singleRewardedAdsItemName, labelToggleRank,
              labelToggleRateUs, labelToggleActivity, singleRewardedAdsIcon, toggleRank, toggleRateUs, toggleActivity,
              renderTexture, btnGoogleAchievement, btnContactUs, btnPrivacyPolicy, btnMailbox, crossPromotButton,
              selectVovozuvButton, torqaShopButton, redeemButton, highFramerateToggle, hdModeFrame, animatorHDMode, cpVideo,
              animatorCpVideo, cpMenu, rewardAdsBox, freeCrystal, containerBottomButton, bottomButton, buttonAnimate,
              pointBroadcast, containerRank, containerContactUs, containerActivity, quickBattleUI, QuickBattleMode,
              QuickBattleNotEnoughEnergy, notificationSocialParent, notificationWorkshopParent,
              notificationTorqapediaParent, notificationShopParent, notificationActivityParent, notificationInboxParent,
              notificationRankParent, notificationActivityBoxParent, notificationAchievementParent)
ENGINE_METHODS(UiHome, Show, Hide, ShowBattleMenu, ShowManageTorqaList, ShowWorkshopMenu, ShowShopMenu, ShowDailyMenu,
               ShowLeaderBoard, ShowSocialMenu, ShowAchievment, ShowGoogleAchievement, ShowChatPopUp, ShowMenuGCT,
               OpenVovozuvMenu, ShowTorqaShop, ShowRedeemPopUp, OpenNews, EvolveButton, RotateTorqa, OpenSocialPage,
               ClickContactUs, OpenPrivacyPolicy, GoToYoutube, UpdateGame, UpdateAvailable, SetFramerateSettings,
               ToggleMenuButton, ToggleButtonRank, ToggleButtonContactUs, ToggleButtonActivity, ChangeModeQuickBattle,
               QuickBattle, WatchAdsSingleRewardedAds, WatchAdsFreeCrystal, ShowCrossPromoteVideo, HideCrossPromoteVideo)
