/*
 * Gives component types readable names and process-wide numbers, and serves lookups and method
 * calls by name. The name maps point at `TypeInfo` objects that the registry owns through
 * `byType`, so renaming a type leaves existing references to it valid.
 */
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with `malloc`, hence `free` as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keep the last component outside template arguments: "a::b::C<x::Y>" -> "C<x::Y>".
    int depth = 0;
    // Stays 0 for a name without "::", which is then kept whole. Parentheses count as nesting, so
    // "(anonymous namespace)::Foo" gives "Foo".
    std::size_t cut = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        const char ch = name[i];
        if (ch == '<' || ch == '(') ++depth;
        else if (ch == '>' || ch == ')') --depth;
        else if (depth == 0 && ch == ':' && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

namespace detail {
std::uint32_t NextTypeNumber() noexcept {
    // Process-wide like the types themselves; 0 stays unused.
    static std::atomic<std::uint32_t> next{1};
    // Relaxed order is enough: the numbers must only be distinct, and they guard no other data.
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace detail

void TypeInfo::LearnKinship(std::uint32_t target, bool related) const {
    // Skipped entries become -1, "not asked yet": learning target 5 with two entries present fills
    // 2 to 4 that way.
    if (target >= kinship.size()) kinship.resize(target + 1, -1);
    kinship[target] = related ? 1 : 0;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByCppName(std::string_view cppName) const {
    auto it = byCppName.find(std::string(cppName));
    return it == byCppName.end() ? nullptr : it->second;
}

void TypeRegistry::Rename(TypeInfo& info, std::string name) {
    // The old key must go before `info.name` is overwritten, as it is read from there.
    byName.erase(info.name);
    info.name = std::move(name);
    byName[info.name] = &info;
}

bool TypeRegistry::CallMethod(Component& target, std::string_view method, const MethodArg& arg) {
    const TypeInfo& info = target.GetTypeInfo();
    auto it = info.methods.find(std::string(method));
    if (it == info.methods.end()) {
        LogError(target.DebugName() + ": type " + info.name + " declares no method '" + std::string(method) + "'");
        return false;
    }
    // Hands over the stored bytes of the method pointer. The result tells only whether the
    // argument fitted, not what the method did.
    if (!it->second.call(target, it->second.method, arg)) {
        LogError(target.DebugName() + ": argument does not fit " + info.name + "::" + std::string(method));
        return false;
    }
    return true;
}

} // namespace engine
