#pragma once
#include <any>
#include <memory>

#include "data/N_Packet.h"

/// The record of type T an answer's packet holds, or null when it holds none or another.
template <class T>
std::shared_ptr<T> PacketRecord(const N_Packet& packet) {
    const auto* record = std::any_cast<std::shared_ptr<T>>(&packet.obj);
    return record ? *record : nullptr;
}

/// The plain value of type T (an array, a number, a flag) a packet holds, or null.
template <class T>
const T* PacketValue(const N_Packet& packet) {
    return std::any_cast<T>(&packet.obj);
}
