#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace arena {

/// Put on a text label of an arena screen template: when the label first starts, it shows the
/// text of the label key that is its object's name.
class UIAutoText : public engine::Component {
public:
    void Start() override;
    /// The one step: the lookup, then one physics step.
    engine::Routine SetupLabel();
};

} // namespace arena
