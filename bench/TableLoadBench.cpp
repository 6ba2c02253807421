// Loading a data folder: reading the index and every table file, parsing the rows and building
// the prepared arrays. Measured on the shipped English folder and on a synthetic folder 100
// times its size, written at start into a temporary folder (every id renamed per copy, so
// lookups and links behave as in a real table of that size). Reports MB/s of table text.
// Run from a release build: build/release/bench/TableLoadBench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/TableLoader.h"

namespace {

namespace fs = std::filesystem;

constexpr int SYNTHETIC_COPIES = 100;

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path SampleFolder() { return fs::path(VEXMAR_ASSETS_DIR) / "Vexmar" / "DB"; }

/// Copy `k` of a value: every id ("IM001", "GD034") gets the suffix "k<k>", row numbers move up.
nlohmann::json Renamed(const nlohmann::json& value, int k, const std::string& key, const std::regex& id) {
    if (value.is_string()) {
        const std::string suffix = std::to_string(k);
        std::string text = std::regex_replace(value.get<std::string>(), id, std::string("$1k").append(suffix));
        if (key == "n" && text.rfind("lbl_", 0) == 0) text.append(1, '_').append(suffix);
        return text;
    }
    if (value.is_number_integer() && (key == "id" || key == "hid")) return value.get<long long>() + 100000LL * k;
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = Renamed(it.value(), k, it.key(), id);
        return out;
    }
    return value;
}

/// Writes the synthetic folder once per process and returns its path.
fs::path SyntheticFolder() {
    const fs::path folder = fs::temp_directory_path() / ("vexmar-bench-tables." + std::to_string(::getpid()));
    if (fs::exists(folder / "dbs.txt")) return folder;
    fs::create_directories(folder);
    const std::regex id("\\b([A-Z]{2}[0-9]{3})\\b");
    const std::string index = ReadFile(SampleFolder() / "dbs.txt").value_or("");
    const TableIndex entries = TableIndex::Parse(index);
    for (const TableIndex::Entry& entry : entries.Entries()) {
        const nlohmann::json table = nlohmann::json::parse(ReadFile(SampleFolder() / entry.fileName).value_or("{}"));
        nlohmann::json rows = nlohmann::json::array();
        for (int k = 0; k < SYNTHETIC_COPIES; ++k)
            for (const auto& row : table.at("c")) rows.push_back(Renamed(row, k, "", id));
        std::ofstream(folder / entry.fileName, std::ios::binary) << nlohmann::json{{"c", rows}}.dump();
    }
    std::ofstream(folder / "dbs.txt", std::ios::binary) << index;
    return folder;
}

std::int64_t FolderBytes(const fs::path& folder) {
    std::int64_t bytes = 0;
    for (const auto& file : fs::directory_iterator(folder)) bytes += static_cast<std::int64_t>(file.file_size());
    return bytes;
}

void LoadFolder(benchmark::State& state, const fs::path& folder) {
    const TableLoader::FileReader read = [&folder](const std::string& name) { return ReadFile(folder / name); };
    std::size_t torqas = 0;
    for (auto _ : state) {
        const TableIndex index = TableIndex::Parse(ReadFile(folder / "dbs.txt").value_or(""));
        DatabaseTables tables;
        std::string error;
        if (!TableLoader::LoadAll(index, read, tables, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        torqas = tables.pTorqas.size();
        benchmark::DoNotOptimize(tables);
    }
    state.SetBytesProcessed(state.iterations() * FolderBytes(folder));
    state.counters["torqas"] = static_cast<double>(torqas);
}

void BM_LoadSampleFolder(benchmark::State& state) { LoadFolder(state, SampleFolder()); }
BENCHMARK(BM_LoadSampleFolder)->Unit(benchmark::kMillisecond);

void BM_LoadSyntheticFolder100x(benchmark::State& state) { LoadFolder(state, SyntheticFolder()); }
BENCHMARK(BM_LoadSyntheticFolder100x)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
