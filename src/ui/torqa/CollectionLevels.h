#pragma once
// The level rules the companion and trail selections share: both list headers with one row per
// level, owned as detail ids, browsed in a ring, and priced by the row of the next level.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace collection {

/// Levels of every header: detail rows over headers (integer division); 0 without headers.
inline int MaxLevel(std::size_t detailRows, std::size_t headers) {
    return headers == 0 ? 0 : static_cast<int>(detailRows / headers);
}

/// The header after `index` in a ring of `count`, and the one before it.
inline int NextIndex(int index, int count) { return count <= 0 ? 0 : (index + 1 >= count || index < 0 ? 0 : index + 1); }
inline int PrevIndex(int index, int count) { return count <= 0 ? 0 : (index <= 0 || index >= count ? count - 1 : index - 1); }

/// A have/need count: the owned amount in red when short, green otherwise, then "/" and the need.
std::string HaveNeedText(int have, int need);

/// Every entry equal to `shownId` becomes `newId`; when none was, `newId` is appended.
void ReplaceOrAppend(std::vector<std::string>& owned, const std::string& shownId, const std::string& newId);

/// A trail level's price: orbs and Bit.
struct MaterialCost {
    int orbs = 0;
    int bits = 0;
    friend bool operator==(const MaterialCost&, const MaterialCost&) = default;
};

/// Reads a "orbId,orbs;bitId,bits" price. Only the quantities count; a missing or malformed entry
/// counts 0 and is logged as a warning naming `rowId`.
MaterialCost ReadMaterialUpgrade(std::string_view text, std::string_view rowId);

/// The detail rows of one kind of header (`Detail` gives `ID()`, `Level()` and, through
/// `HeaderOf`, its header id) in table order, levels of a header rising one after the other.
template <class Detail, const std::string& (Detail::*HeaderOf)() const>
struct LevelRows {
    const std::vector<std::shared_ptr<Detail>>* rows = nullptr;

    std::size_t RowIndex(std::string_view id) const {
        if (rows)
            for (std::size_t i = 0; i < rows->size(); ++i)
                if ((*rows)[i] && (*rows)[i]->ID() == id) return i;
        return static_cast<std::size_t>(-1);
    }
    const Detail* Row(std::string_view id) const {
        const std::size_t i = RowIndex(id);
        return i == static_cast<std::size_t>(-1) ? nullptr : (*rows)[i].get();
    }
    /// The header of detail `id`; "" when no row has that id.
    std::string HeaderOfRow(std::string_view id) const {
        const Detail* row = Row(id);
        return row ? (row->*HeaderOf)() : std::string();
    }
    /// Whether any owned detail id belongs to `headerId`.
    bool Owns(const std::vector<std::string>& owned, std::string_view headerId) const {
        for (const std::string& id : owned)
            if (!id.empty() && HeaderOfRow(id) == headerId) return true;
        return false;
    }
    /// The first owned detail of `headerId`, else the header's level-1 row; "" when it has none.
    std::string ShownLevel(const std::vector<std::string>& owned, std::string_view headerId) const {
        for (const std::string& id : owned)
            if (!id.empty() && HeaderOfRow(id) == headerId) return id;
        if (rows)
            for (const auto& row : *rows)
                if (row && (row.get()->*HeaderOf)() == headerId && row->Level() == 1) return row->ID();
        return {};
    }
    /// The row that prices the next step from detail `id`: the next level's row when the header
    /// is owned, the row itself when not (the first level carries the assembly price); none at
    /// the last level.
    const Detail* NextCostRow(std::string_view id, std::string_view headerId, bool owned) const {
        const std::size_t i = RowIndex(id);
        if (i == static_cast<std::size_t>(-1) || i + 1 >= rows->size()) return nullptr;
        const Detail* next = (*rows)[i + 1].get();
        if (!next || (next->*HeaderOf)() != headerId) return nullptr;
        return owned ? next : (*rows)[i].get();
    }
};

} // namespace collection
