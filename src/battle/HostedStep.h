#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

/// Runs `step` as a routine hosted by `host` and waits until it has ended, so that a chain of
/// deferred steps on one object can run a step on another (which decides what stops it).
/// `*finished` tells afterwards whether the step ran to its end: it is false when the host was
/// gone or inactive, and when the step was stopped (its host destroyed or deactivated, or the
/// host's routines stopped).
engine::Routine AwaitHosted(engine::Ref<engine::Component> host, engine::Routine step,
                            std::shared_ptr<bool> finished);

/// Waits whole physics steps until their summed length (in exact engine time) reaches `seconds`:
/// no step for 0 or less, so a duration always ends on the same step.
engine::Routine WaitPhysicsTime(double seconds);
