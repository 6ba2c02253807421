#pragma once
#include <string>
#include <utility>
#include <vector>

#include "data/DatabaseTables.h"
#include "engine/core/Ref.h"

class X_DatabaseManager;

namespace testtables {

/// (table type, file text) pairs of a small, complete data folder: two Torqa families, a few
/// skills with the basic attack, items, stages with drops, labels, and an empty table of every
/// other type.
std::vector<std::pair<std::string, std::string>> SmallFolder();

/// `files` with an empty table appended for every type the loader knows that they leave out, so
/// that a folder of them loads.
std::vector<std::pair<std::string, std::string>> WithEveryType(std::vector<std::pair<std::string, std::string>> files);

/// The small folder parsed, with its prepared arrays built. Fails the test on a parse error.
DatabaseTables MakeTables();

/// Parses one table into `tables`; fails the test on a parse error.
void Parse(DatabaseTables& tables, const std::string& type, const std::string& text);

/// The running engine's table holder; when there is none, a plain object "DatabaseManager"
/// kept across scene loads is made for it (the game-server client is not needed for tables).
engine::Ref<X_DatabaseManager> Holder();

/// Puts `tables` into `Holder()`.
void Install(DatabaseTables tables);

/// Puts the label table of a shipped language folder ("/DB/") into the running engine's table
/// holder, as a load of that folder would, so screens show the words of that language. Fails the
/// test when the table cannot be read.
void InstallShippedLabels(const std::string& folder = "/DB/");

} // namespace testtables
