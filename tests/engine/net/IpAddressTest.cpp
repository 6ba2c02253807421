#include "engine/net/IpAddress.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Refused text is recorded as a failure without stopping the test, and a default address is
// returned, so callers can use the result unchecked.
IpAddress Ip(const char* text) {
    auto a = ParseIpAddress(text);
    EXPECT_TRUE(a.has_value()) << text;
    return a.value_or(IpAddress{});
}

TEST(IpAddressTest, ParsesAndWritesCanonicalText) {
    struct Case {
        const char* text;
        const char* canonical;   // null: refused
    };
    // Canonical text is lower case without leading zeros, and one run of zero groups becomes "::".
    // In 2001:db8:0:0:1:0:0:1 both runs have two groups, and the first is shortened.
    const Case cases[] = {
        {"10.20.30.40", "10.20.30.40"},
        {"64:FF9B:0:0:0:0:0A14:1E28", "64:ff9b::a14:1e28"},
        {"2001:db8:0:0:1:0:0:1", "2001:db8::1:0:0:1"},
        {"::ffff:10.20.30.40", "::ffff:10.20.30.40"},
        {"fe80::1%3", "fe80::1%3"},
        {"::1", "::1"},
        {"10.20.30", nullptr},
        {"010.20.30.40", nullptr},
        {"256.1.1.1", nullptr},
        {"localhost", nullptr},
        {"[::1]", nullptr},
        {"10.20.30.40:80", nullptr},
        {"fe80::1%eth0", nullptr},
        {"10.0.0.1%1", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto a = ParseIpAddress(c.text);
        // Fatal on purpose: past this line a parsed address has a non-null canonical text to
        // compare with.
        ASSERT_EQ(a.has_value(), c.canonical != nullptr);
        if (a) {
            EXPECT_EQ(ToString(*a), c.canonical);
        }
    }
}

TEST(IpAddressTest, InspectionFlags) {
    struct Case {
        const char* text;
        bool v6, linkLocal, siteLocal, multicast, loopback;
    };
    // Link-local is decided by the top ten bits: febf & ffc0 gives fe80, while fec0 & ffc0 stays
    // fec0 and falls in the site-local range.
    const Case cases[] = {
        {"10.20.30.40", false, false, false, false, false},
        {"127.0.0.1", false, false, false, false, true},
        {"169.254.1.1", false, false, false, false, false},   // the flags describe IPv6 ranges
        {"fe80::1", true, true, false, false, false},
        {"febf::1", true, true, false, false, false},
        {"fec0::1", true, false, true, false, false},
        {"ff02::1", true, false, false, true, false},
        {"64:ff9b::a14:1e28", true, false, false, false, false},
        {"::1", true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const IpAddress a = Ip(c.text);
        EXPECT_EQ(IsIPv6(a), c.v6);
        EXPECT_EQ(IsIPv6LinkLocal(a), c.linkLocal);
        EXPECT_EQ(IsIPv6SiteLocal(a), c.siteLocal);
        EXPECT_EQ(IsIPv6Multicast(a), c.multicast);
        EXPECT_EQ(IsLoopback(a), c.loopback);
        EXPECT_STREQ(FamilyName(a.family), c.v6 ? "InterNetworkV6" : "InterNetwork");
    }
}

TEST(IpAddressTest, Nat64SynthesisAndTheEmbeddedAddress) {
    // Two bytes form one hexadecimal group: 10.20 is 0a14 and 30.40 is 1e28. Leading zeros go, so
    // 1.2 gives 102, but a zero group stays as "0".
    EXPECT_EQ(IPv4AsIPv6Groups(Ip("10.20.30.40")), "a14:1e28");
    EXPECT_EQ(IPv4AsIPv6Groups(Ip("192.168.1.2")), "c0a8:102");
    EXPECT_EQ(IPv4AsIPv6Groups(Ip("0.0.0.1")), "0:1");
    const auto synthesized = SynthesizeNat64(Nat64WellKnownPrefix(), Ip("10.20.30.40"));
    ASSERT_TRUE(synthesized.has_value());
    EXPECT_EQ(ToString(*synthesized), "64:ff9b::a14:1e28");
    // The prefix supplies the first 96 bits and the IPv4 address the last 32. An IPv4 prefix gives
    // no result.
    EXPECT_EQ(ToString(*SynthesizeNat64(Ip("2001:db8:1:2:3:4::"), Ip("192.168.1.2"))), "2001:db8:1:2:3:4:c0a8:102");
    EXPECT_EQ(SynthesizeNat64(Ip("10.0.0.1"), Ip("10.20.30.40")), std::nullopt);
    EXPECT_EQ(EmbeddedIPv4(Ip("64:ff9b::a14:1e28")), Ip("10.20.30.40"));
    EXPECT_EQ(EmbeddedIPv4(Ip("10.20.30.40")), std::nullopt);
}

TEST(IpAddressTest, Nat64AddressFromALookUpAnswer) {
    struct Case {
        const char* name;
        std::vector<const char*> answers;
        const char* expected;   // null: none, dial IPv4
    };
    // Matching has to work on address bits: "64:ff9b::ba14:1e28" ends in the text "a14:1e28", yet
    // its seventh group is ba14.
    const Case cases[] = {
        {"IPv4-only answer", {"10.20.30.40"}, nullptr},
        {"no answer", {}, nullptr},
        {"NAT64 answer", {"10.20.30.40", "64:ff9b::a14:1e28"}, "64:ff9b::a14:1e28"},
        {"network-specific prefix", {"2001:db8:64::a14:1e28"}, "2001:db8:64::a14:1e28"},
        {"link-local skipped", {"fe80::a14:1e28%2", "64:ff9b::a14:1e28"}, "64:ff9b::a14:1e28"},
        {"only link-local", {"fe80::a14:1e28%2"}, nullptr},
        {"look-alike text is not a match", {"64:ff9b::ba14:1e28"}, nullptr},
        {"another server", {"64:ff9b::a14:1e29"}, nullptr},
        {"IPv4-mapped is not NAT64", {"::ffff:10.20.30.40"}, nullptr},
        {"first match wins", {"64:ff9b::a14:1e28", "2001:db8::a14:1e28"}, "64:ff9b::a14:1e28"},
    };
    const IpAddress server = Ip("10.20.30.40");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<IpAddress> answers;
        for (const char* text : c.answers) answers.push_back(Ip(text));
        const auto found = FindNat64Address(answers, server);
        ASSERT_EQ(found.has_value(), c.expected != nullptr);
        if (found) {
            EXPECT_EQ(ToString(*found), c.expected);
        }
    }
}

} // namespace
} // namespace engine
