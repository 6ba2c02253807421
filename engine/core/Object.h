#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// Slot and generation of an object in the engine's object table. Generation 0 is null; a slot's
/// generation changes when its object is freed and generations are never handed out twice.
struct RefId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool IsNull() const { return generation == 0; }
    friend bool operator==(RefId, RefId) = default;
};

class Engine;
class ObjectTable;

/// Base of everything a `Ref` can point at: game objects and components.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    RefId GetRefId() const { return refId; }
    /// True from the moment `Destroy` is called; the object is inert until it is freed.
    bool IsDestroyed() const { return destroyed; }
    /// Name used in logs: the object's path in the hierarchy.
    virtual std::string DebugName() const = 0;
    /// A game object, not a component: tells the two apart without a cast.
    bool IsGameObject() const { return isGameObject; }

protected:
    bool isGameObject = false;

private:
    friend class ObjectTable;
    friend class Engine;
    RefId refId;
    bool destroyed = false;
    bool queuedForFree = false;   // in the batch being freed
};

} // namespace engine
