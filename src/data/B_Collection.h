#pragma once
// Shapes shared by the table records: a collection of shared rows under the key "c", lookups by
// id, and the small id-and-name rows.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

/// The rows of one table file, shared: lookups hand out the rows themselves.
template <class Row>
struct B_Collection {
    std::vector<std::shared_ptr<Row>> c;
    const std::vector<std::shared_ptr<Row>>& Collections() const { return c; }
};

/// The first row whose "id" equals `id`, in row order; null when none does.
template <class Row, class Id>
std::shared_ptr<Row> FindRowById(const std::vector<std::shared_ptr<Row>>& rows, const Id& id) {
    for (const auto& row : rows)
        if (row && row->id == id) return row;
    return nullptr;
}

/// A row of a small table that names its ids: "id" and "n".
struct B_IdNameRow {
    int id = 0;
    std::string n;
    int ID() const { return id; }
    const std::string& Name() const { return n; }
};

/// Rows by id for `GetByID`: the first row of each id, found in constant time. Built from the
/// rows at the first look-up after the list was loaded or replaced (its length or storage
/// or its end rows changed); a found row whose id no longer matches rebuilds it. Rows are shared
/// and not edited in place once loaded, so a look-up never needs the linear search.
template <class Row, class Id>
class RowIndex {
public:
    RowIndex() = default;
    // A copy of a collection indexes its own rows.
    RowIndex(const RowIndex&) {}
    RowIndex& operator=(const RowIndex&) {
        rowsAt = nullptr;
        return *this;
    }

    std::shared_ptr<Row> Find(const std::vector<std::shared_ptr<Row>>& rows, const Id& id) const {
        if (!Current(rows)) Build(rows);
        auto it = byId.find(id);
        if (it == byId.end()) return nullptr;
        const std::shared_ptr<Row>& row = rows[it->second];
        if (row && row->id == id) return row;
        Build(rows);
        return FindRowById(rows, id);
    }

private:
    // The list it was built from: same storage, length and end rows (a reload makes new rows).
    bool Current(const std::vector<std::shared_ptr<Row>>& rows) const {
        if (rows.data() != rowsAt || rows.size() != rowCount) return false;
        return rows.empty() || (rows.front().get() == first && rows.back().get() == last);
    }
    void Build(const std::vector<std::shared_ptr<Row>>& rows) const {
        byId.clear();
        byId.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i]) byId.try_emplace(rows[i]->id, i);   // the first row of an id wins
        rowsAt = rows.data();
        rowCount = rows.size();
        first = rows.empty() ? nullptr : rows.front().get();
        last = rows.empty() ? nullptr : rows.back().get();
    }
    mutable std::unordered_map<Id, std::size_t> byId;
    mutable const std::shared_ptr<Row>* rowsAt = nullptr;
    mutable std::size_t rowCount = 0;
    mutable const Row* first = nullptr;
    mutable const Row* last = nullptr;
};

/// A collection whose rows have an int "id".
template <class Row>
struct B_IntIdCollection : B_Collection<Row> {
    std::shared_ptr<Row> GetByID(int id) const { return index.Find(this->c, id); }

private:
    RowIndex<Row, int> index;
};

/// A collection whose rows have a text "id"; ids compare ordinally.
template <class Row>
struct B_TextIdCollection : B_Collection<Row> {
    std::shared_ptr<Row> GetByID(const std::string& id) const { return index.Find(this->c, id); }

private:
    RowIndex<Row, std::string> index;
};
