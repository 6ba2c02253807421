#pragma once
#include "foundation/DevBuild.h"
#if VEXMAR_DEV_TOOLS
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine

/// One extra button of the debug overlay's grid.
class DebugButtonItem : public engine::Component {
public:
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::RectTransform> rectTransform;

    /// Shows `label` and adds `onClick` to the button's clicks.
    void SetBtn(std::string label, engine::Action<> onClick);
};
ENGINE_FIELDS(DebugButtonItem, btn, text, rectTransform)
#endif
