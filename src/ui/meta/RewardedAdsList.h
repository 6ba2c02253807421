#pragma once
#include <memory>
#include <string>

#include "data/N_Ads.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine
struct P_Item;
class UIRewardedAds;

/// One reward of the rewarded-advert popup, with its own watch button.
class RewardedAdsList : public engine::Component {
public:
    engine::OptRef<UIRewardedAds> ui;
    N_PossibleRewardedAds possibleRewardGet;
    int rewardedAdsID = 0;
    std::string itemID;
    /// The reward's item; an id the tables lack shows the stand-in item.
    std::shared_ptr<const P_Item> itm;

    // Set by the template.
    engine::Ref<engine::Image> iconItem;
    engine::Ref<engine::Text> labelItemName, labelItemDesc, labelItemQuantity;

    void SetData(const N_PossibleRewardedAds& possibleReward, engine::Ref<UIRewardedAds> rewardedAdsUI);
    /// Closes the popup and starts a video for this reward from the menu that is shown.
    void WatchAds();
};
ENGINE_FIELDS(RewardedAdsList, iconItem, labelItemName, labelItemDesc, labelItemQuantity)
ENGINE_METHODS(RewardedAdsList, WatchAds)
