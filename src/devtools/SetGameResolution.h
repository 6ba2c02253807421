#pragma once
#include "foundation/DevBuild.h"
#if VEXMAR_DEV_TOOLS
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// Developer switch: unless `NativeRes`, renders at a tenth of the screen's size.
class SetGameResolution : public engine::Component {
public:
    bool NativeRes = true;
    void Awake() override;
};
ENGINE_FIELDS(SetGameResolution, NativeRes)
#endif
