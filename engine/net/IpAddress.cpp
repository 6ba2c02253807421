/*
 * Turns numeric address text into bytes and back, tests addresses against ranges, and maps IPv4
 * addresses into and out of NAT64 ones. Bytes are held in network order, and an IPv4 address
 * leaves the last twelve at zero. The NAT64 functions share one layout: a 96-bit prefix in bytes 0
 * to 11, the IPv4 address in bytes 12 to 15. EmbeddedIPv4 therefore undoes SynthesizeNat64.
 */
#include "engine/net/IpAddress.h"

#include <arpa/inet.h>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace engine {

std::optional<IpAddress> ParseIpAddress(std::string_view text) {
    // inet_pton stops at a NUL, so without this check text after an embedded one would be ignored
    // instead of rejected.
    if (text.empty() || text.size() > 64 || text.find('\0') != std::string_view::npos) return std::nullopt;
    std::string address(text);
    std::uint32_t scope = 0;
    if (const std::size_t percent = address.find('%'); percent != std::string::npos) {
        const std::string digits = address.substr(percent + 1);
        // Ten digits are enough for UINT32_MAX (4294967295), and even 9999999999 fits the 64-bit
        // sum, so the loop cannot overflow before the range check.
        if (digits.empty() || digits.size() > 10) return std::nullopt;
        std::uint64_t value = 0;
        for (char ch : digits) {
            if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
            value = value * 10 + static_cast<std::uint64_t>(ch - '0');
        }
        if (value > UINT32_MAX) return std::nullopt;
        scope = static_cast<std::uint32_t>(value);
        address.resize(percent);
    }
    IpAddress out;
    // A colon occurs in every IPv6 text and in no dotted IPv4 one, so it picks the family.
    if (address.find(':') == std::string::npos) {
        if (scope != 0 || address.find('%') != std::string::npos) return std::nullopt;
        // inet_pton takes only the four-part dotted decimal form, as wanted here.
        if (inet_pton(AF_INET, address.c_str(), out.bytes.data()) != 1) return std::nullopt;
        out.family = AddressFamily::IPV4;
        return out;
    }
    if (inet_pton(AF_INET6, address.c_str(), out.bytes.data()) != 1) return std::nullopt;
    out.family = AddressFamily::IPV6;
    out.scopeId = scope;
    return out;
}

std::string ToString(const IpAddress& address) {
    char buffer[INET6_ADDRSTRLEN] = {};
    const int af = address.family == AddressFamily::IPV4 ? AF_INET : AF_INET6;
    if (!inet_ntop(af, address.bytes.data(), buffer, sizeof buffer)) return {};
    std::string text = buffer;
    // Written in the form ParseIpAddress reads, so a scoped address survives the round trip.
    if (address.family == AddressFamily::IPV6 && address.scopeId != 0) text += "%" + std::to_string(address.scopeId);
    return text;
}

const char* FamilyName(AddressFamily family) {
    return family == AddressFamily::IPV4 ? "InterNetwork" : "InterNetworkV6";
}

bool IsIPv6(const IpAddress& address) { return address.family == AddressFamily::IPV6; }

bool IsIPv6LinkLocal(const IpAddress& a) {
    // The mask keeps the top two bits of the second byte, so fe80 to febf match: 0xbf & 0xc0 is
    // 0x80.
    return IsIPv6(a) && a.bytes[0] == 0xfe && (a.bytes[1] & 0xc0) == 0x80;
}

bool IsIPv6SiteLocal(const IpAddress& a) {
    return IsIPv6(a) && a.bytes[0] == 0xfe && (a.bytes[1] & 0xc0) == 0xc0;
}

bool IsIPv6Multicast(const IpAddress& a) { return IsIPv6(a) && a.bytes[0] == 0xff; }

bool IsLoopback(const IpAddress& a) {
    if (a.family == AddressFamily::IPV4) return a.bytes[0] == 127;
    for (std::size_t i = 0; i < 15; ++i)
        if (a.bytes[i] != 0) return false;
    return a.bytes[15] == 1;
}

IpAddress Nat64WellKnownPrefix() {
    IpAddress prefix;
    prefix.family = AddressFamily::IPV6;
    prefix.bytes[0] = 0x00;
    prefix.bytes[1] = 0x64;
    prefix.bytes[2] = 0xff;
    prefix.bytes[3] = 0x9b;
    return prefix;
}

std::optional<IpAddress> SynthesizeNat64(const IpAddress& prefix, const IpAddress& ipv4) {
    if (prefix.family != AddressFamily::IPV6 || ipv4.family != AddressFamily::IPV4) return std::nullopt;
    IpAddress out = prefix;
    // A scope copied from the prefix would show up in ToString and make otherwise equal addresses
    // compare unequal.
    out.scopeId = 0;
    std::memcpy(out.bytes.data() + 12, ipv4.bytes.data(), 4);
    return out;
}

// The prefix is not checked: any IPv6 address yields its last four bytes, so ::1 gives 0.0.0.1.
std::optional<IpAddress> EmbeddedIPv4(const IpAddress& ipv6) {
    if (ipv6.family != AddressFamily::IPV6) return std::nullopt;
    IpAddress out;
    out.family = AddressFamily::IPV4;
    std::memcpy(out.bytes.data(), ipv6.bytes.data() + 12, 4);
    return out;
}

std::string IPv4AsIPv6Groups(const IpAddress& ipv4) {
    if (ipv4.family != AddressFamily::IPV4) return {};
    // The longest result, "ffff:ffff", takes 10 bytes with its terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x:%x", (unsigned(ipv4.bytes[0]) << 8) | ipv4.bytes[1],
                  (unsigned(ipv4.bytes[2]) << 8) | ipv4.bytes[3]);
    return buffer;
}

// Any prefix is accepted, not just the well-known one, so networks with a NAT64 prefix of their
// own are matched too.
std::optional<IpAddress> FindNat64Address(const std::vector<IpAddress>& answers, const IpAddress& ipv4) {
    if (ipv4.family != AddressFamily::IPV4) return std::nullopt;
    for (const IpAddress& a : answers) {
        if (!IsIPv6(a) || IsIPv6LinkLocal(a)) continue;
        // ::ffff:a.b.c.d is the IPv4 address itself seen through an IPv6 socket, not a NAT64 route.
        static constexpr std::uint8_t MAPPED[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
        if (std::memcmp(a.bytes.data(), MAPPED, sizeof MAPPED) == 0) continue;
        if (std::memcmp(a.bytes.data() + 12, ipv4.bytes.data(), 4) == 0) return a;
    }
    return std::nullopt;
}

} // namespace engine
