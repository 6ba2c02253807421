#pragma once
#include <cstdint>

namespace engine::detail {

/// A number for each C++ type asked about, the same for the whole process (like `typeid`), small
/// and dense so that tables indexed by it stay short, and compared as one integer.
std::uint32_t NextTypeNumber() noexcept;
template <class T>
std::uint32_t TypeNumber() noexcept {
    static const std::uint32_t number = NextTypeNumber();
    return number;
}

} // namespace engine::detail
