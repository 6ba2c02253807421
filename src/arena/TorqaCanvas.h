#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace arena {

/// The floating name over a top in a match.
class TorqaCanvas : public engine::Component {
public:
    engine::Ref<engine::Text> labelPlayerName;

    /// The label shows the name in the colour.
    void SetData(const std::string& participantName, engine::Color color);
};
ENGINE_FIELDS(TorqaCanvas, labelPlayerName)

} // namespace arena
