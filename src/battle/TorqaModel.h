#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// Spins the visible model of a top: 45 x `rotTime` degrees a second about the model's own
/// downward axis. The top sets `rotTime` from its charge (3 as a menu display, 20 at full charge
/// while a battle loads, charge / 120 x 35 in play).
class TorqaModel : public engine::Component {
public:
    static constexpr float DEGREES_PER_SECOND = 45.0f;

    /// The object that spins.
    engine::OptRef<engine::GameObject> model;
    float rotTime = 1.0f;

    void Update() override;
};
ENGINE_FIELDS(TorqaModel, model, rotTime)
