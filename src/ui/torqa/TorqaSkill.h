#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// A holder of a top's skill effect objects. Nothing in the game fills it; templates may.
class TorqaSkill : public engine::Component {
public:
    std::vector<engine::OptRef<engine::GameObject>> fxSkill;

    /// A fresh list of `skillValue` empty entries (none for 0 or less).
    void SetData(int skillValue) { fxSkill.assign(skillValue > 0 ? static_cast<std::size_t>(skillValue) : 0, {}); }
};
ENGINE_FIELDS(TorqaSkill, fxSkill)
