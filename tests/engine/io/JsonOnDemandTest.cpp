/*
 * Holds the on-demand JSON reader to the behaviour of FromJson. The first test feeds the same text
 * to both readers and compares the result flag, the error text and the record, so it states no
 * expected outcome of its own. The second test pins the wording and position of certain refusals
 * and checks that the record stays at its defaults. ToJson serves as the comparison of whole
 * records in both.
 */
#include "engine/io/JsonOnDemand.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

enum class Shade : int { LIGHT = 1, DARK = 2 };

struct Part {
    int x = 0;
    std::string s;
};
ENGINE_FIELDS(Part, x, s)

struct Sample {
    // A default other than zero lets the comparison tell a key that was skipped from one that was
    // read as 0.
    int i = 7;
    std::uint8_t small = 1;
    float f = 0.5f;
    double d = 0.0;
    bool b = false;
    std::string name = "n";
    Shade shade = Shade::LIGHT;
    std::vector<int> list;
    std::optional<int> maybe = 3;
    std::shared_ptr<Part> part;
    std::map<std::string, int> counts;
    glm::vec3 v{0.0f};
    std::vector<std::shared_ptr<Part>> rows;
};
ENGINE_FIELDS(Sample, i, small, f, d, b, name, shade, list, maybe, part, counts, v, rows)

std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

// The on-demand reader takes what FromJson takes and refuses what it refuses, with the same
// record as the result.
TEST(JsonOnDemandTest, ReadsAndRefusesWhatTheDocumentReaderDoes) {
    // Valid and faulty texts stand side by side, since agreement is all that is checked. Faults
    // under the unknown key zz matter most: a reader that skips unknown values without looking at
    // them would accept tru or 01. The last two rows nest 70 and 30 lists, on either side of the
    // depth limit of 64.
    const std::string cases[] = {
        "{}",
        R"({"i":-4,"small":255,"f":1.25,"d":-2e-3,"b":true,"name":"caf\u00e9 \"x\"\n","shade":2,"list":[1,2,3],)"
        R"("maybe":null,"part":{"x":5,"s":"p"},"counts":{"a":1,"b":2},"v":[1,2.5,-3],"rows":[null,{"x":1},{}]})",
        R"({"zz":{"deep":[1,{"k":[true,false,null]},"s"]},"i":2,"yy":-0.5e3})",
        R"({"i":1,"i":2})",
        R"({"i":-0})",
        R"({"d":1e308,"f":12345678901234567890123})",
        R"({"d":1e-400})",
        "\xEF\xBB\xBF{\"i\":3}",
        " \n\t{\"i\":3}\n ",
        R"({"i":"x"})",
        R"({"i":1.5})",
        R"({"i":1e2})",
        R"({"i":99999999999999999999})",
        R"({"small":256})",
        R"({"small":-1})",
        R"({"f":1e39})",
        R"({"b":1})",
        R"({"name":5})",
        R"({"list":[1,2,"x"]})",
        R"({"list":{}})",
        R"({"part":[]})",
        R"({"v":[1,2]})",
        R"({"v":[1,2,3,4]})",
        R"({"counts":{"a":"b"}})",
        R"({"i":1,})",
        R"({"i":tru})",
        R"({"zz":tru})",
        R"({"zz":nul})",
        R"({"zz":[1 2]})",
        R"({"zz":[1,2}})",
        R"({"zz":01})",
        R"({"zz":-})",
        R"({"zz":"\q"})",
        "{\"zz\":\"\x01\"}",
        "{\"name\":\"\xff\"}",
        R"({"i":1} x)",
        R"({"i":1}{"i":2})",
        R"({"i":1)",
        R"({"i")",
        "",
        "   ",
        "[1]",
        R"("text")",
        "5",
        "{\"zz\":" + Nested(70) + "}",
        "{\"zz\":" + Nested(30) + "}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        Sample byDocument, onDemand;
        // A new parser for each text keeps one case from depending on what an earlier one left in
        // it.
        simdjson::ondemand::parser parser;
        const JsonResult a = FromJson(byDocument, text);
        const JsonResult b = FromJsonOnDemand(onDemand, text, parser);
        EXPECT_EQ(a.ok, b.ok) << a.error << " | " << b.error;
        // Compared after refusals too, so a reader that leaves half of a bad text in its record
        // shows up here.
        EXPECT_EQ(ToJson(byDocument), ToJson(onDemand));
        EXPECT_EQ(a.error, b.error);   // one fault, one message
    }
}

// Text no reader of the engine takes: each refusal names where it is, in ParseJson's words.
TEST(JsonOnDemandTest, RefusesNulBytesTrailingTextAndNumbersPastADouble) {
    struct Case {
        std::string text;
        const char* error;
    };
    // The length of 15 keeps the NUL inside the first string: 7 bytes of object, the NUL, then 7
    // more. That puts the NUL at column 8. The zz row shows that an oversized number is refused,
    // with its path, even under a key the record does not have.
    const Case cases[] = {
        {std::string("{\"i\":1}\0{\"i\":2}", 15), "invalid JSON: NUL byte at line 1, column 8"},
        {"{\"i\":1}\n  [2]", "at line 2, column 3: syntax error while parsing value - unexpected '['; expected end of input"},
        {R"({"rows":[{},{"x":1e400}]})", "rows[1].x: number out of range: 1e400"},
        {R"({"zz":[0,-1e999]})", "zz[1]: number out of range: -1e999"},
        {R"({"d":1e400})", "d: number out of range: 1e400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Sample record;
        simdjson::ondemand::parser parser;
        const JsonResult read = FromJsonOnDemand(record, c.text, parser);
        EXPECT_FALSE(read.ok);
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        // In the first two cases i was readable before the fault, yet it must still hold 7, not 1.
        EXPECT_EQ(ToJson(record), ToJson(Sample{}));
    }
}

} // namespace
} // namespace engine
