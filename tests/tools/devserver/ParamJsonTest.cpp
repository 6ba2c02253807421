/*
 * Checks how ParamsFromJson turns a script's JSON into a typed ParamObject: plain values get the
 * type that fits them, and an object with a single "$" key names its type or asks for a computed
 * value. Input that has no parameter type makes the call return false with an error text that
 * tells where or why.
 */
#include "tools/devserver/ParamJson.h"

#include <chrono>
#include <cstdio>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::realtime::ParamObject;
using engine::realtime::ParamType;

TEST(ParamJsonTest, PlainValuesTakeTheirNaturalTypesAndDollarKeysGiveThemExplicitly) {
    // Parsed as ordered_json because plain json sorts its keys, and the order of the script could
    // not be checked.
    const auto j = nlohmann::ordered_json::parse(R"({
        "i": 5, "big": 5000000000, "d": 1.5, "s": "x", "b": true, "o": {"k": 1}, "a": [1, "two"],
        "l": {"$long": 7}, "f": {"$float": 0.5}, "w": {"$double": 2}, "n": {"$int": -3},
        "j": {"$json": {"id": 1, "n": "Demo"}}, "t": {"$now": "ms"}
    })");
    ParamObject o;
    std::string error;
    ASSERT_TRUE(devserver::ParamsFromJson(j, o, error)) << error;
    EXPECT_EQ(o.GetKeys().front(), "i");   // the script's order is kept
    EXPECT_EQ(*o.GetType("i"), ParamType::INT);
    // 5,000,000,000 is above the 32-bit maximum of 2,147,483,647, so it becomes a LONG without
    // being marked.
    EXPECT_EQ(*o.GetType("big"), ParamType::LONG);
    EXPECT_EQ(*o.GetType("d"), ParamType::DOUBLE);
    EXPECT_EQ(*o.GetType("o"), ParamType::OBJECT);
    EXPECT_EQ(*o.GetType("a"), ParamType::ARRAY);
    EXPECT_EQ(o.GetLong("l"), 7);
    EXPECT_EQ(*o.GetType("l"), ParamType::LONG);
    EXPECT_EQ(o.GetFloat("f"), 0.5f);
    // A bare 2 would have become an INT; the mark makes it a DOUBLE.
    EXPECT_EQ(*o.GetType("w"), ParamType::DOUBLE);
    EXPECT_EQ(o.GetDouble("w"), 2.0);
    EXPECT_EQ(o.GetInt("n"), -3);
    // The record is stored as compact JSON text with its keys in the script's order, not as a
    // nested object.
    EXPECT_EQ(o.GetUtfString("j"), R"({"id":1,"n":"Demo"})");
    // The bound also tells the unit: a current time in seconds has ten digits and would fail.
    EXPECT_GT(o.GetLong("t"), 1'600'000'000'000LL);
}

TEST(ParamJsonTest, DatesInsideARecordFollowTheDayOfTheRun) {
    const auto j = nlohmann::ordered_json::parse(R"({"j": {"$json": {"c": [{"d": {"$date": -1}}, {"d": {"$date": 0}}, {"d": 5}]}}})");
    ParamObject o;
    std::string error;
    ASSERT_TRUE(devserver::ParamsFromJson(j, o, error)) << error;
    const auto record = nlohmann::json::parse(o.GetUtfString("j"));
    // Days are counted in UTC, since system_clock knows no time zone.
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const auto text = [](std::chrono::sys_days day) {
        const std::chrono::year_month_day date{day};
        char out[16];
        std::snprintf(out, sizeof out, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                      static_cast<unsigned>(date.day()));
        return std::string(out);
    };
    EXPECT_EQ(record["c"][0]["d"], text(today - std::chrono::days(1)));
    EXPECT_EQ(record["c"][1]["d"], text(today));
    EXPECT_EQ(record["c"][2]["d"], 5) << "only the marked values change";
    // A "$date" takes a number of days relative to today, so a text is refused.
    EXPECT_FALSE(devserver::ParamsFromJson(nlohmann::ordered_json::parse(R"({"j": {"$json": {"d": {"$date": "x"}}}})"), o, error));
    EXPECT_NE(error.find("$date"), std::string::npos);
}

TEST(ParamJsonTest, WhatHasNoParameterTypeIsRefusedWithItsPath) {
    // Each error is a fragment to be found in the full message. Paths start at "params" and count
    // list entries from 0, so the null in [1, null] is y[1].
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"x": null})", "params.x"},
        {R"({"o": {"y": [1, null]}})", "params.o.y[1]"},
        {R"({"x": {"$int": 5000000000}})", "a 32-bit integer"},
        {R"({"x": {"$long": "1"}})", "needs an integer"},
        {R"({"x": {"$what": 1}})", "unknown type $what"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        ParamObject o;
        std::string error;
        EXPECT_FALSE(devserver::ParamsFromJson(nlohmann::ordered_json::parse(c.json), o, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
