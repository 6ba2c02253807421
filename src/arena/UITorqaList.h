#pragma once
#include <memory>
#include <string>

#include "arena/P_Torqa_Rondix.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace arena {

class UITorqaMenu;

/// One top of the top menu's list: name and level, price, picture, and whether it is owned,
/// equipped or fully upgraded.
class UITorqaList : public engine::Component {
public:
    /// A private copy of the table's prepared top.
    std::shared_ptr<P_Torqa_Rondix> pTorqa;
    std::string torqaId;
    engine::OptRef<engine::Text> labelTorqaName;
    engine::OptRef<engine::Text> labelPrice;
    engine::OptRef<engine::Image> torqaIcon;
    engine::OptRef<engine::Image> itemIcon;
    engine::OptRef<engine::Button> button;
    engine::OptRef<engine::GameObject> unselect;
    engine::OptRef<engine::GameObject> selected;
    engine::OptRef<engine::GameObject> alreadyOwned;
    engine::OptRef<engine::GameObject> equipped;
    engine::OptRef<engine::GameObject> fullyUpgraded;
    /// 1 for a Kilo row, 2 for any higher rank.
    int rankId = 1;
    bool isOwned = false;
    /// The menu the row belongs to; set by it.
    engine::OptRef<UITorqaMenu> menu;

    void Awake() override;
    void SetData(const std::string& id);
    /// The owned or unowned look, the equipped mark and, for the menu's selected row, the
    /// selected look.
    void Disable(bool owned);
    void ClickTorqa();
    void SelectTorqa();
    /// Shows one of the three looks of the row's button.
    void ShowLook(const engine::OptRef<engine::GameObject>& look);
};
ENGINE_FIELDS(UITorqaList, labelTorqaName, labelPrice, torqaIcon, itemIcon, button, unselect, selected, alreadyOwned, equipped,
              fullyUpgraded)
ENGINE_METHODS(UITorqaList, ClickTorqa)

} // namespace arena
