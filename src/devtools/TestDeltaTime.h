#pragma once
#include "foundation/DevBuild.h"
#if VEXMAR_DEV_TOOLS
#include "engine/core/Component.h"

/// Harness: reads a fixed two-step battle record and prints it to the network log (which writes
/// only while its debug flag is set).
class TestDeltaTime : public engine::Component {
public:
    static constexpr const char* FIXED_STAGES =
        R"({"c":[{"ia":-1,"dd":120,"hp":880,"it":1,"iaa":true,"iat":true,"cp":60},)"
        R"({"ia":1,"dd":95,"hp":905,"it":-1,"iaa":true,"iat":true,"cp":45}]})";

    void Start() override;
};
#endif
