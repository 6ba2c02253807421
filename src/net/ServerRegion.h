#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/B_Server.h"

namespace engine {
struct IpAddress;
}

/// The game server's regions and the address to dial for one: each region has a port of its
/// own, and on a NAT64 network (IPv6 only) the built-in IPv4 address is reached through the
/// IPv6 address the network makes for it. `X_Client` and the server selection use these.
class ServerRegion {
public:
    static constexpr int PORT_SEA = 9933;
    static constexpr int PORT_EAST_ASIA = 9934;
    static constexpr int PORT_AMERICA = 9935;
    static constexpr const char* NAME_SEA = "SEA";
    static constexpr const char* NAME_EAST_ASIA = "East Asia";
    static constexpr const char* NAME_AMERICA = "America";

    /// The region's own port: 9934 "East Asia", 9935 "America", 9933 any other name.
    static int PortOf(std::string_view name);
    /// `port` when it is one from 1 to 65535, else the SEA port.
    static int DialPort(int port);
    /// The IPv4 address as the last two groups of an IPv6 text ("10.20.30.40" -> "a14:1e28");
    /// "" for a text that is not an IPv4 address.
    static std::string IPv4AsIPv6Groups(const std::string& ipv4);
    /// The first of the look-up `answers` that is IPv6, not link-local and carries `ipv4` in its
    /// low 32 bits, as text; "" when there is none or `ipv4` is not an IPv4 address.
    static std::string Nat64Address(const std::string& ipv4, const std::vector<engine::IpAddress>& answers);
    /// The record names an IPv6 address of its own ("" and "xxx" do not).
    static bool HasOwnIPv6(const B_Server& record);
    /// The address to dial for a region once its host name was looked up: without a NAT64
    /// address the built-in one; with one, the record's own IPv6 address when it has one, else
    /// the NAT64 address, which is then kept in the record. `record` may be null (the region
    /// left the list meanwhile).
    static std::string ChooseAddress(B_Server* record, const std::string& nat64, const std::string& builtInAddress);
};
