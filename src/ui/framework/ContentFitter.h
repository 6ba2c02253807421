#pragma once
#include "engine/core/Component.h"

/// Marks the menus' layouts that would make room for a notched screen. No screen of this app has
/// a notch, and nothing asks for that room, so it holds no behaviour (see docs/decisions.md).
class ContentFitter : public engine::Component {};
