#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
}

/// One status-effect icon in a buff row of the battle HUD: the effect's sprite with its remaining
/// seconds counting down once a second. The HUD makes it in the player's or the enemy's row; it
/// takes itself out of the row when its time is up.
class BuffList : public engine::Component {
public:
    engine::OptRef<engine::Image> icon;
    engine::OptRef<engine::Text> labelCoundown;
    /// The sprite name, which also tells the HUD which kind of buff the icon shows.
    std::string buffIconName;
    /// The battle index of the top whose row holds the icon.
    int index = 0;

    /// Only while the icon is active: shows `spriteName` and `duration` seconds and starts the
    /// countdown. An icon made while the HUD is hidden stays blank.
    void SetData(std::string spriteName, float duration, int topIndex);
    const std::string& GetBuffIconName() const { return buffIconName; }
    /// How the remaining time reads: a plain number without trailing zeros (5, 4.5), never
    /// below 0.
    static std::string CountdownText(float remaining);

private:
    /// Once a second while the icon is active; at 0 or below the icon leaves its row and is
    /// destroyed. A countdown that finds the icon inactive stops, leaving it until the next battle.
    static engine::Routine DestroyBuff(engine::Ref<BuffList> buff, float remaining);
};
ENGINE_FIELDS(BuffList, icon, labelCoundown, buffIconName, index)
