#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/N_Packet.h"
#include "foundation/NetworkEnum.h"

namespace engine::realtime {
class ParamObject;
}
struct DatabaseTables;
struct P_Item;

/// One game-server answer, decoded in full before anything of it is applied: the packets to
/// deliver, in order (each a packet of its own), and the effects the answer has on the client.
/// An answer that cannot be decoded has no deliveries and no effects, except where only an
/// optional part is bad (the next chip slot's price of the equipment sync), which is left out.
struct DecodedResponse {
    /// False when the command name is not a request the client knows: the answer is dropped (the
    /// decoder logs it, once) and does not count as an answer.
    bool known = false;
    /// Ready to hand over: the JSON texts and the raw parameters are already removed.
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

/// What decoding looks ids up in. Null members stand for the running game's: its tables (none:
/// nothing is found) and the player's inventory (none: equipped items count 0).
struct DecodeContext {
    const DatabaseTables* tables = nullptr;
    const std::vector<std::shared_ptr<P_Item>>* inventory = nullptr;
};

/// Turns the game server's answers into packets. Stateless: the client applies the effects and
/// delivers the packets. `N_Packet::obj` holds a record as `std::shared_ptr<Record>`, an array
/// as the `std::vector` its converter gives (`X_Tractor`, `P_ChangeItemEquipped`), a whole number
/// as `int` (or `std::int64_t` for the time sync and the ladder's reset time) and a flag as `bool`.
/// While the network logger's debug flag is set, the answer's parameters and the decoded records
/// are written to it, never those that carry the user or login record.
class ResponseDecoder {
public:
    /// An extension response with its command name and parameter object, over the running game.
    static DecodedResponse Decode(const std::string& cmd, const engine::realtime::ParamObject& params);
    static DecodedResponse Decode(const std::string& cmd, const engine::realtime::ParamObject& params,
                                  const DecodeContext& context);
    /// A moderator message: a chat packet, or nothing without a data object.
    static std::optional<N_Packet> ModeratorMessage(const engine::realtime::ParamObject* data);
    /// A latency measurement of the lag monitor, in milliseconds.
    static N_Packet PingPong(int lagValue);
};
