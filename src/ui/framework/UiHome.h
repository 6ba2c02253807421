#pragma once
#include <optional>

#include "data/N_Ads.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class RawImage;
class Text;
}
class CPVideo;

/// The home screen. This part holds what other parts refresh and what the screen manager's home
/// steps use: the quick-battle panel, which waits for the tutorial's end, the cross-promotion
/// button and video, the rewarded-advert box, the picture of the 3D view and the throttled shop
/// refresh. The menu buttons, sub-menus and quick battle join it with the home screen's own work.
class UiHome : public engine::Component {
public:
    enum class QuickBattle : int { PvE = 0, PvP = 1 };
    /// The tutorial step from which the quick battle is offered.
    static constexpr int QUICK_BATTLE_FROM_STEP = 8;
    /// Seconds between two shop refreshes asked for by the home screen.
    static constexpr double LIMIT_REFRESH = 180;

    engine::OptRef<engine::GameObject> quickBattlePanel;
    /// The kind of quick battle chosen on the home screen, and the mode the panel starts.
    QuickBattle quickBattleType = QuickBattle::PvE;
    QuickBattle quickBattleMode = QuickBattle::PvE;
    /// The cross-promotion button's parent, which is shown or hidden.
    engine::OptRef<engine::GameObject> crossPromotButton;
    engine::OptRef<CPVideo> cpVideo;
    engine::OptRef<engine::GameObject> rewardAdsBox;
    engine::OptRef<engine::GameObject> freeCrystal;
    /// The picture of the 3D view's top camera.
    engine::OptRef<engine::RawImage> renderTexture;
    /// The reward the single rewarded-advert offer shows.
    std::optional<N_RewardedAds> singleRewardedAds;
    /// Unscaled seconds of the last shop refresh; negative before the first.
    double lastRefresh = -1;

    void Show();
    void Hide();
    bool IsShown() const;
    /// Refreshes what the screen shows of the player; the quick-battle panel follows the tutorial.
    void SetData() { CheckCanDoQuickBattle(); }
    /// The logout: the rewarded-advert box and the free-Crystal button go.
    void LogOut();
    /// Hides the panel while the tutorial runs; otherwise shows it in the chosen kind's mode.
    void CheckCanDoQuickBattle();
    void SetActiveCrossPromote(bool active) {
        if (crossPromotButton) crossPromotButton->SetActive(active);
    }
    void HideCrossPromoteVideo();
    void SetSingleRewardedAds(const N_RewardedAds& rewards) { singleRewardedAds = rewards; }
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
ENGINE_ENUM(UiHome::QuickBattle, PvE, PvP)
ENGINE_FIELDS(UiHome, quickBattlePanel, quickBattleType, crossPromotButton, cpVideo, rewardAdsBox, freeCrystal, renderTexture)
ENGINE_METHODS(UiHome, Show, Hide)
