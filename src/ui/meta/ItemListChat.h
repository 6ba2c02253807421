#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "foundation/GameEnums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

/// One message row of the chat popup's pool: the player's own lines on one side, other players'
/// on the other, each with name, text, avatar and time. Names and texts are shown as typed.
/// Tapping the name or avatar opens that player's profile.
class ItemListChat : public engine::Component {
public:
    static constexpr const char* TIME_PATTERN = "hh:mm tt";
    /// The sender whose lines never open a profile.
    static constexpr const char* SYSTEM_NAME = "SYSTEM";

    engine::OptRef<engine::GameObject> selfContainer, otherContainer;
    engine::OptRef<engine::Text> nameSelfLabel, msgSelfLabel, dateLabelPlayer;
    engine::OptRef<engine::Text> nameOtherLabel, msgOtherLabel, dateLabelOther;
    engine::OptRef<engine::Image> selfAvatar, otherAvatar;
    engine::OptRef<engine::Button> selfBtn, otherBtn;

    ChatType type = ChatType::None;
    std::string name;
    /// The shown line's send time (seconds since 1970, UTC); none when the line has none.
    std::optional<std::int64_t> dateChat;

    void Awake() override;
    void OnEnable() override;
    /// Fills the row and moves it to the end of the list, active. A time stamp of 0 leaves the
    /// time empty.
    void Init(std::string senderName, std::string message, std::string avatarId, ChatType chatType, std::int64_t timestamp);
    void ClickInspectPlayer();

    /// A send time (seconds since 1970, UTC) as "hh:mm tt" in local time, lower case.
    static std::string TimeText(std::int64_t seconds, std::string_view language);

private:
    void RefreshSelfAvatar();
};
ENGINE_FIELDS(ItemListChat, selfContainer, otherContainer, nameSelfLabel, msgSelfLabel, dateLabelPlayer, nameOtherLabel,
              msgOtherLabel, dateLabelOther, selfAvatar, otherAvatar, selfBtn, otherBtn)
ENGINE_METHODS(ItemListChat, ClickInspectPlayer)
