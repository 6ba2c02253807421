#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Transform;
} // namespace engine

namespace arena {

/// The floating name over a top in a match. Screens draw in screen space only, so the name lives
/// on the arena's name canvas and is placed over its top each frame, at `height` metres above
/// the top's origin (scaled with the top); it hides while its top is hidden and goes with it.
class TorqaCanvas : public engine::Component {
public:
    engine::Ref<engine::Text> labelPlayerName;
    /// The top the name floats over.
    engine::OptRef<engine::Transform> target;
    float height = 1.6f;

    /// The label shows the name in the colour.
    void SetData(const std::string& participantName, engine::Color color);
    void LateUpdate() override;

private:
    void Follow();
};
ENGINE_FIELDS(TorqaCanvas, labelPlayerName, height)

} // namespace arena
