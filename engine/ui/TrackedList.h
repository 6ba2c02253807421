#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

/// Components the screen system walks every frame (controls, animators, particle systems,
/// trigger areas), in the order they joined. Joining and leaving take constant time: a leaving
/// one leaves a hole, and the next walk squeezes the holes (and handles of freed components) out.
/// Joining twice keeps the first place.
template <class T>
class TrackedList {
public:
    void Add(T& item) {
        const std::uint64_t key = RefKey(item.GetRefId());
        if (!index.try_emplace(key, static_cast<std::uint32_t>(items.size())).second) return;
        items.emplace_back(item);
    }

    /// False when it was not in the list.
    bool Remove(const T& item) {
        auto it = index.find(RefKey(item.GetRefId()));
        if (it == index.end()) return false;
        items[it->second] = {};
        index.erase(it);
        return true;
    }

    bool Empty() const { return index.empty(); }

    /// Calls `fn(item)` for every live, undestroyed member, over a snapshot taken first (members
    /// may join or leave inside `fn`). A walk inside a walk uses a snapshot of its own.
    template <class F>
    void ForEach(F&& fn) {
        std::vector<T*> nested;
        std::vector<T*>& snapshot = walking ? nested : buffer;
        snapshot.clear();
        // One pass takes the snapshot and drops holes and handles whose component was freed,
        // keeping the order of the rest.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Ref<T> r = items[i];
            if (r.IsNull()) continue;
            T* p = r.Get();
            if (!p) {
                index.erase(RefKey(r.Id()));   // freed without leaving
                continue;
            }
            items[kept++] = r;
            if (!p->IsDestroyed()) snapshot.push_back(p);
        }
        if (kept != items.size()) {
            items.resize(kept);
            for (std::size_t i = 0; i < items.size(); ++i) index[RefKey(items[i].Id())] = static_cast<std::uint32_t>(i);
        }
        const bool outer = !walking;
        walking = true;
        for (T* p : snapshot) fn(*p);
        if (outer) walking = false;
    }

private:
    std::vector<Ref<T>> items;
    std::unordered_map<std::uint64_t, std::uint32_t> index;   // handle -> place in items
    std::vector<T*> buffer;
    bool walking = false;
};

} // namespace engine
