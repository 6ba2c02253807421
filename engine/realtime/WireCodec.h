#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/realtime/Message.h"

/// Encoding and strict decoding of game-server frames: a 4-byte big-endian body length, then a
/// MessagePack body (docs/wire-protocol.md). Decoders never throw and leave their output as it
/// was when they fail; `error` then says what was wrong.
namespace engine::realtime::wire {

inline constexpr std::uint32_t PROTOCOL_VERSION = 1;
inline constexpr std::size_t FRAME_HEADER_BYTES = 4;
/// Largest body accepted before the login (and, by the server, for the login itself).
inline constexpr std::size_t MAX_BODY_BEFORE_LOGIN = 16 * 1024;
/// Largest body accepted once logged in.
inline constexpr std::size_t MAX_BODY_AFTER_LOGIN = 1024 * 1024;
/// Keys, command names, zones, user names, reasons: at most this many bytes.
inline constexpr std::size_t MAX_NAME_BYTES = 255;
/// Objects and arrays nest at most this deep (the message's own parameter object is level 1).
inline constexpr int MAX_PARAM_DEPTH = 32;

/// The MessagePack body of `message`. Fails (false, `error` set) on what the peer would refuse:
/// an empty or over-long key or name, invalid UTF-8, nesting deeper than `MAX_PARAM_DEPTH`.
bool EncodeBody(const Message& message, std::string& out, std::string& error);
/// Header and body, ready to write.
bool EncodeFrame(const Message& message, std::string& out, std::string& error);
bool DecodeBody(const std::uint8_t* data, std::size_t size, Message& out, std::string& error);

/// A parameter object alone, in the form it takes inside a message.
bool EncodeParams(const ParamObject& params, std::string& out, std::string& error);
bool DecodeParams(const std::uint8_t* data, std::size_t size, ParamObject& out, std::string& error);

/// Reads the header's body length.
std::uint32_t ReadFrameLength(const std::uint8_t* header);
void WriteFrameLength(std::uint32_t length, std::uint8_t* header);

} // namespace engine::realtime::wire
