#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AddressFamily : std::uint8_t { IPV4 = 4, IPV6 = 6 };

/// A numeric IPv4 or IPv6 address as the resolver returns it. IPv4 addresses use the first four
/// bytes; `scopeId` is the interface of a link-local IPv6 address (0 when none).
struct IpAddress {
    AddressFamily family = AddressFamily::IPV4;
    std::array<std::uint8_t, 16> bytes{};
    std::uint32_t scopeId = 0;

    friend bool operator==(const IpAddress&, const IpAddress&) = default;
};

/// Reads a numeric address ("10.20.30.40", "64:ff9b::a14:1e28", "fe80::1%3"). Host names, IPv4
/// forms other than four decimal parts, brackets, ports and named scopes give nullopt.
std::optional<IpAddress> ParseIpAddress(std::string_view text);
/// The canonical text: dotted decimal, or lower-case IPv6 with the longest zero run compressed
/// (RFC 5952), then "%scope" when there is one.
std::string ToString(const IpAddress& address);
const char* FamilyName(AddressFamily family);   // "InterNetwork", "InterNetworkV6"

bool IsIPv6(const IpAddress& address);
/// fe80::/10.
bool IsIPv6LinkLocal(const IpAddress& address);
/// fec0::/10 (the deprecated site-local range).
bool IsIPv6SiteLocal(const IpAddress& address);
/// ff00::/8.
bool IsIPv6Multicast(const IpAddress& address);
/// 127.0.0.0/8 or ::1.
bool IsLoopback(const IpAddress& address);

/// The well-known NAT64 prefix 64:ff9b::/96 (RFC 6052).
IpAddress Nat64WellKnownPrefix();
/// The IPv6 address a NAT64 network uses for `ipv4`: the first 96 bits of `prefix`, then the
/// IPv4 address. Nullopt unless `prefix` is IPv6 and `ipv4` is IPv4.
std::optional<IpAddress> SynthesizeNat64(const IpAddress& prefix, const IpAddress& ipv4);
/// The IPv4 address in the low 32 bits of an IPv6 address; nullopt for an IPv4 address.
std::optional<IpAddress> EmbeddedIPv4(const IpAddress& ipv6);
/// The last two groups an IPv6 text ends with when it carries `ipv4`, lower-case hex without
/// leading zeros: 10.20.30.40 gives "a14:1e28", 192.168.1.2 gives "c0a8:102".
std::string IPv4AsIPv6Groups(const IpAddress& ipv4);
/// The first address of a look-up answer that is IPv6, not link-local, not IPv4-mapped, and carries `ipv4` in its
/// low 32 bits: the address to dial for an IPv4 server from a NAT64 network. Nullopt on an
/// IPv4-only network. Compares binary addresses, so compressed forms and look-alike texts
/// ("...:ba14:1e28" against "a14:1e28") are told apart.
std::optional<IpAddress> FindNat64Address(const std::vector<IpAddress>& answers, const IpAddress& ipv4);

} // namespace engine
