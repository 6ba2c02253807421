#pragma once
#include <cstddef>

namespace engine::detail {

/// Memory for components: components of one size class are carved side by side out of shared
/// blocks and reuse each other's places, so the frame phases walk memory in order instead of
/// hopping between objects, transforms and components. Engine thread only. Builds with
/// AddressSanitizer use the plain heap, so every component's lifetime stays checked.
void* AllocateComponent(std::size_t size);
void FreeComponent(void* memory, std::size_t size) noexcept;

} // namespace engine::detail
