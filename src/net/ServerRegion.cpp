/*
 * Maps region names to ports and picks the address to dial, leaving address parsing to the engine.
 * `Nat64Address` gives text in the form `ChooseAddress` takes as `nat64`, where an empty string
 * means that no such address was found. The only thing changed here is the record handed to
 * `ChooseAddress`.
 */
#include "net/ServerRegion.h"

#include <optional>

#include "engine/net/IpAddress.h"

int ServerRegion::PortOf(std::string_view name) {
    if (name == NAME_EAST_ASIA) return PORT_EAST_ASIA;
    if (name == NAME_AMERICA) return PORT_AMERICA;
    return PORT_SEA;
}

int ServerRegion::DialPort(int port) { return port < 1 || port > 65535 ? PORT_SEA : port; }

std::string ServerRegion::IPv4AsIPv6Groups(const std::string& ipv4) {
    const std::optional<engine::IpAddress> address = engine::ParseIpAddress(ipv4);
    if (!address || address->family != engine::AddressFamily::IPV4) return {};
    return engine::IPv4AsIPv6Groups(*address);
}

std::string ServerRegion::Nat64Address(const std::string& ipv4, const std::vector<engine::IpAddress>& answers) {
    const std::optional<engine::IpAddress> v4 = engine::ParseIpAddress(ipv4);
    if (!v4 || v4->family != engine::AddressFamily::IPV4) return {};
    const std::optional<engine::IpAddress> found = engine::FindNat64Address(answers, *v4);
    return found ? engine::ToString(*found) : std::string();
}

bool ServerRegion::HasOwnIPv6(const B_Server& record) { return !record.IPV6.empty() && record.IPV6 != "xxx"; }

std::string ServerRegion::ChooseAddress(B_Server* record, const std::string& nat64, const std::string& builtInAddress) {
    if (nat64.empty()) return builtInAddress;
    if (record && HasOwnIPv6(*record)) return record->IPV6;
    // From here on `HasOwnIPv6` holds for this record, so a later call with a different NAT64
    // address still returns this one.
    if (record) record->IPV6 = nat64;
    return nat64;
}
