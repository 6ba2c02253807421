/*
 * Turns encoded images into RGBA pixels and back through stb, and keeps textures in a slot table
 * reached by handles. Image bytes are decoded and passed on to CreateFromPixels. That path and
 * render targets both end in Add, which stamps a version from one store-wide counter that
 * SetPixels also draws on. The other methods look the handle up with Find and answer null, zero or
 * false when it gives no entry. Sizes are held to 1..MAX_SIDE a side before an entry is stored.
 */
#include "engine/graphics/Texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Limits the encoded input only (64 MiB). Decoded pixels can take more: 8192 x 8192 x 4 is 256
// MiB.
constexpr std::size_t MAX_IMAGE_BYTES = 64u << 20;

// stb calls this repeatedly with successive chunks, so it has to append. `context` is the
// encoder's output vector.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The sides are checked before the casts, so a negative one never becomes a huge size. A 2 x 3
// picture needs exactly 24 bytes. The encoders depend on this, as stb is not told the buffer's
// length.
bool ValidPixels(const Pixels& p) {
    return p.width >= 1 && p.height >= 1 && p.width <= TextureStore::MAX_SIDE && p.height <= TextureStore::MAX_SIDE &&
           p.rgba.size() == static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4u;
}
} // namespace

bool DecodeImage(std::span<const std::uint8_t> bytes, Pixels& out) {
    if (bytes.empty() || bytes.size() > MAX_IMAGE_BYTES || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    const int size = static_cast<int>(bytes.size());
    // Refuse huge declared sizes before decoding (a small file can claim a vast picture).
    if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &channels)) return false;
    if (w < 1 || h < 1 || w > TextureStore::MAX_SIDE || h > TextureStore::MAX_SIDE) return false;
    // The 4 asks for RGBA whatever the file holds, while `channels` reports the file's own count
    // and must not be used to size the copy.
    unsigned char* data = stbi_load_from_memory(bytes.data(), size, &w, &h, &channels, 4);
    if (!data) return false;
    // `out` is first written here, so a failed decode leaves it as it was.
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    stbi_image_free(data);
    return true;
}

std::vector<std::uint8_t> EncodePng(const Pixels& pixels) {
    std::vector<std::uint8_t> out;
    if (!ValidPixels(pixels)) return out;
    // The last argument is the row stride: rows are packed with no gap. On failure any chunks
    // already appended are dropped, so that empty means failed.
    if (!stbi_write_png_to_func(AppendBytes, &out, pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4))
        out.clear();
    return out;
}

std::vector<std::uint8_t> EncodeJpeg(const Pixels& pixels, int quality) {
    std::vector<std::uint8_t> out;
    if (!ValidPixels(pixels)) return out;
    // JPEG has no alpha, so stb ignores the fourth channel. A quality of 0 becomes 1, and 250
    // becomes 100.
    if (!stbi_write_jpg_to_func(AppendBytes, &out, pixels.width, pixels.height, 4, pixels.rgba.data(),
                                std::clamp(quality, 1, 100)))
        out.clear();
    return out;
}

const TextureStore::Entry* TextureStore::Find(TextureHandle handle) const {
    return entries.Find(handle.id, handle.generation);
}

TextureStore::Entry* TextureStore::Find(TextureHandle handle) { return entries.Find(handle.id, handle.generation); }

TextureHandle TextureStore::Add(Entry entry) {
    const SlotId taken = entries.Take();
    // The counter starts at 1, which leaves 0 free for Version to return for a dead handle.
    entry.version = nextVersion++;
    entries[taken.slot] = std::move(entry);
    return {taken.slot, taken.generation};
}

TextureHandle TextureStore::CreateFromImageBytes(std::span<const std::uint8_t> bytes) {
    Pixels pixels;
    if (!DecodeImage(bytes, pixels)) {
        LogWarning("texture: " + std::to_string(bytes.size()) + " bytes are not a PNG or JPEG picture of a usable size");
        return {};
    }
    return CreateFromPixels(std::move(pixels));
}

TextureHandle TextureStore::CreateFromPixels(Pixels pixels) {
    if (!ValidPixels(pixels)) {
        LogWarning("texture: pixels of a wrong size are refused");
        return {};
    }
    Entry e;
    e.size = {pixels.width, pixels.height};
    e.pixels = std::move(pixels);
    return Add(std::move(e));
}

TextureHandle TextureStore::CreateRenderTarget(int width, int height) {
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) {
        LogWarning("texture: render target size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
        return {};
    }
    Entry e;
    e.renderTarget = true;
    e.size = {width, height};
    return Add(std::move(e));
}

// The entry is reset before its slot is freed, so the pixels go now and not when the slot is next
// taken.
void TextureStore::Release(TextureHandle handle) {
    Entry* e = Find(handle);
    if (!e) return;
    *e = Entry{};
    entries.Free(handle.id);
}

bool TextureStore::IsRenderTarget(TextureHandle handle) const {
    const Entry* e = Find(handle);
    return e && e->renderTarget;
}

glm::ivec2 TextureStore::Size(TextureHandle handle) const {
    const Entry* e = Find(handle);
    return e ? e->size : glm::ivec2(0);
}

const Pixels* TextureStore::GetPixels(TextureHandle handle) const {
    const Entry* e = Find(handle);
    // Points into the store's own entry: a later SetPixels changes what the caller sees through
    // it.
    return e && !e->renderTarget ? &e->pixels : nullptr;
}

bool TextureStore::SetPixels(TextureHandle handle, Pixels pixels) {
    Entry* e = Find(handle);
    // All checks come before the first write, so a refused call keeps the old pixels, size and
    // version.
    if (!e || e->renderTarget || !ValidPixels(pixels)) return false;
    e->size = {pixels.width, pixels.height};
    e->pixels = std::move(pixels);
    // Versions are unique across the store, not consecutive per texture: after two creations (1
    // and 2), replacing the first one's pixels gives it 3.
    e->version = nextVersion++;
    return true;
}

std::uint64_t TextureStore::Version(TextureHandle handle) const {
    const Entry* e = Find(handle);
    return e ? e->version : 0;
}

std::size_t TextureStore::Count() const { return entries.LiveCount(); }

} // namespace engine
