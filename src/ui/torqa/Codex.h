#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// Marks the codex object of a top's template; the battle top keeps a reference to it.
class Codex : public engine::Component {};
