/*
 * Checks how a region name, the resolver's answers and a server record lead to the port and
 * address to dial. The hex form of an IPv4 address, tested on its own, is also what the NAT64
 * cases expect in the last two groups of an IPv6 answer. An address found that way, or an empty
 * text for none, is then the network input of ChooseAddress, which may also write it into the
 * record.
 */
#include "net/ServerRegion.h"

#include <gtest/gtest.h>

#include "engine/net/IpAddress.h"

namespace {

// Each text must be a valid address, since the parsed value is taken without a check. The order is
// kept, which the first-match cases rely on.
std::vector<engine::IpAddress> Addresses(const std::vector<std::string>& texts) {
    std::vector<engine::IpAddress> out;
    for (const std::string& text : texts) out.push_back(engine::ParseIpAddress(text).value());
    return out;
}

// Names are matched with their exact case, so "america" gets the same port as an empty name.
// DialPort passes 1 to 65535 through and turns the rest into 9933, the port of "SEA".
TEST(ServerRegionTest, EachRegionHasItsPortAndABadPortDialsTheFirst) {
    EXPECT_EQ(ServerRegion::PortOf("East Asia"), 9934);
    EXPECT_EQ(ServerRegion::PortOf("America"), 9935);
    EXPECT_EQ(ServerRegion::PortOf("SEA"), 9933);
    EXPECT_EQ(ServerRegion::PortOf("america"), 9933);
    EXPECT_EQ(ServerRegion::PortOf(""), 9933);
    for (const auto& [port, dialled] : {std::pair{1, 1}, {65535, 65535}, {0, 9933}, {-1, 9933}, {65536, 9933}}) {
        SCOPED_TRACE(port);
        EXPECT_EQ(ServerRegion::DialPort(port), dialled);
    }
}

TEST(ServerRegionTest, IPv4AsIPv6GroupsWritesTheLowGroupsWithoutLeadingZeros) {
    struct Case {
        const char* ipv4;
        const char* groups;
    };
    const Case cases[] = {
        {"10.20.30.40", "a14:1e28"}, {"192.168.1.2", "c0a8:102"}, {"0.0.0.0", "0:0"},
        {"255.255.255.255", "ffff:ffff"}, {"not an address", ""}, {"2001:db8::1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ipv4);
        EXPECT_EQ(ServerRegion::IPv4AsIPv6Groups(c.ipv4), c.groups);
    }
}

TEST(ServerRegionTest, TheNat64AddressIsTheFirstIPv6AnswerCarryingTheIPv4Address) {
    struct Case {
        const char* name;
        const char* ipv4;
        std::vector<std::string> answers;
        const char* found;
    };
    // The look-alike ends in the same characters, but its group is ba14 and not a14, so comparing
    // text endings would wrongly accept it. The compressed case shows that the result is the
    // shortened form of the address, not the text that was given.
    const Case cases[] = {
        {"IPv4 network", "10.20.30.40", {"10.20.30.40"}, ""},
        {"no answer", "10.20.30.40", {}, ""},
        {"NAT64", "10.20.30.40", {"10.20.30.40", "64:ff9b::a14:1e28"}, "64:ff9b::a14:1e28"},
        // Link-local and look-alike texts are skipped; a later good answer is taken.
        {"link-local skipped", "10.20.30.40", {"fe80::a14:1e28", "64:ff9b::a14:1e28"}, "64:ff9b::a14:1e28"},
        {"look-alike", "10.20.30.40", {"64:ff9b::ba14:1e28"}, ""},
        {"compressed form", "10.20.30.40", {"2001:db8:0:0:0:0:a14:1e28"}, "2001:db8::a14:1e28"},
        {"first of two", "10.20.30.40", {"2001:db8::a14:1e28", "64:ff9b::a14:1e28"}, "2001:db8::a14:1e28"},
        {"not an IPv4 address", "sea.example", {"64:ff9b::a14:1e28"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ServerRegion::Nat64Address(c.ipv4, Addresses(c.answers)), c.found);
    }
}

TEST(ServerRegionTest, TheAddressToDialFollowsTheNetworkAndTheRecord) {
    struct Case {
        const char* name;
        const char* nat64;
        const char* ipv6Field;
        const char* address;
        const char* ipv6After;
    };
    const Case cases[] = {
        // IPv4 only: the built-in address, whatever the record's IPv6 field says.
        {"IPv4 network", "", "2001:db8::5", "10.20.30.40", "2001:db8::5"},
        // NAT64: the synthesised address is used and kept in the record, unless it has its own.
        {"NAT64 xxx", "64:ff9b::a14:1e28", "xxx", "64:ff9b::a14:1e28", "64:ff9b::a14:1e28"},
        {"NAT64 empty field", "64:ff9b::a14:1e28", "", "64:ff9b::a14:1e28", "64:ff9b::a14:1e28"},
        {"NAT64 own address", "64:ff9b::a14:1e28", "2001:db8::5", "2001:db8::5", "2001:db8::5"},
    };
    // Each case gets a fresh record because ChooseAddress may change the one it is given. The
    // field is checked after the call: "xxx" and an empty text both count as having no address and
    // are overwritten.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        B_Server record;
        record.IPV6 = c.ipv6Field;
        EXPECT_EQ(ServerRegion::ChooseAddress(&record, c.nat64, "10.20.30.40"), c.address);
        EXPECT_EQ(record.IPV6, c.ipv6After);
    }
    // The region left the list meanwhile: the NAT64 address, or the built-in one.
    EXPECT_EQ(ServerRegion::ChooseAddress(nullptr, "64:ff9b::a14:1e28", "10.20.30.40"), "64:ff9b::a14:1e28");
    EXPECT_EQ(ServerRegion::ChooseAddress(nullptr, "", "10.20.30.40"), "10.20.30.40");
}

} // namespace
