#pragma once
#include <string>

#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
} // namespace engine

/// What an achievement row and a daily-mission row share: the record's id, name, type, target and
/// counter, where the reward cells go, and the claim area with its three states.
class ProgressRow : public engine::Component {
public:
    std::string id;
    std::string name;
    int type = 0;
    int quantity = 0;
    int counter = 0;
    bool isInited = false;
    bool isClaimed = false;
    engine::TemplateName itemListPrefab = "Vexmar/Prefabs/UI/WorkshopItemCell";
    engine::OptRef<engine::RectTransform> rewardsContainer;
    engine::OptRef<engine::GameObject> claimButton;
    engine::OptRef<engine::GameObject> claimedButton;
    engine::OptRef<engine::GameObject> notReadyClaimed;

    void SetClaimed();
    bool CheckCanClaim() const;
    const std::string& GetId() const { return id; }

protected:
    /// The claim area as the counter stands: not ready below the target, claimable from it.
    void ShowReadyState();
    /// Writes the progress text that the label key `label` leads into `counterLabel` 0.1 s later
    /// (a newer text replaces one still waiting); nothing for a null key.
    void WriteProgress(const char* label, engine::Ref<engine::Text> counterLabel);

private:
    static engine::Routine WriteLater(engine::Ref<engine::Text> counterLabel, std::string text);
};
ENGINE_FIELDS(ProgressRow, itemListPrefab, rewardsContainer, claimButton, claimedButton, notReadyClaimed)
