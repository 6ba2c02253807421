#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The visible model of a top and the speed it spins at: the top sets `rotTime` from its charge
/// (3 as a menu display, 20 at full charge while a battle loads). This part holds the values only.
class TorqaModel : public engine::Component {
public:
    /// The object that spins.
    engine::OptRef<engine::GameObject> model;
    float rotTime = 1.0f;
};
ENGINE_FIELDS(TorqaModel, model, rotTime)
