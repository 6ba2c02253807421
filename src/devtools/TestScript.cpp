/*
 * Prints fixed records through their own print methods at start and, separately, offers a routine
 * that blurs a picture. The routine copies the sprite's pixels, halves them, averages blocks over
 * several physics steps, writes a JPEG and loads that file back as a new sprite. Pixels are held
 * as four bytes each, row by row, which the index arithmetic relies on.
 */
#include "devtools/TestScript.h"
#if VEXMAR_DEV_TOOLS
#include <algorithm>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/N_Battle.h"
#include "data/N_Skill.h"
#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "engine/render/RenderSystem.h"
#include "engine/graphics/SpriteCatalog.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Image.h"

namespace {

/// The sprite's pixels: a texture registered at run time, else its picture file; null when it
/// has neither (a placeholder).
std::optional<engine::Pixels> SpritePixels(const std::string& name) {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render) return std::nullopt;
    engine::TextureStore& textures = render->Textures();
    // A run-time texture takes precedence: if its pixels cannot be had, the result is null and the
    // picture file is not tried.
    if (const engine::TextureHandle runtime = render->Sprites().RuntimeTexture(name); !runtime.IsNull()) {
        if (const engine::Pixels* pixels = textures.GetPixels(runtime)) return *pixels;
        return std::nullopt;
    }
    const std::string path = render->Sprites().PicturePath(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const engine::TextureHandle decoded = textures.CreateFromImageBytes(bytes);
    if (decoded.IsNull()) return std::nullopt;
    std::optional<engine::Pixels> out;
    // The pixels are copied out before the release, because the pointer belongs to the texture
    // store and the decoded texture is only temporary.
    if (const engine::Pixels* pixels = textures.GetPixels(decoded)) out = *pixels;
    textures.Release(decoded);
    return out;
}

/// Writes into `out` at (x, y) the average of the block of `half` that starts there, clipped at
/// the edges; answers the number of pixels read.
int BlurPixel(const engine::Pixels& half, engine::Pixels& out, int x, int y, int block) {
    // With a block of 10, a channel sums at most 100 x 255 = 25500. The count is at least 1, as
    // (x, y) itself lies in the picture; the bottom right pixel averages only itself.
    unsigned sum[4] = {0, 0, 0, 0};
    int count = 0;
    for (int by = y; by < std::min(y + block, half.height); ++by)
        for (int bx = x; bx < std::min(x + block, half.width); ++bx) {
            const std::uint8_t* p = &half.rgba[(static_cast<std::size_t>(by) * half.width + bx) * 4];
            for (int c = 0; c < 4; ++c) sum[c] += p[c];
            ++count;
        }
    std::uint8_t* target = &out.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4];
    for (int c = 0; c < 4; ++c) target[c] = static_cast<std::uint8_t>(sum[c] / static_cast<unsigned>(count));
    return count;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return engine::WriteFileAtomically(path.string(), text).ok;
}

} // namespace

void TestScript::Start() {
    N_SkillResult skill;
    // A record that fails to parse is skipped silently, and the battle result below is still
    // printed.
    if (const engine::JsonResult read = engine::FromJson(skill, FIXED_SKILL_RESULT); read) skill.print();
    N_BattleResult result;
    result.r = 1;
    result.its.assign(10, N_Item(BATTLE_TOKEN, 1));
    result.print();
}

engine::Routine TestScript::CreateBlurImage() {
    if (!img || !imgBlur) co_return;
    const std::string name = img->sprite.Str();
    std::optional<engine::Pixels> source = SpritePixels(name);
    // Halving a side of 1 would give 0 and leave no pixels, so both sides must be at least 2.
    if (!source || source->width < 2 || source->height < 2) {
        engine::LogWarning("createBlurImage: " + name + " has no picture to blur");
        co_return;
    }
    // Every second pixel in both directions.
    engine::Pixels half;
    // Integer division drops the last column or row of an odd size: 5 x 5 becomes 2 x 2, taken
    // from source columns and rows 0 and 2.
    half.width = source->width / 2;
    half.height = source->height / 2;
    half.rgba.resize(static_cast<std::size_t>(half.width) * static_cast<std::size_t>(half.height) * 4);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            std::copy_n(&source->rgba[(static_cast<std::size_t>(y * 2) * source->width + x * 2) * 4], 4,
                        &half.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4]);
    // Frees the full-size copy before the long loop, which needs only the half-size one.
    source.reset();

    // Each pixel becomes the average of the block that starts at it, going right and down.
    engine::Pixels blurred = half;
    // Averages are read from the half-size picture and written to its copy, so pixels already
    // blurred never feed into later ones. The total is kept for the log; the other counter
    // restarts at each pause.
    long long loops = 0;
    int sinceWait = 0;
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            const int count = BlurPixel(half, blurred, x, y, TestScript::BLUR_BLOCK);
            loops += count;
            sinceWait += count;
            // Spreads the work over physics steps. A 100 x 100 half-size picture reads 955 x 955 =
            // 912025 pixels and so pauses 9 times.
            if (sinceWait > PIXELS_PER_STEP) {
                sinceWait = 0;
                co_await engine::WaitForFixedUpdate();
            }
        }
    }

    const std::string fileName = name + "-blur.jpg";
    const std::filesystem::path path = std::filesystem::path(engine::Application::PersistentDataPath()) / fileName;
    // JPEG has no alpha channel, so the source's transparency is not kept in the file.
    const std::vector<std::uint8_t> jpeg = engine::EncodeJpeg(blurred, 90);
    if (jpeg.empty() || !WriteFile(path, jpeg)) {
        engine::LogWarning("createBlurImage: cannot write " + fileName);
        co_return;
    }
    engine::LogDebug("createBlurImage with total Loop (" + std::to_string(loops) + "): " + fileName);

    // The picture is read back from disk, so what is shown is the compressed file and not the
    // pixels in memory.
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::RenderSystem* render = engine::RenderSystem::Current();
    // Checked again because the image may have gone away during the waits above.
    if (!render || !imgBlur) co_return;
    const std::string spriteName = name + "-blur";
    const engine::TextureHandle texture = render->LoadTexture(bytes, spriteName);
    if (texture.IsNull()) co_return;
    const glm::ivec2 size = render->Textures().Size(texture);
    engine::LogDebug("textureLoaded : " + std::to_string(size.x) + " -- " + std::to_string(size.y));
    // Assigned last, once a texture is registered under that name.
    imgBlur->sprite = spriteName;
}
#endif
