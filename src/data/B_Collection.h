#pragma once
// Shapes shared by the table records: a collection of shared rows under the key "c", lookups by
// id, and the small id-and-name rows.
#include <memory>
#include <string>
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

/// A collection whose rows have an int "id".
template <class Row>
struct B_IntIdCollection : B_Collection<Row> {
    std::shared_ptr<Row> GetByID(int id) const { return FindRowById(this->c, id); }
};

/// A collection whose rows have a text "id"; ids compare ordinally.
template <class Row>
struct B_TextIdCollection : B_Collection<Row> {
    std::shared_ptr<Row> GetByID(const std::string& id) const { return FindRowById(this->c, id); }
};
