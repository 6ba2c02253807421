#pragma once
#include "arena/ResourceManager_Rondix.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
} // namespace engine

namespace arena {

class UITorqaMenu;

/// One skin of the top menu: its picture and name, locked until the arena's day check has
/// unlocked it. Only an unlocked skin can be applied.
class UISkinList : public engine::Component {
public:
    ResourceManager_Rondix::CUSTOM_TEXTURE skin = ResourceManager_Rondix::CUSTOM_TEXTURE::DEFAULT;
    engine::OptRef<engine::Text> labelSkinName;
    engine::OptRef<engine::RawImage> torqaIcon;
    engine::OptRef<engine::Button> button;
    engine::OptRef<engine::GameObject> selected;
    engine::OptRef<engine::GameObject> equipped;
    bool isOwned = false;
    /// The menu the row belongs to; set by it.
    engine::OptRef<UITorqaMenu> menu;

    void Awake() override;
    /// Fills the row for skin number `day`, its lock from the unlocked skins now.
    void SetData(int day);
    /// The equipped mark.
    void Refresh();
    void ClickSkin();
    /// Applies the skin; a locked one is refused.
    void SelectTorqa();
    /// Whether skin `skin` is unlocked with `unlocked` skins unlocked: skin 0 always.
    static bool IsUnlocked(int skin, int unlocked) { return skin == 0 || unlocked >= skin; }
};
ENGINE_FIELDS(UISkinList, labelSkinName, torqaIcon, button, selected, equipped)
ENGINE_METHODS(UISkinList, ClickSkin)

} // namespace arena
