#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine
struct N_Chat;

/// One line of the public chat box: its text and colour.
struct ChatItem {
    std::string msg;
    engine::Color color = engine::Color::White();
};

/// A small box in a screen that shows the latest chat lines as they arrive (public, private and
/// broadcast), the newest at the bottom, without opening the chat popup. Lines show as typed.
class PublicChatBox : public engine::Component {
public:
    static constexpr int MAX_CHAT = 6;
    /// Longer lines are cut to this many UTF-16 units and "..."; lines that hold a closing colour
    /// tag get the longer cut.
    static constexpr std::size_t CUT_PLAIN = 32;
    static constexpr std::size_t CUT_COLORED = 59;

    std::array<ChatItem, MAX_CHAT> latestChats;
    std::vector<engine::Ref<engine::Text>> chatsView;
    engine::OptRef<engine::GameObject> fullChatContainer;
    engine::Color playerChatColor = engine::Color::White();
    engine::Color otherPlayerPublicChatColor = engine::Color::White();
    engine::Color otherPlayerWispherChatColor = engine::Color::White();

    void OnEnable() override;
    void GotChat(const N_Chat& chat, int kind);
    /// Adds the line (nothing for none) and redraws lines 5 down to 1.
    void ProcessChat(const N_Chat& chat);

    /// "[" sender "]: " message; none when the sender or the message is empty.
    static std::optional<std::string> BuildChat(const N_Chat& chat);
    /// The colour of a line: public (empty receiver), sent by the player, or addressed to the player.
    engine::Color GetChatColor(const N_Chat& chat, std::string_view ownNickname) const;
    /// A line as the box draws it: one that holds "/color" is cut at 59 units when it has 59 or
    /// more, any other at 32 when it has 32 or more, never inside a character.
    static std::string ShownText(std::string_view line);

private:
    bool subscribed = false;
};
ENGINE_FIELDS(PublicChatBox, chatsView, fullChatContainer, playerChatColor, otherPlayerPublicChatColor,
              otherPlayerWispherChatColor)
