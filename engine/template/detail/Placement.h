#pragma once
// The "rect" and "transform" keys of template objects: checked at parse time, applied to copies.
#include <string>
#include <vector>

#include "engine/template/detail/TemplatePlan.h"

namespace engine {

class RectTransform;
class Transform;

namespace detail {

/// Problems of a "rect" object, one message each; none when it can be applied.
std::vector<std::string> CheckRect(const Json& rect);
/// Problems of a "transform" object, one message each.
std::vector<std::string> CheckTransform(const Json& transform);
/// Applies a checked "rect": the anchor preset first, then the keys that refine it.
void ApplyRect(RectTransform& rt, const Json& rect);
void ApplyTransform(Transform& t, const Json& transform);

} // namespace detail
} // namespace engine
