#pragma once
#include "engine/core/Component.h"

/// Marks a skill effect whose agent-driven body collides with tops; nothing reads it.
class ParticleCollideAgent : public engine::Component {};
