#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/io/TemplateRequest.h"

namespace arena {

/// The arena's asynchronous template load.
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
};

} // namespace arena
