#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace devserver {

class DevServer;

/// The game server's chat ("ch") on the devserver: a public line (c 0) goes to every logged-in
/// session, a private one (c 1) to the receiver's session, each back to its sender as the answer,
/// and the public history (c 3) answers the last public lines. The server owns the sender: "sid"
/// is set to the nickname of the sending session whatever the client wrote, and "ts" to the
/// server's time; a session without a nickname is refused.
class ChatRelay {
public:
    static constexpr std::size_t HISTORY_LINES = 50;

    /// Installs the "ch" handlers on `server`; the relay must outlive the server's use of them.
    explicit ChatRelay(DevServer& server);
    ~ChatRelay();
    ChatRelay(const ChatRelay&) = delete;
    ChatRelay& operator=(const ChatRelay&) = delete;

    /// The nickname the session of `user` (its login name) chats under.
    void SetNickname(const std::string& user, const std::string& nickname);
    /// The nickname of sessions without one of their own ("": they are refused).
    void SetDefaultNickname(const std::string& nickname);
    /// The send time written into each line (seconds since 1970, UTC); the wall clock by default.
    void SetClock(std::function<std::int64_t()> nowSeconds);

    struct State;

private:
    std::shared_ptr<State> state;
};

} // namespace devserver
