#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}

/// One region button of the server selection: its status light, its name and whether it can be
/// pressed. A press chooses the region through the selection that listed it.
class ServerSelectBtn : public engine::Component {
public:
    engine::Ref<engine::Button> buttonConn;
    engine::Ref<engine::Image> status;
    engine::Ref<engine::Text> nameServer;
    /// The region this button chooses.
    std::string serverName;

    void Awake() override;
    /// Shows the region `name` in `color`; `canPress` decides whether it can be chosen.
    void SetButton(std::string name, engine::Color color, bool canPress);
    /// The menu's button sound; the template binds it to the press.
    void PlaySfxButton();

private:
    void OnPressed();
};
ENGINE_FIELDS(ServerSelectBtn, buttonConn, status, nameServer)
ENGINE_METHODS(ServerSelectBtn, PlaySfxButton)
