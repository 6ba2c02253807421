#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
struct N_Social;

/// One friend in the compose tab's recipient list: avatar and nickname; the avatar carries the
/// row's button.
class ItemSelectRecipient : public engine::Component {
public:
    engine::OptRef<engine::Image> imgRecipient;
    engine::OptRef<engine::Text> txtNickname;
    engine::OptRef<engine::Button> btnObject;

    void SetData(const N_Social& player);
    engine::Ref<engine::Button> GetButtonObject() const { return btnObject; }
    std::string GetAvatarSprite() const;
    std::string GetNickname() const;
};
ENGINE_FIELDS(ItemSelectRecipient, imgRecipient, txtNickname)
