#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/SlotTable.h"

namespace engine {

/// A texture of the engine: pixels made at run time (from PNG or JPEG bytes, or from the rendered
/// frame) or a render target that a camera draws into. Shown by `RawImage`, or as a sprite once
/// registered under a sprite name. Stays harmless after the texture is released (reads null).
struct TextureHandle {
    std::uint32_t id = 0;
    std::uint32_t generation = 0;
    bool IsNull() const { return generation == 0; }
    friend bool operator==(TextureHandle, TextureHandle) = default;
};

/// RGBA pixels, 4 bytes a pixel, rows top to bottom.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Every texture of the running engine, drawing or headless. Pixel textures keep their pixels
/// here (the drawing code uploads them when their version changes); render targets exist only in
/// the renderer that draws into them.
class TextureStore {
public:
    static constexpr int MAX_SIDE = 8192;

    /// Decodes PNG or JPEG bytes; a null handle (and a logged warning) when they are not an image.
    TextureHandle CreateFromImageBytes(std::span<const std::uint8_t> bytes);
    /// Takes the pixels as they are; null for a size outside 1..MAX_SIDE or a wrong byte count.
    TextureHandle CreateFromPixels(Pixels pixels);
    /// A texture a camera renders into, `width` x `height` pixels.
    TextureHandle CreateRenderTarget(int width, int height);
    void Release(TextureHandle handle);

    bool IsAlive(TextureHandle handle) const { return Find(handle) != nullptr; }
    bool IsRenderTarget(TextureHandle handle) const;
    glm::ivec2 Size(TextureHandle handle) const;
    /// Pixels of a pixel texture, null for render targets and dead handles.
    const Pixels* GetPixels(TextureHandle handle) const;
    /// Replaces a pixel texture's pixels (same rules as CreateFromPixels).
    bool SetPixels(TextureHandle handle, Pixels pixels);
    /// Changes each time a texture's pixels change.
    std::uint64_t Version(TextureHandle handle) const;
    std::size_t Count() const;

private:
    struct Entry {
        bool renderTarget = false;
        glm::ivec2 size{0};
        Pixels pixels;
        std::uint64_t version = 0;
    };
    const Entry* Find(TextureHandle handle) const;
    Entry* Find(TextureHandle handle);
    TextureHandle Add(Entry entry);

    SlotTable<Entry> entries;
    std::uint64_t nextVersion = 1;
};

/// Encodes pixels as PNG or JPEG (quality 1..100); empty on failure.
std::vector<std::uint8_t> EncodePng(const Pixels& pixels);
std::vector<std::uint8_t> EncodeJpeg(const Pixels& pixels, int quality);
/// Decodes PNG or JPEG bytes; false when they are not an image or are too large.
bool DecodeImage(std::span<const std::uint8_t> bytes, Pixels& out);

} // namespace engine
