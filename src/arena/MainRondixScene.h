#pragma once

namespace arena {

/// Builds the objects of the arena scene "MainRondix": the managers with their scene references,
/// the camera rig, the light, the holders of tops, scenery and power-ups, the screen canvas with
/// the loading screen, the sounds, pictures and reminder texts. The hub has set the arena's
/// gravity and orientation before it loads the scene.
void BuildMainRondix();

} // namespace arena
