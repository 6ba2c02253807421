#pragma once
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/template/TemplateRequest.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace arena {

/// The arena's template helpers: loading asynchronously and making a copy at a place.
class GUtil_Rondix {
public:
    /// One load: each caller holds its own, so loads never replace each other's request.
    struct AssetLoad {
        std::optional<engine::TemplateRequest> rr;
        /// The loaded template, null while loading or when there is none at the path.
        std::shared_ptr<const engine::Template> Asset() const { return rr ? rr->Asset() : nullptr; }
    };
    /// Loads the template at `path` into `into`; await it, then read `into->Asset()`.
    static engine::Routine LoadAssetAsync(std::string path, std::shared_ptr<AssetLoad> into);
    /// The template at `path`, loaded now; null with a warning (not an error: content may
    /// leave an effect out) when no such file ships.
    static std::shared_ptr<const engine::Template> LoadIfShipped(const std::string& path);
    /// A copy of `tpl` under `parent` (none: a root), placed at the world point `position` with no
    /// rotation before it wakes, so its body starts there. Null without a template.
    static engine::Ref<engine::GameObject> InstantiateAt(const std::shared_ptr<const engine::Template>& tpl,
                                                         glm::vec3 position, engine::Ref<engine::Transform> parent = {});
    /// `number` in at least three digits ("AR" + "007").
    static std::string ThreeDigits(int number);
};

} // namespace arena
