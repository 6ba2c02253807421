#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

/// Showing a screen activates its object and hiding it deactivates it; a screen counts as shown
/// while its object is active in the hierarchy.
inline void SetScreenShown(const engine::Component& screen, bool shown) { screen.GetGameObject().SetActive(shown); }
inline bool IsScreenShown(const engine::Component& screen) { return screen.GetGameObject().ActiveInHierarchy(); }
