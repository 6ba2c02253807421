/*
 * Paints the UI draw list through an SDL renderer and keeps the textures that painting needs.
 * PaintScreens walks the list in order, sets the clip for each visible item, gives one shared
 * Painter the graphic's matrix and colour, and passes the graphic to the image, raw image or text
 * routine. Those routines work in local units with y up; Painter turns their points into pixels
 * with y down and submits the triangles. Textures come from TextureCache, which loads pictures,
 * uploads store textures and renders text runs on first use, then hands out the stored entries.
 * The cache owns these textures, so callers must not destroy them.
 */
#include "engine/render/detail/ScreenPainter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/graphics/SpriteCatalog.h"
#include "engine/render/detail/SceneRenderer3D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The check runs before an insert, so the text cache can reach 3001 entries; the next new run then
// empties it entirely and filling starts again. There is no per-entry ageing.
constexpr std::size_t MAX_TEXT_TEXTURES = 3000;
/// Tiles one tiled image may draw; beyond it the tiles grow, so a tiny tile on a huge rectangle
/// cannot flood the frame with quads.
constexpr float MAX_TILES = 4096.0f;
constexpr float PI = 3.14159265358979f;

// Entries without a texture are normal here, because failed loads are cached too. The map is
// cleared as well, since TextRun goes on using it afterwards.
void Destroy(std::unordered_map<std::string, TextureCache::Entry>& m) {
    for (auto& [k, e] : m)
        if (e.texture) SDL_DestroyTexture(e.texture);
    m.clear();
}

} // namespace

// SDL textures belong to their renderer, so the cache has to go before the renderer does.
// `handles` has its own loop because its key is an integer, not a string.
TextureCache::~TextureCache() {
    Destroy(sprites);
    Destroy(texts);
    for (auto& [k, e] : handles)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

// Makes a static texture that the caller then owns; null when SDL cannot create it.
SDL_Texture* TextureCache::Upload(const Pixels& pixels) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (!t) return nullptr;
    // The pitch is the byte length of a row: four bytes per pixel with no padding, so a picture
    // 100 wide has a pitch of 400.
    SDL_UpdateTexture(t, nullptr, pixels.rgba.data(), pixels.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// A runtime texture registered under the name wins over a picture on disk and is looked up on each
// call, so registering one later takes effect even when the name is already cached. Otherwise the
// file is read once and the entry is kept by name.
TextureCache::Entry TextureCache::Sprite(const std::string& name, SpriteCatalog& catalog, TextureStore& store) {
    if (TextureHandle h = catalog.RuntimeTexture(name); !h.IsNull()) return Handle(h, store);
    if (auto it = sprites.find(name); it != sprites.end()) return it->second;
    Entry e;
    const std::string path = catalog.PicturePath(name);
    if (!path.empty()) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        std::vector<std::uint8_t> bytes;
        if (rw) {
            const Sint64 size = SDL_RWsize(rw);
            // An unknown size (negative), an empty file or one of 64 MiB and more leaves `bytes`
            // empty, which ends in the warning below.
            if (size > 0 && size < (64 << 20)) {
                bytes.resize(static_cast<std::size_t>(size));
                // A short read is dropped whole, so a truncated picture never reaches the decoder.
                if (SDL_RWread(rw, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
            }
            SDL_RWclose(rw);
        }
        Pixels pixels;
        if (!bytes.empty() && DecodeImage(bytes, pixels)) {
            e.texture = Upload(pixels);
            e.width = pixels.width;
            e.height = pixels.height;
        } else {
            LogWarning("sprite " + name + ": " + path + " is not a readable PNG; drawn as a placeholder");
        }
    }
    // Failures are stored too: without this, a missing or broken picture would be searched for and
    // logged again on every frame.
    sprites[name] = e;
    return e;
}

// Gives the GPU copy of a store texture, bringing it up to date first. A dead handle yields an
// empty entry.
TextureCache::Entry TextureCache::Handle(TextureHandle handle, TextureStore& store) {
    if (!store.IsAlive(handle)) return {};
    // The id fills the upper 32 bits and the generation the lower ones, so id 3 with generation 2
    // becomes 0x300000002. A reused id with a new generation therefore cannot pick up the old
    // texture.
    const std::uint64_t key = (std::uint64_t(handle.id) << 32) | handle.generation;
    // A reference, not a copy: the changes below must land in the cache. The first use of a key
    // creates an empty entry.
    Entry& e = handles[key];
    const glm::ivec2 size = store.Size(handle);
    if (store.IsRenderTarget(handle)) {
        // A render target has no pixels to upload, so only its size is compared. A size change
        // makes a new texture, and what was drawn into the old one is lost.
        if (!e.texture || e.width != size.x || e.height != size.y) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            e.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            e.width = size.x;
            e.height = size.y;
        }
        return e;
    }
    const std::uint64_t version = store.Version(handle);
    // The store's version tells whether the pixels changed since the last upload; an unchanged
    // texture costs only this comparison.
    if (!e.texture || e.version != version) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        // Clears the destroyed texture's pointer before the pixels are looked up, so an entry
        // without pixels stays empty instead of pointing at freed memory. An empty entry is tried
        // again on the next call.
        e = {};
        if (const Pixels* p = store.GetPixels(handle)) {
            e.texture = Upload(*p);
            e.width = p->width;
            e.height = p->height;
        }
        e.version = version;
    }
    return e;
}

// Returns one run of text as a white texture, rendered on the first request. The colour is not
// part of the key: the vertex colour tints the texture when it is drawn, so one entry serves every
// colour and fade.
TextureCache::Entry TextureCache::TextRun(TextEngine& textEngine, FontFace face, const std::string& script, int px,
                                          bool bold, bool italic, const std::string& utf8) {
    // The key must hold everything that changes the pixels, or two different runs would share a
    // texture. Bold "Hi" at 16 pixels in script "Latn", with a face of value 0, gives
    // "Ab-16Latn:Hi".
    std::string key;
    key.reserve(utf8.size() + 24);
    key += static_cast<char>('A' + static_cast<int>(face));
    key += bold ? 'b' : '-';
    key += italic ? 'i' : '-';
    key += std::to_string(px);
    key += script;
    key += ':';
    key += utf8;
    if (auto it = texts.find(key); it != texts.end()) return it->second;
    if (texts.size() > MAX_TEXT_TEXTURES) Destroy(texts);
    Entry e;
    auto* font = static_cast<TTF_Font*>(textEngine.NativeFont(face, px, bold, italic));
    if (font && !utf8.empty()) {
        // The script is a setting of the font object, so it is set again before each rendering and
        // not left to whatever run used the font last.
        TTF_SetFontScriptName(font, script.c_str());
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) {
            e.texture = SDL_CreateTextureFromSurface(renderer, s);
            e.width = s->w;
            e.height = s->h;
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(s);
        }
    }
    // An empty string or a failed rendering is stored as an empty entry, so it is not attempted
    // again until the cache is emptied.
    texts.emplace(std::move(key), e);
    return e;
}

// A null handle switches back to the renderer's own output. For any other handle the cache creates
// or resizes the target texture here, on first use; a handle that is not a render target returns
// false and leaves the current target as it was.
bool SdlRenderFrame::SetTarget(TextureHandle handle) {
    if (handle.IsNull()) return SDL_SetRenderTarget(renderer, nullptr) == 0;
    if (!store.IsRenderTarget(handle)) return false;
    SDL_Texture* t = cache.Handle(handle, store).texture;
    return t && SDL_SetRenderTarget(renderer, t) == 0;
}

namespace {

/// Draws quads and polygons of one graphic: local rectangle points -> screen pixels (y down).
class Painter {
public:
    explicit Painter(SdlRenderFrame& frame) : renderer(frame.Renderer()), height(static_cast<float>(frame.Height())) {}

    // Must run before each graphic is drawn: the matrix and colour stay in force until the next
    // call.
    void Begin(const glm::mat4& world, SDL_Color color) {
        this->world = world;
        this->color = color;
    }

    // World y runs upwards and SDL's downwards, hence the flip: in a frame 720 high, a world y of
    // 700 lands at 20.
    SDL_FPoint ToScreen(glm::vec2 local) const {
        const glm::vec4 w = world * glm::vec4(local, 0.0f, 1.0f);
        return SDL_FPoint{w.x, height - w.y};
    }

    /// A textured (or plain) polygon given as a fan or triangles in local space with uvs.
    void Triangles(SDL_Texture* texture, const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& uvs,
                   const std::vector<int>& indices) {
        // The vertex buffer is a member so its memory is reused from call to call. `uvs` must hold
        // at least as many entries as `points`, as both are read with the same index.
        vertices.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            SDL_Vertex v;
            v.position = ToScreen(points[i]);
            v.color = color;
            v.tex_coord = SDL_FPoint{uvs[i].x, uvs[i].y};
            vertices.push_back(v);
        }
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        // Counts draw calls, not quads: a nine-slice gathered in a QuadBatch adds 1.
        ++count;
    }

    /// A quad over local [lo, hi] with texture coordinates [uv0, uv1] (v down in the texture).
    void Quad(SDL_Texture* texture, glm::vec2 lo, glm::vec2 hi, glm::vec2 uv0 = {0, 0}, glm::vec2 uv1 = {1, 1}) {
        // The lower corners take uv1.y and the upper ones uv0.y, since v grows downwards while
        // local y grows upwards.
        Triangles(texture, {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}},
                  {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}}, {0, 1, 2, 0, 2, 3});
    }

    int count = 0;
    // Applied to every vertex. Routines that change it for a detail, such as the placeholder and
    // its label, save it and put it back.
    SDL_Color color{255, 255, 255, 255};

private:
    SDL_Renderer* renderer;
    float height;
    glm::mat4 world{1.0f};
    std::vector<SDL_Vertex> vertices;
};

SDL_Color ToSdl(Color c, float alpha) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a * alpha)};
}

/// A stable colour per sprite name for its placeholder.
Color PlaceholderColor(const std::string& name) {
    // An FNV-1a hash of the name's bytes, so the colour depends on the name alone and is the same
    // in every run.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    const float hue = static_cast<float>(h % 360u);
    const float s = 0.45f;
    const float v = 0.70f;
    // Hue to RGB at fixed saturation and brightness: c is 0.315 and m 0.385, so channels stay
    // between 0.385 and 0.70. Hue 90 gives x = 0.1575 and the colour (0.5425, 0.70, 0.385).
    const float c = v * s;
    const float x = c * (1.0f - std::abs(std::fmod(hue / 60.0f, 2.0f) - 1.0f));
    const float m = v - c;
    float r = 0, g = 0, b = 0;
    if (hue < 60) r = c, g = x;
    else if (hue < 120) r = x, g = c;
    else if (hue < 180) g = c, b = x;
    else if (hue < 240) g = x, b = c;
    else if (hue < 300) r = x, b = c;
    else r = c, b = x;
    return {r + m, g + m, b + m, 1.0f};
}

/// The filled part of a rectangle as a polygon fan in uv space (0..1, v up).
std::vector<glm::vec2> FillPolygon(const Image& image) {
    // Anything but a partly filled image gives the whole square. A fill of 0 gives no points,
    // which DrawPolygon skips.
    const float f = image.ClampedFill();
    std::vector<glm::vec2> poly;
    using M = Image::FillMethod;
    if (image.type != Image::Type::FILLED || f >= 1.0f) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (f <= 0.0f) return {};
    if (image.fillMethod == M::HORIZONTAL) {
        // Origin 1 fills from the right: a fill of 0.25 starts at 0.75 and ends at 1. Other
        // origins start at the left edge.
        const float a = image.fillOrigin == 1 ? 1.0f - f : 0.0f;
        return {{a, 0}, {a + f, 0}, {a + f, 1}, {a, 1}};
    }
    if (image.fillMethod == M::VERTICAL) {
        // The same for height: origin 1 fills downwards from the top, other values upwards from
        // the bottom.
        const float a = image.fillOrigin == 1 ? 1.0f - f : 0.0f;
        return {{0, a}, {1, a}, {1, a + f}, {0, a + f}};
    }
    // Radial fills: a fan around a centre, from the origin's direction, clockwise or not.
    glm::vec2 center(0.5f, 0.5f);
    float start = 0.0f;   // degrees, 0 = +x, counter-clockwise
    float range = 360.0f;
    // The origin indexes the four-element tables below, so it is held to 0..3.
    const int origin = std::clamp(image.fillOrigin, 0, 3);
    if (image.fillMethod == M::RADIAL_360) {
        const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};   // bottom, right, top, left
        start = starts[origin];
    } else if (image.fillMethod == M::RADIAL_180) {
        range = 180.0f;
        // The centre is the middle of one side, in the order bottom, left, top, right, and the
        // half turn covers the whole square from there.
        const glm::vec2 centers[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        center = centers[origin];
        const float startsCw[4] = {180.0f, 90.0f, 0.0f, -90.0f};
        // Both directions cover the same half turn from opposite ends. At the bottom origin a
        // clockwise fill starts at 180 degrees and falls towards 0; the other way starts at 0 and
        // rises to 180.
        start = image.fillClockwise ? startsCw[origin] : startsCw[origin] - 180.0f;
    } else {
        range = 90.0f;
        // The centre is a corner: lower left, upper left, upper right, lower right. At the lower
        // left a clockwise fill runs from 90 degrees down to 0.
        const glm::vec2 centers[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        center = centers[origin];
        const float startsCw[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        start = image.fillClockwise ? startsCw[origin] : startsCw[origin] - 90.0f;
    }
    // Angles grow counter-clockwise, so a clockwise fill has a negative sweep.
    const float sweep = range * f * (image.fillClockwise ? -1.0f : 1.0f);
    // Steps of at most 5 degrees, and at least two of them. A quarter of a full circle sweeps 90
    // degrees in 18 steps, giving 19 edge points and the centre.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / 5.0f)));
    poly.push_back(center);
    for (int i = 0; i <= steps; ++i) {
        const float deg = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 dir(std::cos(deg * PI / 180.0f), std::sin(deg * PI / 180.0f));
        // Walk from the centre to the unit square's edge.
        float t = 1e9f;
        for (int axis = 0; axis < 2; ++axis) {
            // A ray parallel to this axis's edges never meets them; skipping it avoids dividing by
            // almost zero, and the other axis sets the distance.
            if (std::abs(dir[axis]) < 1e-6f) continue;
            const float edge = dir[axis] > 0 ? 1.0f : 0.0f;
            // The nearer of the two edges ends the ray. From the middle at 45 degrees both give
            // 0.5 / 0.707 = 0.707, which is the corner (1, 1).
            t = std::min(t, (edge - center[axis]) / dir[axis]);
        }
        poly.push_back(center + dir * std::max(0.0f, t));
    }
    return poly;
}

// Each point serves as both position and texture place, so a partial fill uncovers part of the
// picture instead of squeezing all of it. `uvRect` is x, y, width and height in the texture, with
// y measured from its top.
void DrawPolygon(Painter& p, SDL_Texture* texture, const Rect& r, const std::vector<glm::vec2>& uvPoly, glm::vec4 uvRect) {
    if (uvPoly.size() < 3) return;
    std::vector<glm::vec2> points;
    std::vector<glm::vec2> uvs;
    for (glm::vec2 uv : uvPoly) {
        points.push_back({r.x + uv.x * r.width, r.y + uv.y * r.height});
        uvs.push_back({uvRect.x + uv.x * uvRect.z, uvRect.y + (1.0f - uv.y) * uvRect.w});
    }
    std::vector<int> indices;
    // A fan around point 0, so the first point must see the whole outline; FillPolygon puts the
    // radial centre there. Four points give the triangles 0,1,2 and 0,2,3.
    for (int i = 1; i + 1 < static_cast<int>(uvPoly.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    p.Triangles(texture, points, uvs, indices);
}

// Declared ahead because DrawPlaceholder calls it. The point passed is the label's upper-left
// corner.
void DrawText(Painter& p, SdlRenderFrame& frame, TextEngine& engine, const std::string& label, glm::vec2 center,
              float maxWidth, float maxHeight, SDL_Color color);

// Stands in for a sprite without a texture: the body follows the image's fill, while the frame
// goes round the full rectangle.
void DrawPlaceholder(Painter& p, SdlRenderFrame& frame, const Image& image, const Rect& r, SDL_Color tint, float pixelScale) {
    const Color base = PlaceholderColor(image.sprite.Str());
    const SDL_Color saved = p.color;
    // Multiplies two byte channels and scales back to a byte: 200 with a tint of 128 gives 100.
    p.color = {static_cast<Uint8>(base.R8() * tint.r / 255), static_cast<Uint8>(base.G8() * tint.g / 255),
               static_cast<Uint8>(base.B8() * tint.b / 255), tint.a};
    DrawPolygon(p, nullptr, r, FillPolygon(image), {0, 0, 1, 1});
    // A darker frame and the sprite's name make the picture readable.
    const float border = std::max(1.0f / std::max(pixelScale, 0.001f), std::min(r.width, r.height) * 0.03f);
    p.color = {static_cast<Uint8>(p.color.r / 2), static_cast<Uint8>(p.color.g / 2), static_cast<Uint8>(p.color.b / 2), tint.a};
    // Without room between opposite borders the frame is left out, as it would cover the whole
    // body.
    if (r.width > 2 * border && r.height > 2 * border) {
        p.Quad(nullptr, {r.x, r.y}, {r.x + r.width, r.y + border});
        p.Quad(nullptr, {r.x, r.y + r.height - border}, {r.x + r.width, r.y + r.height});
        p.Quad(nullptr, {r.x, r.y}, {r.x + border, r.y + r.height});
        p.Quad(nullptr, {r.x + r.width - border, r.y}, {r.x + r.width, r.y + r.height});
    }
    // The name sits small in the upper-left corner, so labels drawn over the picture stay readable.
    const float lum = 0.299f * base.r + 0.587f * base.g + 0.114f * base.b;
    const Uint8 inkAlpha = static_cast<Uint8>(tint.a * 0.8f);
    const SDL_Color ink = lum > 0.55f ? SDL_Color{20, 20, 20, inkAlpha} : SDL_Color{250, 250, 250, inkAlpha};
    // Below 16 x 9 pixels a name could not be read, so none is rendered.
    if (r.width * pixelScale >= 16 && r.height * pixelScale >= 9)
        DrawText(p, frame, frame.Text(), image.sprite.Str(), {r.x + 2 * border, r.y + r.height - 2 * border},
                 r.width - 4 * border, r.height - 2 * border, ink);
    p.color = saved;
}

/// A short label whose upper-left corner is at `corner` (local units), shrunk to fit; for
/// placeholders.
void DrawText(Painter& p, SdlRenderFrame& frame, TextEngine& engine, const std::string& label, glm::vec2 corner,
              float maxWidth, float maxHeight, SDL_Color color) {
    // The painter's world matrix maps local units to pixels; measure at the pixel size.
    const SDL_FPoint a = p.ToScreen(corner);
    // The screen length of one local unit upwards is the scale; measuring it as a distance keeps
    // it right when the graphic is rotated.
    const SDL_FPoint b = p.ToScreen(corner + glm::vec2(0.0f, 1.0f));
    const float scale = std::max(0.001f, std::hypot(b.x - a.x, b.y - a.y));
    // Text takes 30% of the available height, held to 8..13 pixels: 100 pixels would give 30 and
    // become 13, 20 would give 6 and become 8.
    int px = std::clamp(static_cast<int>(maxHeight * scale * 0.3f), 8, 13);
    TextureCache::Entry e;
    // Tries smaller sizes until the name fits, down to 7 pixels. If it is still too wide, `e`
    // keeps the 7-pixel run and the code below crops it.
    while (px >= 7) {
        e = frame.Cache().TextRun(engine, FontFace::LATIN, "Latn", px, false, false, label);
        if (!e.texture || e.width <= maxWidth * scale) break;
        --px;
    }
    if (!e.texture) return;
    // Size and texture range are cut together, so a long name is cropped and not squeezed: a run
    // 80 pixels wide in 60 pixels of room is drawn 60 wide with u ending at 0.75.
    const float w = std::min(static_cast<float>(e.width), maxWidth * scale) / scale;
    const float h = std::min(static_cast<float>(e.height) / scale, maxHeight);
    const float u = std::min(1.0f, w * scale / static_cast<float>(e.width));
    const float v = std::min(1.0f, h * scale / static_cast<float>(e.height));
    const SDL_Color saved = p.color;
    p.color = color;
    p.Quad(e.texture, {corner.x, corner.y - h}, {corner.x + w, corner.y}, {0, 0}, {u, v});
    p.color = saved;
}

float PixelScale(const RectTransform& rt) {
    const glm::mat4 m = rt.LocalToWorldMatrix();
    // The lower bound matters because PaintText divides by this value; a graphic scaled to nothing
    // would otherwise divide by zero.
    return std::max(0.0001f, glm::length(glm::vec2(m[1])));   // length of the local y axis in pixels
}

/// Quads of one image gathered into one draw call (the slices or tiles of a sliced or tiled image).
class QuadBatch {
public:
    /// A quad over local [lo, hi]; `uvLo` is the texture point at the quad's lower-left corner and
    /// `uvHi` the one at its upper-right (texture v runs downwards).
    void Add(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi) {
        // Slices of zero size are common, such as the sides of a sprite with no inset there, and
        // add nothing.
        if (hi.x - lo.x <= 0.0f || hi.y - lo.y <= 0.0f) return;
        // Indices are counted from the start of the shared point list, so each quad's are shifted
        // by the points already there.
        const int base = static_cast<int>(points.size());
        points.insert(points.end(), {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}});
        uvs.insert(uvs.end(), {{uvLo.x, uvLo.y}, {uvHi.x, uvLo.y}, {uvHi.x, uvHi.y}, {uvLo.x, uvHi.y}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    void Draw(Painter& p, SDL_Texture* texture) const {
        if (!points.empty()) p.Triangles(texture, points, uvs, indices);
    }

private:
    std::vector<glm::vec2> points;
    std::vector<glm::vec2> uvs;
    std::vector<int> indices;
};

/// The three spans of one axis of a nine-slice: edges in local units (start, first inset, second
/// inset, end) and texture coordinates at the same places.
struct SliceAxis {
    std::array<float, 4> pos;
    std::array<float, 4> uv;
};

/// One axis: `start` and `length` of the rectangle, the insets in picture pixels at its low and
/// high end, the picture's pixels along it, and the pixels per unit. Insets wider than the
/// picture are cut to it; insets wider than the rectangle shrink in proportion, as mature engines
/// draw a sliced sprite smaller than its border.
SliceAxis MakeAxis(float start, float length, float lowPx, float highPx, float texturePx, float pixelsPerUnit,
                   bool vDown) {
    // Insets of 8 and 12 on a picture 10 pixels long are scaled by 0.5 to 4 and 6, which leaves no
    // middle part.
    if (lowPx + highPx > texturePx && lowPx + highPx > 0.0f) {
        const float k = texturePx / (lowPx + highPx);
        lowPx *= k;
        highPx *= k;
    }
    float low = lowPx / pixelsPerUnit;
    float high = highPx / pixelsPerUnit;
    // Only the drawn sizes shrink here. Insets of 20 and 40 in a length of 30 become 10 and 20,
    // and the middle gets no room.
    if (low + high > length && low + high > 0.0f) {
        const float k = std::max(0.0f, length) / (low + high);
        low *= k;
        high *= k;
    }
    SliceAxis a;
    a.pos = {start, start + low, start + length - high, start + length};
    // Taken from the picture insets, not the shrunken sizes, so a small rectangle still shows the
    // whole border, squeezed. Insets of 12 on 48 pixels give 0.25 and 0.75. The caller makes sure
    // `texturePx` is above 0.
    const float u1 = lowPx / texturePx;
    const float u2 = 1.0f - highPx / texturePx;
    // The vertical axis goes from the bottom up while v goes down, so its values fall from 1 to 0.
    a.uv = vDown ? std::array<float, 4>{1.0f, 1.0f - u1, 1.0f - u2, 0.0f} : std::array<float, 4>{0.0f, u1, u2, 1.0f};
    return a;
}

/// Pieces of a span of `length` filled with tiles of `tile` units from `start`: each piece's
/// start, size and the part of a tile it shows (1 but for the last).
template <class F>
void ForEachTile(float start, float length, float tile, F&& piece) {
    if (length <= 0.0f) return;
    // A tile of 0 means stretch: one piece showing the whole part. A tile longer than the span is
    // cut instead, so a span of 5 with tiles of 10 shows half a tile.
    if (tile <= 0.0f || tile >= length) {
        piece(start, length, tile <= 0.0f ? 1.0f : length / tile);
        return;
    }
    // A length of 25 with tiles of 10 gives pieces of 10, 10 and 5, the last showing 0.5 of a
    // tile. The small margin keeps rounding from adding a sliver at the end.
    for (float at = 0.0f; at < length - 1e-4f; at += tile) {
        const float size = std::min(tile, length - at);
        piece(start + at, size, size / tile);
    }
}

/// A sliced or tiled image: corners at the border's size; edges and centre stretched (sliced) or
/// repeated at the picture's size (tiled).
void PaintSlicedOrTiled(Painter& p, const TextureCache::Entry& e, const Image& image, const Rect& r, glm::vec4 border) {
    // Sizes are divided by this value, so zero, negative, infinite and NaN settings fall back to
    // 1.
    const float ppu = image.pixelsPerUnitMultiplier > 0.0f && std::isfinite(image.pixelsPerUnitMultiplier)
                          ? image.pixelsPerUnitMultiplier : 1.0f;
    const float tw = static_cast<float>(e.width);
    const float th = static_cast<float>(e.height);
    const SliceAxis ax = MakeAxis(r.x, r.width, border.x, border.z, tw, ppu, false);
    const SliceAxis ay = MakeAxis(r.y, r.height, border.y, border.w, th, ppu, true);
    const bool tiled = image.type == Image::Type::TILED;
    // A tile is the picture's middle part at its own size.
    float tileW = (ax.uv[2] - ax.uv[1]) * tw / ppu;
    // The operands are swapped compared with the width because v falls along this axis.
    float tileH = (ay.uv[1] - ay.uv[2]) * th / ppu;
    if (tiled && tileW > 0.0f && tileH > 0.0f) {
        const float midW = ax.pos[2] - ax.pos[1];
        const float midH = ay.pos[2] - ay.pos[1];
        // Centre tiles plus two rows and two columns of edge tiles. A middle of 100 x 50 with
        // tiles of 10 x 10 gives 10 * 5 + 2 * (10 + 5) = 80.
        const float count = std::ceil(midW / tileW) * std::ceil(midH / tileH) + 2.0f * (std::ceil(midW / tileW) + std::ceil(midH / tileH));
        if (count > MAX_TILES) {
            // The count falls with the square of the tile size, hence the root: 16384 tiles are
            // four times the limit, so both sides double.
            const float grow = std::sqrt(count / MAX_TILES);
            tileW *= grow;
            tileH *= grow;
        }
    }
    QuadBatch batch;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // With fillCenter off the middle cell is left open and only the border is drawn.
            if (i == 1 && j == 1 && !image.fillCenter) continue;
            const float x0 = ax.pos[i], x1 = ax.pos[i + 1], y0 = ay.pos[j], y1 = ay.pos[j + 1];
            const float u0 = ax.uv[i], u1 = ax.uv[i + 1], v0 = ay.uv[j], v1 = ay.uv[j + 1];
            // Corners never repeat; an edge repeats along its length, the centre both ways.
            const bool repeatX = tiled && i == 1;
            // A cell that does not repeat passes a tile of 0 to ForEachTile, which stretches it in
            // one piece; a sliced image does this in all nine cells.
            const bool repeatY = tiled && j == 1;
            ForEachTile(x0, x1 - x0, repeatX ? tileW : 0.0f, [&](float x, float w, float fx) {
                const float ux = repeatX ? u0 + (u1 - u0) * fx : u1;
                ForEachTile(y0, y1 - y0, repeatY ? tileH : 0.0f, [&](float y, float h, float fy) {
                    // A cut tile ends at its share of the texture range, keeping the pattern's
                    // scale. Tiles start at the lower left, so the cut ones are at the right and
                    // top.
                    const float vy = repeatY ? v0 + (v1 - v0) * fy : v1;
                    batch.Add({x, y}, {x + w, y + h}, {u0, v0}, {ux, vy});
                });
            });
        }
    }
    batch.Draw(p, e.texture);
}

// Tries the cases in order: no sprite gives a plain coloured shape, no texture a placeholder, then
// slicing or tiling, and last the stretched picture. Only the sliced and tiled path ignores the
// fill amount.
void PaintImage(Painter& p, SdlRenderFrame& frame, Image& image, const Rect& r, SDL_Color tint, float scale) {
    if (image.sprite.empty()) {
        DrawPolygon(p, nullptr, r, FillPolygon(image), {0, 0, 1, 1});
        return;
    }
    const TextureCache::Entry e = frame.Cache().Sprite(image.sprite.Str(), frame.Sprites(), frame.Textures());
    if (!e.texture) {
        if (frame.Sprites().FirstPlaceholder(image.sprite.Str()))
            LogWarning("sprite '" + image.sprite.Str() + "' has no picture; drawn as a placeholder");
        DrawPlaceholder(p, frame, image, r, tint, scale);
        return;
    }
    // The size check protects MakeAxis, which divides by the picture's size.
    if ((image.type == Image::Type::SLICED || image.type == Image::Type::TILED) && e.width > 0 && e.height > 0) {
        const glm::vec4 border = frame.Sprites().Border(image.sprite.Str());
        // A sliced sprite without a border is stretched whole, as a simple one is.
        if (image.type == Image::Type::TILED || border != glm::vec4(0.0f)) {
            PaintSlicedOrTiled(p, e, image, r, border);
            return;
        }
    }
    Rect area = r;
    // Fits the picture inside the rectangle and centres it. A 200 x 100 picture has aspect 2; in
    // 300 x 100 the rectangle is wider, so the area becomes 200 wide and moves 50 to the right.
    if (image.preserveAspect && e.width > 0 && e.height > 0) {
        const float aspect = static_cast<float>(e.width) / static_cast<float>(e.height);
        if (r.width / std::max(r.height, 0.0001f) > aspect) {
            area.width = r.height * aspect;
            area.x = r.x + (r.width - area.width) * 0.5f;
        } else {
            area.height = r.width / aspect;
            area.y = r.y + (r.height - area.height) * 0.5f;
        }
    }
    DrawPolygon(p, e.texture, area, FillPolygon(image), {0, 0, 1, 1});
}

// The sources have a fixed priority: the render texture, then the texture handle, then the sprite
// name. With none of them the rectangle is drawn in the plain colour.
void PaintRawImage(Painter& p, SdlRenderFrame& frame, RawImage& raw, const Rect& r) {
    SDL_Texture* texture = nullptr;
    if (raw.renderTexture) {
        // A camera's picture; nothing until the camera has drawn into it.
        texture = frame.Scene3D() ? frame.Scene3D()->TextureFor(*raw.renderTexture) : nullptr;
        if (texture) DrawPolygon(p, texture, r, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, raw.uvRect);
        return;
    }
    if (!raw.texture.IsNull()) texture = frame.Cache().Handle(raw.texture, frame.Textures()).texture;
    else if (!raw.textureSprite.empty())
        texture = frame.Cache().Sprite(raw.textureSprite.Str(), frame.Sprites(), frame.Textures()).texture;
    // Without this return, a null texture would make DrawPolygon paint a solid rectangle in place
    // of the released picture.
    if (!raw.texture.IsNull() && !texture) return;   // released texture: nothing to show
    DrawPolygon(p, texture, r, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, raw.uvRect);
}

// Draws the laid-out lines downwards from the top of the aligned block, then the caret if an input
// field shows this label. Layout is in local units; `scale` turns font sizes into pixels.
void PaintText(Painter& p, SdlRenderFrame& frame, Text& text, const Rect& r, Color tint,
               float alpha, float scale) {
    const TextLayout& layout = text.GetLayout();
    if (layout.lines.empty()) return;
    // Lines that do not fit the height are cut (unless the label overflows).
    std::size_t shown = layout.lines.size();
    // Whole lines are kept or dropped, with half a unit of tolerance for rounding. If even the
    // first does not fit, nothing is drawn, not even the caret.
    if (text.verticalOverflow == Text::VerticalOverflow::TRUNCATE) {
        shown = 0;
        while (shown < layout.lines.size() && layout.lines[shown].top + layout.lines[shown].height <= r.height + 0.5f) ++shown;
        if (shown == 0) return;
    }
    const float blockHeight = layout.lines[shown - 1].top + layout.lines[shown - 1].height;
    const float vAlign = AnchorFraction(text.alignment, 1);
    const float hAlign = AnchorFraction(text.alignment, 0);
    // Fraction 0 puts the block at the upper edge and 1 at the lower. A block of 40 in a height of
    // 100 at 0.5 starts 30 below the upper edge.
    const float top = r.y + r.height - (r.height - blockHeight) * vAlign;
    TextEngine& engine = frame.Text();
    for (std::size_t li = 0; li < shown; ++li) {
        const TextLine& line = layout.lines[li];
        const float left = r.x + (r.width - line.width) * hAlign;
        for (const ShapedRun& run : line.runs) {
            // A run's own colour replaces the label's, while the tint and alpha still apply to
            // both.
            const Color c = (run.hasColor ? run.color : text.color) * tint;
            p.color = ToSdl(c, alpha);
            // Glyphs are rendered at their size on screen and the quad is divided by the scale
            // again, so text is not enlarged from a smaller texture: size 20 at scale 1.5 is
            // rendered at 30 pixels.
            const int px = std::max(1, static_cast<int>(std::lround(run.size * scale)));
            // Lowers runs with a smaller ascent so that all baselines in the line meet: with
            // ascents of 20 for the line and 12 for the run, the run starts 8 lower.
            const float runTop = top - line.top - (line.ascent - run.ascent);
            auto draw = [&](const std::string& piece, float x) {
                const TextureCache::Entry e = frame.Cache().TextRun(engine, run.face, run.script, px, run.bold, run.italic, piece);
                if (!e.texture) return 0.0f;
                const float w = static_cast<float>(e.width) / scale;
                const float h = static_cast<float>(e.height) / scale;
                p.Quad(e.texture, {x, runTop - h}, {x + w, runTop});
                return w;
            };
            // Without spacing the run is drawn as one texture, so kerning and joined letters stay
            // intact; with spacing it has to be split.
            if (run.letterSpacing == 0.0f) {
                draw(run.text, left + run.x);
            } else {
                // The stops are byte offsets, and each piece lies between two neighbours, so a
                // multi-byte character is not cut apart.
                const auto stops = TextEngine::CaretStops(run.text);
                float x = left + run.x;
                for (std::size_t s = 1; s < stops.size(); ++s) {
                    const std::string piece = run.text.substr(stops[s - 1], stops[s] - stops[s - 1]);
                    draw(piece, x);
                    // Advances by the measured width at the unrounded size, not by the texture's
                    // width, so pixel rounding does not add up along the line.
                    x += engine.MeasureWidth(piece, run.size, run.bold, run.italic) + run.letterSpacing;
                }
            }
        }
    }
    // The caret of a text field that shows this label.
    auto field = text.GetGameObject().GetComponentInParent<InputField>();
    // A field can have other labels below it, so the caret is drawn only by the one that shows its
    // text.
    if (field && field->textComponent.Get() == &text && field->CaretVisible()) {
        const std::string shownText = field->DisplayText();
        std::size_t caretBytes = field->CaretPosition();
        // The caret counts bytes of the real text, but a masked field shows one mask per
        // character. With two 2-byte characters and the caret at byte 4, `chars` is 2, so the
        // offset becomes two masks long.
        if (field->IsMasked()) {
            const auto stops = TextEngine::CaretStops(field->text);
            std::size_t chars = 0;
            while (chars + 1 < stops.size() && stops[chars + 1] <= caretBytes) ++chars;
            caretBytes = chars * field->asteriskChar.size();
        }
        // The offset is held to the shown text's length, because substr must not be given more
        // than the display holds when the caret lies beyond it.
        const std::string before = shownText.substr(0, std::min(caretBytes, shownText.size()));
        const float size = static_cast<float>(text.EffectiveFontSize());
        const float x = engine.MeasureWidth(before, size) + (r.width - layout.lines[0].width) * hAlign;
        const float lineHeight = layout.lines[0].height;
        p.color = ToSdl(field->caretColor, alpha);
        // Dividing by the scale keeps the caret 1.5 pixels wide on screen at any zoom.
        const float w = std::max(1.0f / scale, 1.5f / scale);
        p.Quad(nullptr, {r.x + x, top - lineHeight}, {r.x + x + w, top});
    }
}

// Rounds outwards so that partly covered pixels stay visible, and flips y. In a frame 100 high, a
// clip from y 10.5 to 30.5 gives rows 69.5 to 89.5, widened to 69 and 90, so the height is 21.
SDL_Rect ClipToSdl(const Rect& clip, int frameHeight) {
    const int x0 = static_cast<int>(std::floor(clip.x));
    const int x1 = static_cast<int>(std::ceil(clip.x + clip.width));
    const int y0 = static_cast<int>(std::floor(static_cast<float>(frameHeight) - (clip.y + clip.height)));
    const int y1 = static_cast<int>(std::ceil(static_cast<float>(frameHeight) - clip.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

// Paints the whole list into the current render target and returns the number of Triangles calls
// made. List order is paint order, so later items cover earlier ones.
int PaintScreens(SdlRenderFrame& frame, UiSystem& ui) {
    Painter painter(frame);
    SDL_SetRenderDrawBlendMode(frame.Renderer(), SDL_BLENDMODE_BLEND);
    bool clipping = false;
    for (const UiSystem::DrawItem& item : ui.BuildDrawList()) {
        if (!item.visible || item.alpha <= 0.0f) continue;
        Graphic& g = *item.graphic;
        const RectTransform* rt = g.Rect();
        if (!rt) continue;
        const Color tint = g.TransitionTint();
        // The tint's alpha goes in here, and the tint is later passed on with alpha 1, so it is
        // not applied twice.
        const float alpha = item.alpha * tint.a;
        if (alpha <= 0.0f || g.color.a <= 0.0f) continue;
        // Each clipped item sets its own rectangle; the flag makes the first unclipped item after
        // it lift the clip, and spares the call when none is set.
        if (item.clipped) {
            const SDL_Rect clip = ClipToSdl(item.clip, frame.Height());
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(frame.Renderer(), &clip);
            clipping = true;
        } else if (clipping) {
            SDL_RenderSetClipRect(frame.Renderer(), nullptr);
            clipping = false;
        }
        const Rect r = rt->GetRect();
        const float scale = PixelScale(*rt);
        const SDL_Color color = ToSdl(g.color * Color(tint.r, tint.g, tint.b, 1.0f), alpha);
        // Also resets the colour, so what an earlier graphic left in the painter, even after an
        // exception, does not carry over.
        painter.Begin(rt->LocalToWorldMatrix(), color);
        // An exception ends only this graphic: it is logged under the graphic's name and the rest
        // of the list is still painted.
        try {
            // A Graphic that is none of these three types draws nothing.
            if (auto* image = dynamic_cast<Image*>(&g)) PaintImage(painter, frame, *image, r, color, scale);
            else if (auto* raw = dynamic_cast<RawImage*>(&g)) PaintRawImage(painter, frame, *raw, r);
            else if (auto* text = dynamic_cast<Text*>(&g)) PaintText(painter, frame, *text, r, Color(tint.r, tint.g, tint.b, 1.0f), alpha, scale);
        } catch (const std::exception& e) {
            LogError(g.DebugName() + ": drawing failed: " + e.what());
        }
    }
    // The clip is renderer state and would otherwise cut whatever is drawn after the screens.
    if (clipping) SDL_RenderSetClipRect(frame.Renderer(), nullptr);
    return painter.count;
}

} // namespace engine
