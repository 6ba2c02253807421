#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Camera;

/// Renders `camera`'s view alone on a software renderer (no window or display needed) into RGBA
/// pixels, top row first. False when SDL cannot make the surface.
bool RenderCameraToPixels(const Camera& camera, int width, int height, std::vector<std::uint8_t>& rgba);
/// The same, written as a PNG (through a temporary file renamed on success). False, with a
/// warning, when it cannot be written.
bool RenderCameraToPng(const Camera& camera, int width, int height, const std::string& path);

} // namespace engine
