#pragma once
#include "foundation/DevBuild.h"
#if VEXMAR_DEV_TOOLS
#include "engine/core/Component.h"

/// Demo of the shrink and grow animations: key A shrinks the object's children away, key B grows
/// them to 5 x 5 x 5; each one's end starts the other, so the object keeps going.
class Shrink : public engine::Component {
public:
    static constexpr float DURATION = 0.3f;

    void Update() override;
    void StartShrink();
    void StartGrowth();
};
#endif
