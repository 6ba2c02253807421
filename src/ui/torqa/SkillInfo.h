#pragma once
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}
class UiManageTorqaInfo;

/// One skill row of the Torqa detail screen: name, icon, cool-down and a description box that
/// opens on a tap; rows above the top's rank are greyed with a lock and the evolution they need.
class SkillInfo : public engine::Component {
public:
    /// The icon's tint for a locked row or a skill without a picture.
    static constexpr engine::Color LOCKED_TINT{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};

    engine::OptRef<UiManageTorqaInfo> manageTorqaInfo;
    engine::OptRef<engine::Text> skillName;
    engine::OptRef<engine::Text> skillDescription;
    engine::OptRef<engine::Text> lockedText;
    engine::OptRef<engine::Text> coolDown;
    engine::OptRef<engine::Image> skillIcon;
    engine::OptRef<engine::GameObject> lockIcon;
    engine::OptRef<engine::GameObject> descriptionBox;
    /// The row's number, 1 to 3 from the top.
    int skillCount = 1;

    /// Fills the row; without an `icon` the row shows grey with its lock.
    void SetData(std::string name, std::string description, std::optional<std::string> icon, int cd);
    /// Greys and locks the row with `description` as its lock text, or unlocks it; the rest stays.
    void SetDataLocked(std::string name, std::string description, bool locked);
    void ToggleDescription();
};
ENGINE_FIELDS(SkillInfo, manageTorqaInfo, skillName, skillDescription, lockedText, coolDown, skillIcon, lockIcon,
              descriptionBox, skillCount)
ENGINE_METHODS(SkillInfo, ToggleDescription)
