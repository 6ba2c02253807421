/*
 * Builds a set of picture names and answers lookups from it, with fallbacks for packs, items and
 * avatars. Awake fills the set from the sheets, which come from the scene or else from the
 * manifest, so a lookup made before Awake finds nothing. A name handed back has passed through
 * Loaded and is therefore in the set. GetAvatar builds on GetSprite and changes just the
 * placeholder case.
 */
#include "services/ResourceManager.h"

#include <nlohmann/json.hpp>

#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Resources.h"

namespace {
struct PackSprite {
    std::string_view id;
    const char* sprite;
};
constexpr PackSprite PACK_SPRITES[] = {
    {"IM160", "pr_pack_ab"}, {"IM161", "pr_pack_bk"}, {"IM162", "pr_pack_cr"}, {"IM163", "pr_pack_df"},
    {"IM164", "pr_pack_fs"}, {"IM165", "pr_pack_ga"}, {"IM166", "pr_pack_hs"}, {"IM167", "pr_pack_im"},
    {"IM168", "pr_pack_mf"}, {"IM169", "pr_pack_ps"}, {"IM170", "pr_pack_rc"}, {"IM171", "pr_pack_re"},
    {"IM172", "pr_pack_rt"}, {"IM173", "pr_pack_ss"}, {"IM191", "pr_pack_py"}, {"IM192", "pr_pack_nv"},
};
constexpr int KIND_USABLE = 7;
constexpr int KIND_PACK = 10;
constexpr int RANK_KILO = 1;
constexpr int RANK_MEGA = 2;
} // namespace

// Collects into a local array and moves it to `out` at the very end, so a bad entry late in the
// text cannot leave `out` half filled.
bool ResourceManager::ParseManifest(std::string_view text, std::array<std::vector<std::string>, SHEET_COUNT>& out) {
    nlohmann::json value;
    if (!engine::ParseJson(text, value, std::size_t{4} << 20)) return false;
    if (!value.is_object() || !value.contains("sprites") || !value["sprites"].is_array()) return false;
    std::array<std::vector<std::string>, SHEET_COUNT> sheets;
    for (const nlohmann::json& entry : value["sprites"]) {
        // Plain names and entries without a sheet are pictures outside the catalogue.
        if (!entry.is_object() || !entry.contains("sheet")) continue;
        if (!entry["sheet"].is_string() || !entry.contains("name") || !entry["name"].is_string()) return false;
        const std::string sheet = entry["sheet"].get<std::string>();
        int index = 0;
        if (sheet.size() < 3 || sheet.compare(0, 2, "tp") != 0) return false;
        for (char c : sheet.substr(2)) {
            // Digits build the number one at a time: "tp12" gives 1, then 12. Testing the running
            // value before the next digit stops a long number such as "tp9999" early, before it
            // could overflow.
            if (c < '0' || c > '9' || index > SHEET_COUNT) return false;
            index = index * 10 + (c - '0');
        }
        // The loop lets 0 and values just above the range through, such as "tp0" or "tp26"; both
        // are turned down here.
        if (index < 1 || index > SHEET_COUNT) return false;
        sheets[index - 1].push_back(entry["name"].get<std::string>());
    }
    out = std::move(sheets);
    return true;
}

void ResourceManager::Awake() {
    // One filled sheet from the scene is enough to keep the manifest from being read.
    const bool anySet = std::any_of(sheets.begin(), sheets.end(), [](const auto& sheet) { return !sheet.empty(); });
    if (!anySet) {
        const std::optional<std::string> text = engine::Engine::Current()->GetResources().LoadText(MANIFEST_PATH);
        if (text && !ParseManifest(*text, sheets)) engine::LogError(std::string("sprite manifest unreadable: ") + MANIFEST_PATH);
    }
    loadedSprites.clear();
    for (int i = 0; i < SHEET_COUNT; ++i) {
        if (i == 4 || i == 5) continue;  // tp5 and tp6 are not part of the catalogue
        loadedSprites.insert(sheets[i].begin(), sheets[i].end());
    }
}

std::optional<std::string> ResourceManager::Loaded(std::string_view name) const {
    if (auto it = loadedSprites.find(name); it != loadedSprites.end()) return *it;
    return std::nullopt;
}

// Tries the catalogue first, under the pack's picture name where one applies, and goes to the item
// table after a miss.
std::optional<std::string> ResourceManager::GetSprite(std::string_view spriteName) const {
    std::string_view name = spriteName;
    for (const PackSprite& pack : PACK_SPRITES)
        if (pack.id == spriteName) name = pack.sprite;
    if (name == "pack_1") name = "IM127";
    else if (name == "pack_2") name = "IM130";
    if (auto hit = Loaded(name)) return hit;
    // A name without "IM" in it cannot be an item id here, so the database is not asked.
    if (name.find("IM") == std::string_view::npos) return Loaded(PLACEHOLDER);

    const engine::Ref<X_DatabaseManager> db = X_DatabaseManager::Instance();
    const std::shared_ptr<const P_Item> item = db ? db->tables.GetPItemByID(name) : nullptr;
    if (!item) return Loaded(PLACEHOLDER);
    // A missing type or rank counts as 0, which matches neither kind and picks the plain picture
    // of a kind.
    const int kind = item->type ? item->type->id : 0;
    const int rank = item->rank ? item->rank->id : 0;
    if (kind == KIND_USABLE) return Loaded(rank == RANK_MEGA ? "IM995" : rank == RANK_KILO ? "IM996" : "IM994");
    if (kind == KIND_PACK) return Loaded(rank == RANK_MEGA ? "IM998" : rank == RANK_KILO ? "IM999" : "IM997");
    // A known item of another kind gives no sprite at all, unlike an unknown item, which gets the
    // placeholder.
    return std::nullopt;
}

std::optional<std::string> ResourceManager::GetAvatar(std::string_view avatarIconName) const {
    std::optional<std::string> sprite = GetSprite(avatarIconName);
    // An absent result stays absent; the default avatar replaces the placeholder and nothing else.
    if (sprite && *sprite == PLACEHOLDER) return Loaded(DEFAULT_AVATAR);
    return sprite;
}
