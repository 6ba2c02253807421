#pragma once
#include "arena/ScreenToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace arena {

/// The top menu: buying, upgrading and equipping tops, and the skins. This part holds its showing
/// and hiding, its build step and the balance labels the controller writes; the rows and actions
/// come with the screens.
class UITorqaMenu : public engine::Component {
public:
    engine::OptRef<engine::Text> labelBit;
    engine::OptRef<engine::Text> labelCrystal;

    /// Builds the rows once the screen is loaded; there are none to build in this part.
    void Init() {}
    void Show() { ShowScreen(*this); }
    void Hide() { HideScreen(*this); }
    void SetBit(int bit);
    void SetCrystal(int crystal);
};
ENGINE_FIELDS(UITorqaMenu, labelBit, labelCrystal)

} // namespace arena
