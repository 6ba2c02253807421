#pragma once
#include <optional>
#include <string_view>

#include "engine/render/Material.h"

namespace engine {

/// The material at a resource path ("Materials/Mat_FX_Torqa_Invisible"): a JSON file under the
/// assets with its `color` (four numbers from 0 to 1) and `texture` name. None when the file is
/// missing (nothing is logged: a missing material is an ordinary miss); none with an error when
/// the file is there but broken. Read each time; materials are small and asked for rarely.
std::optional<Material> LoadMaterial(std::string_view path);

} // namespace engine
