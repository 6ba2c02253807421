#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/N_Packet.h"
#include "foundation/NetworkEnum.h"

namespace engine::realtime {
class ParamObject;
}

/// One game-server answer, decoded in full before anything of it is applied: the packets to
/// deliver, in order (each a packet of its own), and the effects the answer has on the client.
/// A decoding failure part-way leaves `deliveries` as far as the answer was readable and never a
/// half-applied client.
struct DecodedResponse {
    /// False when the command name is not a request the client knows: the answer is dropped and
    /// does not count as an answer.
    bool known = false;
    std::vector<N_Packet> deliveries;
    /// The server clock in milliseconds since 1970 (time sync).
    std::optional<double> currentTime;
    /// New account credentials (account binding), only when both are not empty.
    std::optional<std::string> uniqueId;
    std::optional<std::string> token;
    /// The latest client version the server knows.
    std::optional<int> serverVersion;
    /// The server asks for a fresh connection ("nrc" 1 on the post-login answer).
    bool retry = false;
    /// The server ends the session ("kick"): the reason to raise, with its text.
    std::optional<NetworkEnum::DISCONNECTED_REASON> disconnect;
    std::string disconnectText;
};

/// Turns the game server's answers into packets. Stateless: the client applies the effects.
class ResponseDecoder {
public:
    /// An extension response with its command name and parameter object.
    static DecodedResponse Decode(const std::string& cmd, const engine::realtime::ParamObject& params);
    /// A moderator message: a chat packet, or nothing without a data object.
    static std::optional<N_Packet> ModeratorMessage(const engine::realtime::ParamObject* data);
    /// A latency measurement of the lag monitor, in milliseconds.
    static N_Packet PingPong(int lagValue);
};
