#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// A marker that a top model or a screen template may carry; it has no state or behaviour of its
/// own.
class TorqaAnimation : public engine::Component {};
