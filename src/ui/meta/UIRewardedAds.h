#pragma once
#include <vector>

#include "data/N_Ads.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class Transform;
}
class RewardedAdsList;

/// The rewarded-advert popup: the rewards one video can bring, one row each with its watch
/// button. It also switches the advert entry points of home, the battle result and the shop:
/// a reward list shows them, a video that starts hides them.
class UIRewardedAds : public engine::Component {
public:
    // Set by the template.
    engine::TemplateName adsListPreefab;
    engine::Ref<engine::Transform> parentListAds;

    std::vector<N_PossibleRewardedAds> possibleItems;
    /// Rows made so far, by position; kept and refilled, surplus rows inactive.
    std::vector<engine::Ref<RewardedAdsList>> listAds;

    /// Fills the rows and shows every entry point; a list without rewards changes neither.
    void SetData(const N_PossibleRewardedAdses& possibleRewards);
    void SetNewItem(int index, const N_PossibleRewardedAds& possibleReward);
    void Show();
    /// Starts the closing on the screen manager.
    void Hide(bool removeDimmer);
    void ForceHide() { Hide(true); }
    bool IsShown() const { return IsScreenShown(*this); }
    void PlayBackSFXButton();
    void PlayClickSFXButton();

    /// Shows or hides the advert entry points of home, the battle result and the shop.
    static void SetEntryPointsShown(bool shown);

private:
    static engine::Routine HideSteps(engine::Ref<UIRewardedAds> popup, bool removeDimmer);
};
ENGINE_FIELDS(UIRewardedAds, adsListPreefab, parentListAds)
ENGINE_METHODS(UIRewardedAds, Show, ForceHide, PlayBackSFXButton, PlayClickSFXButton)
