#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
} // namespace engine

/// A popup part that shows one block of text.
class UiTextPopUp : public engine::Component {
public:
    engine::Ref<engine::Text> lblText;

    void SetLabelContent(std::string content);
};
ENGINE_FIELDS(UiTextPopUp, lblText)
