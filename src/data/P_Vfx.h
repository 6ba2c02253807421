#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "data/B_TypeTables.h"
#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

struct B_Vfx;
struct DatabaseTables;

/// A skill effect with its kind and phase rows and its placement read.
struct P_Vfx : P_Inspector {
    std::string id;
    std::string name;
    std::shared_ptr<const B_VfxType> type;
    std::shared_ptr<const B_VfxPhase> phase;
    glm::vec3 localPos{0.0f};
    glm::vec3 localScale{0.0f};

    /// "x,y,z" as a vector, the point as decimal mark whatever the locale. Fewer than three parts,
    /// or a part that is not a number, give the zero vector.
    static glm::vec3 toVector3(std::string_view text);

    static std::shared_ptr<P_Vfx> FromRow(const B_Vfx& row, const DatabaseTables& tables);
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_Vfx, id, name, type, phase, localPos, localScale)
