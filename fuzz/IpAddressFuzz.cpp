// Feeds arbitrary text to the address parser, as a server list's address fields would. Beyond
// "no crash": an address that reads writes back to text that reads to the same address, and the
// NAT64 helpers agree with each other on it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/net/IpAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto address = engine::ParseIpAddress(text);
    if (!address) return 0;
    const auto again = engine::ParseIpAddress(engine::ToString(*address));
    if (!again || !(*again == *address)) std::abort();
    if (engine::IsIPv6(*address)) {
        const auto v4 = engine::EmbeddedIPv4(*address);
        if (!v4) std::abort();
        const auto found = engine::FindNat64Address({*address}, *v4);
        bool mapped = address->bytes[10] == 0xff && address->bytes[11] == 0xff;
        for (int i = 0; i < 10; ++i) mapped = mapped && address->bytes[i] == 0;
        const bool expectFound = !engine::IsIPv6LinkLocal(*address) && !mapped;
        if (found.has_value() != expectFound) std::abort();
    } else {
        const auto synthesized = engine::SynthesizeNat64(engine::Nat64WellKnownPrefix(), *address);
        if (!synthesized || !(engine::EmbeddedIPv4(*synthesized) == address)) std::abort();
    }
    return 0;
}
