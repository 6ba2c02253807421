#pragma once
// What each scripted answer of tools/devserver/scripts/decoding.json decodes to: one entry per
// rule of the script (command and sub-command), with the packets it must deliver. Shared by the
// decoder's own tests and the end-to-end test against the devserver.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/N_Packet.h"

namespace decodingrows {

struct Row {
    std::string cmd;
    std::optional<int> c;
    /// Checks the packets delivered for the answer, in order (EXPECTs inside).
    std::function<void(const std::vector<N_Packet>&)> check;
};

/// Every rule of the script, in the script's order.
std::vector<Row> Rows();

/// The script's path in the source tree.
std::string ScriptPath();

/// "cmd" or "cmd/c", for traces.
std::string Name(const std::string& cmd, std::optional<int> c);

/// The record a packet holds, or null (with a failure) when it holds something else.
template <class T>
std::shared_ptr<T> Record(const N_Packet& packet) {
    if (const auto* held = std::any_cast<std::shared_ptr<T>>(&packet.obj)) return *held;
    ADD_FAILURE() << "packet " << static_cast<int>(packet.code) << "/" << packet._msg << " holds "
                  << (packet.obj.has_value() ? packet.obj.type().name() : "nothing") << ", not the expected record";
    return nullptr;
}

/// The value a packet holds, or null (with a failure) when it holds something else.
template <class T>
const T* Value(const N_Packet& packet) {
    if (const auto* held = std::any_cast<T>(&packet.obj)) return held;
    ADD_FAILURE() << "packet " << static_cast<int>(packet.code) << "/" << packet._msg << " holds "
                  << (packet.obj.has_value() ? packet.obj.type().name() : "nothing") << ", not the expected value";
    return nullptr;
}

} // namespace decodingrows
