/*
 * Checks the sprite assets from two sides: names that the data can ask for resolve to a picture,
 * and the picture files equal a fresh run of the drawing script. The first test gathers names from
 * the manifest, from template components by walking their reflected field types, and from the
 * loaded tables, then asks the render system's catalog for a picture path. The second runs the
 * script into the test's data folder and compares two folders, first by file name and then by
 * bytes. Both need the running engine, which tells them where the assets are.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/DataFolderTest.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/SpriteCatalog.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/template/Template.h"
#include "services/ResourceManager.h"

using namespace engine;

namespace {

// Binary mode keeps the bytes as they are, which the picture comparison relies on. A file that
// cannot be opened gives an empty string, so a missing manifest surfaces as a JSON parse exception
// in the caller.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Sprite names held by a declared field, also inside lists and records.
void CollectSprites(const FieldType& type, void* value, std::set<std::string>& out) {
    // The value arrives as a bare pointer, so the cast is valid only once both the field kind and
    // the asset kind have matched.
    if (type.kind == FieldKind::ASSET && type.assetKind == AssetKind::SPRITE) {
        const std::string& name = static_cast<AssetName<AssetKind::SPRITE>*>(value)->Str();
        if (!name.empty()) out.insert(name);
    } else if (type.kind == FieldKind::LIST && type.element) {
        // A list is reached through the functions in its FieldType. A list of records with a
        // sprite field takes three levels: list, record, asset.
        for (std::size_t i = 0; i < type.listSize(value); ++i) CollectSprites(*type.element, type.listAt(value, i), out);
    } else if (type.kind == FieldKind::RECORD) {
        // Field addresses are taken from the start of this record, not from the component that
        // holds it.
        for (const FieldInfo& f : type.fields) CollectSprites(*f.type, f.Address(value), out);
    }
}

/// The shipped sprite set: every sprite that the manifest, a template or a table names has its
/// picture, and the pictures are what tools/art/generate.py draws.
class ShippedSpritesTest : public DataFolderTest {
protected:
    ShippedSpritesTest() : DataFolderTest(true) {}
    std::filesystem::path SpritesDir() { return std::filesystem::path(GetEngine().AssetsDir()) / "sprites"; }
    bool HasPicture(const std::string& name) {
        return !RenderSystem::Current()->Sprites().PicturePath(name).empty();
    }
};

TEST_F(ShippedSpritesTest, EverySpriteTheManifestTemplatesAndTablesNameHasAPicture) {
    // The manifest.
    const nlohmann::json manifest = nlohmann::json::parse(ReadFile(SpritesDir() / "manifest.json"));
    std::set<std::string> listed;
    for (const auto& entry : manifest["sprites"]) listed.insert(entry.is_string() ? entry.get<std::string>() : entry["name"].get<std::string>());
    // Guards against an empty pass: with few or no names the loop below would have nothing to fail
    // on.
    ASSERT_GT(listed.size(), 100u);
    for (const std::string& name : listed) EXPECT_TRUE(HasPicture(name)) << "manifest: " << name;

    // Every sprite field of every component of every shipped template.
    std::set<std::string> named;
    for (const std::string& path : ListTemplates(GetEngine().AssetsDir())) {
        const auto tpl = Resources::Load(path);
        ASSERT_TRUE(tpl) << path;
        const Ref<GameObject> copy = Instantiate(tpl, {}, false);
        ASSERT_TRUE(copy) << path;
        // Object by object: every object has a transform, and each lists all its components.
        for (const Ref<Transform>& t : copy->GetComponentsInChildren<Transform>(true)) {
            for (Component* c : t->GetGameObject().Components()) {
                const TypeInfo& info = c->GetTypeInfo();
                if (!info.fieldBase) continue;
                // Field addresses are computed from the base that fieldBase returns, so the
                // Component pointer must not be used in its place.
                void* base = info.fieldBase(*c);
                for (const FieldInfo& f : info.fields) CollectSprites(*f.type, f.Address(base), named);
            }
        }
        Destroy(copy);
    }
    // One name that must turn up. If the field walk stopped collecting, the set would be empty and
    // the loop below would pass without a check.
    EXPECT_TRUE(named.count("panel_popup")) << "the screens' own sprites are found";
    for (const std::string& name : named) EXPECT_TRUE(HasPicture(name)) << "template: " << name;
    StepFrames(1);

    // The tables: each item, top, skill, codex, companion and trail shows its own picture (packs
    // theirs), and so do the tops' backgrounds, the rank badges and the avatars.
    Load("/DB/");
    ASSERT_TRUE(Db()->IsLoaded()) << Db()->Error();
    const DatabaseTables& t = Db()->tables;
    const Ref<ResourceManager> resources = ResourceManager::Instance();
    // The ASSERT in here leaves the lambda, not the test, so an id without a sprite is reported
    // and the following ids are still checked.
    auto shows = [&](const std::string& id, const std::string& expected) {
        SCOPED_TRACE(id);
        const std::optional<std::string> sprite = resources->GetSprite(id);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(*sprite, expected);
        EXPECT_TRUE(HasPicture(*sprite));
    };
    for (const auto& item : t.pItems) {
        SCOPED_TRACE(item->id);
        const std::optional<std::string> sprite = resources->GetSprite(item->id);
        ASSERT_TRUE(sprite);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: "pr_pack_ga" passes.
        EXPECT_TRUE(*sprite == item->id || sprite->rfind("pr_pack_", 0) == 0) << *sprite;
        EXPECT_TRUE(HasPicture(*sprite));
    }
    // The loop accepts any pack picture for any item; this pins one exact pair.
    shows("IM165", "pr_pack_ga");
    for (const auto& torqa : t.pTorqas) shows(torqa->id, torqa->id);
    for (const auto& header : t.torqaHeaders.c) shows(header->b, header->b);
    for (const auto& skill : t.skillHeaders.c) shows(skill->id, skill->id);
    for (const auto& codex : t.codexes.c) shows(codex->id, codex->id);
    for (const auto& robot : t.vovozuvHeaders.c) shows(robot->id, robot->id);
    for (const auto& trail : t.trailHeaders.c) shows(trail->id, trail->id);
    for (const char* rank : {"kilo", "mega", "giga"}) {
        shows(std::string("circle_") + rank, std::string("circle_") + rank);
        shows(std::string("box_") + rank, std::string("box_") + rank);
        // The glow name takes just the first letter: "kilo" gives button_k_glow beside circle_kilo
        // and box_kilo.
        shows(std::string("button_") + rank[0] + "_glow", std::string("button_") + rank[0] + "_glow");
    }
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(resources->GetAvatar("a" + std::to_string(n)), "a" + std::to_string(n));
    // An unknown id yields the placeholder's name, not an empty result. This is why the checks
    // above compare names: a placeholder has a picture too and would pass HasPicture.
    shows("IM404", ResourceManager::PLACEHOLDER);   // an item no table has
}

TEST_F(ShippedSpritesTest, TheCommittedPicturesAreWhatTheGeneratorDraws) {
    const std::filesystem::path out = std::filesystem::path(DataDir()) / "generated";
    const std::filesystem::path log = std::filesystem::path(DataDir()) / "generate.log";
    const std::string parts[] = {VEXMAR_PYTHON3, std::string(VEXMAR_SOURCE_DIR) + "/tools/art/generate.py", "--assets",
                                 GetEngine().AssetsDir(), "--out", out.string()};
    std::string command;
    for (const std::string& part : parts) {
        // A quote inside a part would end the quoting early and change the command. The log path
        // is not in the list, but it shares its folder with the checked output path.
        ASSERT_EQ(part.find('\''), std::string::npos) << part;   // each part goes between single quotes
        command += "'" + part + "' ";
    }
    // The order matters: standard output goes to the log first, then errors join it, so the
    // failure message below can print both.
    command += "> '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << "the generator failed (python3 and python3-cairo come with scripts/setup):\n" << ReadFile(log);

    // Takes regular files directly in the folder, by bare name, so the two sets are comparable.
    // The manifest lies among the sprites, so it takes part in the comparison as well.
    auto files = [](const std::filesystem::path& dir) {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.is_regular_file()) names.insert(e.path().filename().string());
        return names;
    };
    const std::set<std::string> committed = files(SpritesDir());
    const std::set<std::string> drawn = files(out);
    for (const std::string& name : drawn)
        EXPECT_TRUE(committed.count(name)) << name << " is drawn but not committed; run tools/art/generate.py and commit assets/sprites/";
    for (const std::string& name : committed)
        EXPECT_TRUE(drawn.count(name)) << name << " is committed but no longer drawn; run tools/art/generate.py";
    int differing = 0;
    for (const std::string& name : drawn) {
        // Already reported above; reading the absent file would give an empty string and a second
        // failure.
        if (!committed.count(name)) continue;
        // Compares bytes, not pixels: the same image encoded differently counts as a difference.
        // The report stops at the tenth.
        if (ReadFile(SpritesDir() / name) != ReadFile(out / name)) {
            ADD_FAILURE() << name << " differs from what the generator draws; run tools/art/generate.py and commit assets/sprites/";
            if (++differing == 10) break;
        }
    }
}

} // namespace
