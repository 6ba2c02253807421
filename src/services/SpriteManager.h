#pragma once
#include <string>
#include <vector>

#include "foundation/SceneSingleton.h"

/// Holder of the Torqa, skill and medal icon sprites (by name) that the scene object sets.
class SpriteManager : public SceneSingleton<SpriteManager> {
public:
    std::vector<std::string> torqaIcon;
    std::vector<std::string> skillIcon;
    std::vector<std::string> medalIcon;
};
