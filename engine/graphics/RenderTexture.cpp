/*
 * Raises both sides to at least 1 and numbers handles from an atomic counter starting at 1;
 * resizing keeps the id.
 */
#include "engine/graphics/RenderTexture.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextTexture{0};
} // namespace

RenderTexture::RenderTexture(int w, int h) : width(std::max(1, w)), height(std::max(1, h)), id(++g_nextTexture) {}

void RenderTexture::Resize(int newWidth, int newHeight) {
    width = std::max(1, newWidth);
    height = std::max(1, newHeight);
}

} // namespace engine
