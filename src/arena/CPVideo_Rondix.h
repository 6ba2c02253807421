#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace arena {

/// The cross-promotion video player of the arena: one of the maker's other apps, its title and
/// a way to its store page.
class CPVideo_Rondix : public engine::Component {
public:
    engine::OptRef<engine::Text> gameTitle;
    std::string urlClicked;

    /// Shows the player in front of the screens with `title` and starts `urlVideo`; only a web
    /// address is played.
    void Play(const std::string& title, const std::string& urlVideo, const std::string& urlClicked);
    /// Opens the shown app's store page; only web addresses open.
    void Clicked();
    /// Stops the video and hides the player.
    void Stop();
};
ENGINE_FIELDS(CPVideo_Rondix, gameTitle)
ENGINE_METHODS(CPVideo_Rondix, Clicked, Stop)

} // namespace arena
