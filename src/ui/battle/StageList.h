#pragma once
#include "engine/core/Component.h"

/// A row of the stage-selection list, copied from the row template by the spawner. This part
/// holds the type only.
class StageList : public engine::Component {};
