#pragma once
#include "foundation/DevBuild.h"
#if VEXMAR_DEV_TOOLS
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

/// Harness: prints a fixed skill result and a fixed battle result to the network log when its
/// scene starts, and can make a blurred half-size copy of a picture (`CreateBlurImage`).
class TestScript : public engine::Component {
public:
    static constexpr const char* FIXED_SKILL_RESULT =
        R"({"code":1,"msg":"","sid":"SH043","cd":3,"ia":-1,)"
        R"("stats":[],"effects":[]})";
    static constexpr const char* BATTLE_TOKEN = "IM174";
    static constexpr int BLUR_BLOCK = 10;
    static constexpr int PIXELS_PER_STEP = 100000;

    /// The picture to blur and the image that shows the result; set on the scene object.
    engine::OptRef<engine::Image> img;
    engine::OptRef<engine::Image> imgBlur;

    void Start() override;
    /// Blurs `img`'s picture into "<name>-blur.jpg" in the app's writable folder and shows it on
    /// `imgBlur`; one physics step between every 100000 pixels read. Nothing without a picture.
    engine::Routine CreateBlurImage();
};
ENGINE_FIELDS(TestScript, img, imgBlur)
#endif
