#pragma once
// Reading template values into declared fields. For engine/template's code only.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PersistentCall.h"
#include "engine/core/Ref.h"
#include "engine/template/detail/TemplatePlan.h"

namespace engine {

struct FieldType;
class TypeRegistry;
class SpriteCatalog;
class Resources;

namespace detail {

/// A reference field waiting for its target: bound once the whole copy exists.
struct PendingRef {
    void* field = nullptr;
    const FieldType* type = nullptr;
    std::string path;
    Ref<GameObject> scope;
    std::string where;
    std::string templatePath;
};

/// An event's call waiting for its target component.
struct PendingCall {
    PersistentCall* call = nullptr;
    std::string targetPath;
    std::string typeName;
    std::string method;
    MethodArg arg;
    Ref<GameObject> scope;
    std::string where;
    std::string templatePath;
};

/// Reads JSON into a described field. Without a destination it only checks (at parse time, where
/// it also checks sprite names and template paths); with one it writes and queues references.
struct ValueReader {
    std::string error;
    TypeRegistry* types = nullptr;
    // parse time
    const SpriteCatalog* sprites = nullptr;
    const Resources* resources = nullptr;
    std::vector<std::string>* warnings = nullptr;   // problems that do not drop the value
    // instantiation time
    std::vector<PendingRef>* refs = nullptr;
    std::vector<PendingCall>* calls = nullptr;
    Ref<GameObject> scope;
    std::string where;
    std::string templatePath;

    /// False with the reason in `error` when `j` does not fit `type`; `path` names the place
    /// inside the field for messages (".x", "[2]").
    bool Read(const FieldType& type, const Json& j, void* dst, const std::string& path);

private:
    bool Fail(std::string what);
    bool Numbers(const Json& j, std::size_t minCount, std::size_t maxCount, float* out);
    bool ReadInteger(const FieldType& type, const Json& j, void* dst);
    bool ReadColor(const Json& j, void* dst);
    bool ReadEvent(const FieldType& type, const Json& j, void* dst, const std::string& path);
};

} // namespace detail
} // namespace engine
