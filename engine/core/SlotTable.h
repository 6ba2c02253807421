#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

namespace detail {
/// The next generation for any slot table of the process: never 0, and not handed out twice
/// before 2^32 have been, so a handle kept from a freed entry, a dropped table or an engine that
/// was shut down never finds a later entry. Safe from any thread.
std::uint32_t NextGeneration() noexcept;
} // namespace detail

/// A slot and the generation it had when it was taken: the two fields every handle into a
/// `SlotTable` carries (`RefId`, `RoutineHandle` and `TweenId` are such handles).
struct SlotId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

/// Values in reusable slots, each found through its slot and generation: the object table, the
/// routine scheduler, the tween system and the texture store keep their entries in one. A slot
/// gets a new generation each time it is taken, so a handle to a freed entry reads null for good.
/// Slot 0 is never used: a zero handle is null. Freeing leaves the value where it is until the
/// slot is taken again (a caller may still read how an entry ended); taking a slot hands over
/// what its previous user left, for the caller to reset.
template <class T>
class SlotTable {
public:
    SlotTable() : entries(1) {}

    /// Takes the most recently freed slot, or a new one; returns the slot and its new generation.
    /// References into the table stay valid only while no slot is taken.
    SlotId Take() {
        std::uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(entries.size());
            entries.emplace_back();
        }
        const std::uint32_t generation = detail::NextGeneration();
        entries[slot].generation = generation;
        ++live;
        return {slot, generation};
    }

    /// Frees a live slot: every handle to it reads null from now on. Freeing a free slot does nothing.
    void Free(std::uint32_t slot) {
        Entry& e = entries[slot];
        if (e.generation == 0) return;
        e.generation = 0;
        freeSlots.push_back(slot);
        --live;
    }

    /// The entry of a handle, or null when it is null, out of range, freed or reused since.
    T* Find(std::uint32_t slot, std::uint32_t generation) noexcept {
        if (generation == 0 || slot >= entries.size()) return nullptr;
        Entry& e = entries[slot];
        return e.generation == generation ? &e.value : nullptr;
    }
    const T* Find(std::uint32_t slot, std::uint32_t generation) const noexcept {
        return const_cast<SlotTable*>(this)->Find(slot, generation);
    }
    template <class Handle>
    T* Find(Handle handle) noexcept {
        return Find(handle.slot, handle.generation);
    }
    template <class Handle>
    const T* Find(Handle handle) const noexcept {
        return Find(handle.slot, handle.generation);
    }
    bool IsLive(std::uint32_t slot, std::uint32_t generation) const noexcept {
        return Find(slot, generation) != nullptr;
    }

    /// The generation of a slot in 1..End()-1: 0 while it is free.
    std::uint32_t Generation(std::uint32_t slot) const { return entries[slot].generation; }
    /// The value in a slot in 1..End()-1, live or free.
    T& operator[](std::uint32_t slot) { return entries[slot].value; }
    const T& operator[](std::uint32_t slot) const { return entries[slot].value; }
    /// One past the highest slot ever taken: walks go over 1..End()-1 and skip free slots.
    std::uint32_t End() const { return static_cast<std::uint32_t>(entries.size()); }
    std::size_t LiveCount() const { return live; }

private:
    struct Entry {
        std::uint32_t generation = 0;   // 0: free
        T value{};
    };
    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

} // namespace engine
