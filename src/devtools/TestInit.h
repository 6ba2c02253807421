#pragma once
#include "foundation/DevBuild.h"
#if VEXMAR_DEV_TOOLS
#include "engine/core/Component.h"

/// Harness: copies the web view's sample page from the app's data folder to the writable one.
class TestInit : public engine::Component {
public:
    static constexpr const char* PAGE = "sample.html";

    void Start() override;
};
#endif
