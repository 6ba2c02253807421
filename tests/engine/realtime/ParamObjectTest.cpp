/*
 * Pins down how ParamObject stores typed values under text keys and reads them back. A getter
 * answers a missing key or a wrong type with a default, so callers use ContainsKey or GetType to
 * tell the cases apart. Put calls return the object and can be chained.
 */
#include "engine/realtime/ParamObject.h"

#include <gtest/gtest.h>

using namespace engine::realtime;

TEST(ParamObjectTest, MissingKeysReadAsDefaultsAndContainsKeyTellsThemApart) {
    ParamObject o;
    // These values equal the getters' defaults, so the getters alone cannot show that the keys are
    // present.
    o.PutInt("zero", 0).PutBool("no", false).PutUtfString("empty", "");
    EXPECT_EQ(o.GetInt("zero"), 0);
    EXPECT_EQ(o.GetInt("missing"), 0);
    EXPECT_TRUE(o.ContainsKey("zero"));
    EXPECT_FALSE(o.ContainsKey("missing"));
    EXPECT_FALSE(o.GetBool("no"));
    EXPECT_FALSE(o.GetBool("missing"));
    EXPECT_EQ(o.GetUtfString("empty"), "");
    EXPECT_EQ(o.GetUtfString("missing"), "");
    EXPECT_TRUE(o.ContainsKey("empty"));
    // A missing object reads as a null pointer, not as an empty object, so check it before use.
    EXPECT_EQ(o.GetObject("missing"), nullptr);
    EXPECT_TRUE(o.GetIntArray("missing").empty());
    EXPECT_FALSE(o.GetType("missing").has_value());
}

TEST(ParamObjectTest, GettersCheckTheTypeAndOnlyWidenIntToLong) {
    ParamObject o;
    o.PutInt("i", -7).PutLong("l", 1LL << 40).PutFloat("f", 0.5f).PutDouble("d", 2.0).PutUtfString("s", "12");
    EXPECT_EQ(o.GetLong("i"), -7);       // int widens to long
    EXPECT_EQ(o.GetInt("l"), 0);         // long does not narrow
    EXPECT_EQ(o.GetDouble("f"), 0.0);    // float is not a double
    EXPECT_EQ(o.GetFloat("d"), 0.0f);
    EXPECT_EQ(o.GetInt("s"), 0);         // no parsing of texts
    EXPECT_EQ(o.GetUtfString("i"), "");
    EXPECT_EQ(*o.GetType("d"), ParamType::DOUBLE);
    EXPECT_EQ(*o.GetType("f"), ParamType::FLOAT);
}

TEST(ParamObjectTest, KeepsInsertionOrderAndReplacesInPlace) {
    ParamObject o;
    o.PutInt("c", 1).PutUtfString("sid", "S1").PutInt("i", 3);
    // A new type under an existing key replaces the value but keeps the slot, so "c" stays ahead
    // of "sid".
    o.PutUtfString("c", "now a text");
    EXPECT_EQ(o.GetKeys(), (std::vector<std::string>{"c", "sid", "i"}));
    EXPECT_EQ(o.GetUtfString("c"), "now a text");
    EXPECT_TRUE(o.RemoveElement("sid"));
    EXPECT_FALSE(o.RemoveElement("sid"));
    EXPECT_EQ(o.GetKeys(), (std::vector<std::string>{"c", "i"}));
}

TEST(ParamObjectTest, NestedValuesAreDeepCopies) {
    ParamObject inner;
    inner.PutInt("hp", 10);
    ParamObject outer;
    outer.PutObject("top", inner);
    ParamObject copy = outer;
    inner.PutInt("hp", 99);
    // inner changed after it was put, yet outer still holds 10 because PutObject took a copy.
    EXPECT_EQ(outer.GetObject("top")->GetInt("hp"), 10);
    EXPECT_TRUE(copy == outer);
    // Replaces the copy's 10 with 99 and leaves outer as it was, so equality must look inside
    // nested objects.
    copy.PutObject("top", inner);
    EXPECT_FALSE(copy == outer);
}

TEST(ParamObjectTest, JsonDumpKeepsOrderAndReplacesInvalidUtf8) {
    ParamObject inner;
    inner.PutBool("ok", true);
    ParamArray mixed;
    mixed.AddInt(1).AddUtfString("two");
    ParamObject o;
    // The byte 0xff never occurs in UTF-8 and becomes U+FFFD, written EF BF BD. 0.1f prints in its
    // short form, 100.0 keeps its fraction to remain a double, and the three bytes come out as
    // base64.
    o.PutUtfString("z", "bad \xff byte").PutInt("a", 1).PutFloat("f", 0.1f).PutDouble("d", 100.0).PutObject("o", inner);
    o.PutArray("m", mixed).PutByteArray("b", {0x01, 0x02, 0x03});
    EXPECT_EQ(o.ToJson(), "{\"z\":\"bad \xef\xbf\xbd byte\",\"a\":1,\"f\":0.1,\"d\":100.0,\"o\":{\"ok\":true},"
                          "\"m\":[1,\"two\"],\"b\":\"AQID\"}");
}
