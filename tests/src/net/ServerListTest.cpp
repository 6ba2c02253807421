/*
 * Checks the way from the raw server list text to records, plus the wait between fetches and the
 * address fetched. Split cuts the text at semicolons and Parse reads the fields by position: one
 * ignored field, the port, then groups of five holding name, host name, IPv6, IPv4 and status.
 * Parse replaces the port and the records together when the port is valid, and touches neither
 * when it is not.
 */
#include "net/ServerList.h"

#include <gtest/gtest.h>

namespace {

// The field count is the number of separators plus one: "a;;b;" has three and gives four fields.
// Empty fields and spaces must survive, because dropping one would shift the fields after it.
TEST(ServerListTest, SplitKeepsEveryFieldBetweenSeparators) {
    EXPECT_EQ(ServerList::Split(""), (std::vector<std::string>{""}));
    EXPECT_EQ(ServerList::Split("a;;b;"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(ServerList::Split(" a ; b"), (std::vector<std::string>{" a ", " b"}));
}

TEST(ServerListTest, ListTextsGiveOneRecordPerCompleteGroup) {
    struct Case {
        const char* text;
        std::size_t records;
    };
    // Records are counted as whole groups of five after the first two fields. Seven fields give
    // one record, a trailing semicolon adds an eighth field that completes nothing, six give none,
    // and seventeen give three.
    const Case cases[] = {
        {"anything;9933;SEA;sea.example;xxx;10.0.0.9;UP", 1},
        {"anything;9933;SEA;sea.example;xxx;10.0.0.9;UP;", 1},
        {"anything;9933;SEA;sea.example;xxx;10.0.0.9", 0},
        {"x;9934;SEA;a;xxx;1;UP;East Asia;b;2001:db8::1;1;DOWN;America;c;xxx;;MAINTENANCE", 3},
    };
    int port = 0;
    std::vector<B_Server> records;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Two old records go in first, so a Parse that appended, or left them when no group is
        // complete, would give a wrong count.
        records.assign(2, B_Server{});
        ASSERT_TRUE(ServerList::Parse(ServerList::Split(c.text), "127.0.0.1", port, records));
        EXPECT_EQ(records.size(), c.records);
    }
    // The last case in full: the IPv4 field only decides whether the built-in address is used.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(port, 9934);
    EXPECT_EQ(records[0].Name, "SEA");
    EXPECT_EQ(records[0].IPV4, "127.0.0.1");
    EXPECT_EQ(records[0].Hostname, "a");
    EXPECT_EQ(records[1].IPV6, "2001:db8::1");
    EXPECT_EQ(records[2].IPV4, "");
    EXPECT_EQ(records[2].status, B_Server::SERVER_STATUS::MAINTENANCE);
}

TEST(ServerListTest, APortOutsideOneTo65535RefusesTheListAndLeavesTheOutputs) {
    // The whole text must be digits: a space, a sign or a trailing letter gives 0, as does a
    // number too large for a 32-bit int.
    for (const char* port : {"0", "", "abc", "-1", "65536", " 9933", "9933x", "+9933", "99999999999"}) {
        SCOPED_TRACE(port);
        EXPECT_EQ(ServerList::ParsePort(port), 0);
        int read = -7;
        std::vector<B_Server> records(1);
        records[0].Name = "kept";
        EXPECT_FALSE(ServerList::Parse({"x", port, "America", "h", "xxx", "1", "UP"}, "10.0.0.1", read, records));
        EXPECT_EQ(read, -7);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].Name, "kept");
    }
    int read = 0;
    std::vector<B_Server> records(1);
    // A lone field has no port to read and is refused. A port without groups is a valid empty
    // list, so the call succeeds and clears the records.
    EXPECT_FALSE(ServerList::Parse({"x"}, "10.0.0.1", read, records));
    EXPECT_TRUE(ServerList::Parse({"x", "65535"}, "10.0.0.1", read, records));
    EXPECT_EQ(read, 65535);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(ServerList::ParsePort("1"), 1);
}

TEST(ServerListTest, StatusTextsAreReadExactly) {
    struct Case {
        const char* status;
        B_Server::SERVER_STATUS expected;
    };
    // MAINTENANCE is the fallback for texts other than the exact capitals "UP" and "DOWN", so an
    // unknown status does not refuse the list.
    const Case cases[] = {
        {"UP", B_Server::SERVER_STATUS::UP},
        {"DOWN", B_Server::SERVER_STATUS::DOWN},
        {"up", B_Server::SERVER_STATUS::MAINTENANCE},
        {"", B_Server::SERVER_STATUS::MAINTENANCE},
        {"CLOSED", B_Server::SERVER_STATUS::MAINTENANCE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        int port = 0;
        std::vector<B_Server> records;
        ASSERT_TRUE(ServerList::Parse({"x", "9933", "SEA", "h", "xxx", "1", c.status}, "10.0.0.1", port, records));
        EXPECT_EQ(records.at(0).status, c.expected);
    }
}

TEST(ServerListTest, FetchesAfterFailuresWaitLongerUpToTheCap) {
    // The wait doubles from one second: five failures give 16, six would give 32 and are cut to
    // 30. The case of 1000 guards against overflow in the doubling, and zero or fewer failures
    // mean no wait.
    const std::pair<int, double> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 16}, {6, 30}, {1000, 30}};
    for (const auto& [failures, seconds] : cases) {
        SCOPED_TRACE(failures);
        EXPECT_EQ(ServerList::RetryDelaySeconds(failures), seconds);
    }
}

TEST(ServerListTest, TheFetchAddressCarriesTheVersionAndTicksOfTheLocalTime) {
    // A tick is 100 nanoseconds, so each millisecond adds 10,000 to the count at time 0:
    // 1767225600000 adds 17672256000000000, which gives the second address.
    EXPECT_EQ(ServerList::FetchUrl("https://h/p?v=", 71, 0), "https://h/p?v=71&a=621355968000000000");
    EXPECT_EQ(ServerList::FetchUrl("https://h/p?v=", 71, 1767225600000), "https://h/p?v=71&a=639028224000000000");
}

} // namespace
