/*
 * Describes a server region by status, name and addresses. The status starts as NONE, and its
 * numbers are written out so that reordering the names cannot change them.
 */
#pragma once
#include <cstdint>
#include <string>

#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

/// One region of the server list.
struct B_Server : P_Inspector {
    enum class SERVER_STATUS : std::int32_t {
        NONE = 0,
        UP = 1,
        DOWN = 2,
        MAINTENANCE = 3,
    };

    SERVER_STATUS status = SERVER_STATUS::NONE;
    std::string Name;
    std::string IPV4;
    std::string IPV6;
    std::string Hostname;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(B_Server, status, Name, IPV4, IPV6, Hostname)
