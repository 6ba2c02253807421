// Feeds arbitrary bytes to FromJson for a small nested record. Beyond "no crash" it checks the
// contract: a failed read leaves the record as it was, and a record that was read writes back to
// text that reads to the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/io/JsonRecord.h"

namespace {

enum class Kind : std::int8_t { NONE = 0, WEAPON = 1, ARMOR = 2 };

struct Stat {
    std::string name;
    std::uint16_t value = 0;
    float scale = 1.0f;
};
ENGINE_FIELDS(Stat, name, value, scale)

struct Gear {
    std::string id = "gear";
    Kind kind = Kind::NONE;
    std::int32_t level = 1;
    double price = 0.0;
    bool equipped = false;
    std::vector<Stat> stats;
    std::optional<std::int64_t> expires;
    std::shared_ptr<Stat> bonus;
    std::map<std::string, std::vector<std::uint8_t>> tags;
    glm::vec2 offset{0.0f};
};
ENGINE_FIELDS(Gear, id, kind, level, price, equipped, stats, expires, bonus, tags, offset)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Gear gear;
    const std::string before = engine::ToJson(gear);
    if (!engine::FromJson(gear, text, 1 << 20)) {
        if (engine::ToJson(gear) != before) std::abort();   // a failed read changed the record
        return 0;
    }
    const std::string written = engine::ToJson(gear);
    Gear again;
    if (!engine::FromJson(again, written) || engine::ToJson(again) != written) std::abort();
    return 0;
}
