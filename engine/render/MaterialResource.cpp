/*
 * Reads a material from a JSON resource and checks it before handing it out. Missing files end
 * quietly, while parse errors and bad colours are logged; either way the caller gets no
 * half-filled material.
 */
#include "engine/render/MaterialResource.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Resources.h"

namespace engine {

std::optional<Material> LoadMaterial(std::string_view path) {
    Engine* engine = Engine::Current();
    if (!engine || !IsSafeResourcePath(path)) return std::nullopt;
    const Resources& resources = engine->GetResources();
    if (!resources.Exists(path)) return std::nullopt;
    const std::optional<std::string> text = resources.LoadText(path);
    if (!text) return std::nullopt;
    Material material;
    const JsonResult read = FromJson(material, *text, 64u << 10);
    if (!read) {
        LogError("material " + std::string(path) + " is broken: " + read.error);
        return std::nullopt;
    }
    // The test is written as a negated "inside the range" so that NaN, which fails both
    // comparisons, is rejected too.
    for (int i = 0; i < 4; ++i)
        if (!(material.color[i] >= 0.0f && material.color[i] <= 1.0f)) {
            LogError("material " + std::string(path) + " has a colour outside 0..1");
            return std::nullopt;
        }
    return material;
}

} // namespace engine
