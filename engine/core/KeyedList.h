#pragma once
#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Pointers kept in the order of a key (creation order, or update order then creation order),
/// for the engine's hook lists and indexes. Removing one leaves a hole where it was, found by
/// binary search on its key, so nothing else moves; walks skip holes, and `CompactIfSparse`
/// squeezes them out once they make up half of the list. A walk by index sees every entry that
/// was there when it began.
template <class T>
class KeyedList {
public:
    struct Key {
        std::int64_t order = 0;   // update order; 0 for lists in creation order
        std::uint64_t seq = 0;    // creation number
        friend auto operator<=>(const Key&, const Key&) = default;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Entry {
        Key key;
        T* item = nullptr;   // null: removed
    };

    /// Adds in key order: appended when its key is the largest (the usual case), inserted in
    /// place otherwise.
    void Add(Key key, T* item) {
        if (entries.empty() || !(key < entries.back().key)) {
            entries.push_back({key, item});
        } else {
            auto at = std::upper_bound(entries.begin(), entries.end(), key,
                                       [](const Key& k, const Entry& e) { return k < e.key; });
            entries.insert(at, {key, item});
        }
        ++live;
    }

    /// Empties the entry of `item` added under `key`; false when there is none.
    bool Remove(Key key, const T* item) {
        auto it = std::lower_bound(entries.begin(), entries.end(), key,
                                   [](const Entry& e, const Key& k) { return e.key < k; });
        for (; it != entries.end() && it->key == key; ++it) {
            if (it->item == item) {
                it->item = nullptr;
                --live;
                return true;
            }
        }
        return false;
    }

    /// Entries, holes included: walk 0..Size()-1 and skip null items.
    std::size_t Size() const { return entries.size(); }
    std::size_t LiveCount() const { return live; }
    bool Empty() const { return live == 0; }
    T* operator[](std::size_t i) const { return entries[i].item; }
    const std::vector<Entry>& Entries() const { return entries; }

    /// Squeezes the holes out once they are half of the list (so removals cost O(1) amortised).
    /// Not while a walk over the list is under way.
    void CompactIfSparse() {
        if ((entries.size() - live) * 2 > entries.size()) Compact();
    }
    void Compact() {
        std::erase_if(entries, [](const Entry& e) { return e.item == nullptr; });
    }
    /// Removes every item for which `pred(item)` holds, and the holes, in one pass.
    template <class P>
    void RemoveWhere(P&& pred) {
        std::erase_if(entries, [&](const Entry& e) { return e.item == nullptr || pred(*e.item); });
        live = entries.size();
    }
    /// Gives every entry a new key (`keyOf(item)`) and restores key order, keeping the present
    /// order among equal keys.
    template <class F>
    void Rekey(F&& keyOf) {
        Compact();
        for (Entry& e : entries) e.key = keyOf(*e.item);
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    }
    void Clear() {
        entries.clear();
        live = 0;
    }

private:
    std::vector<Entry> entries;
    std::size_t live = 0;
};

} // namespace engine
