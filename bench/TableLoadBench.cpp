// Loading a data folder: reading the index and every table file, parsing the rows and building
// the prepared arrays. Measured on the shipped English folder and on a synthetic folder 100
// times its size, written at start into a temporary folder (every id renamed per copy, so
// lookups and links behave as in a real table of that size). Reports MB/s of table text. And
// the load of about 3.3 MB of such tables held in memory beside simdjson's DOM parse of the
// same bytes. Run from a release build: build/release/bench/TableLoadBench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <map>

#include <nlohmann/json.hpp>

#include "bench/BenchCompare.h"
#include "data/TableLoader.h"
#include "engine/io/JsonOnDemand.h"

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

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// `text` with every id ("IM001": two capitals and three digits, standing alone) suffixed.
std::string RenameIds(const std::string& text, const std::string& suffix) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        const bool starts = i + 5 <= text.size() && (i == 0 || !IsWordChar(text[i - 1]));
        if (!starts) continue;
        const bool id = std::isupper(static_cast<unsigned char>(text[i])) &&
                        std::isupper(static_cast<unsigned char>(text[i + 1])) &&
                        std::isdigit(static_cast<unsigned char>(text[i + 2])) &&
                        std::isdigit(static_cast<unsigned char>(text[i + 3])) &&
                        std::isdigit(static_cast<unsigned char>(text[i + 4])) &&
                        (i + 5 == text.size() || !IsWordChar(text[i + 5]));
        if (!id) continue;
        out.append(text, i + 1, 4);
        out.append(1, 'k').append(suffix);
        i += 4;
    }
    return out;
}

/// Copy `k` of a value: every id ("IM001", "GD034") gets the suffix "k<k>", row numbers move up.
nlohmann::json Renamed(const nlohmann::json& value, int k, const std::string& key) {
    if (value.is_string()) {
        const std::string suffix = std::to_string(k);
        std::string text = RenameIds(value.get<std::string>(), suffix);
        if (key == "n" && text.rfind("lbl_", 0) == 0) text.append(1, '_').append(suffix);
        return text;
    }
    if (value.is_number_integer() && (key == "id" || key == "hid")) return value.get<long long>() + 100000LL * k;
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = Renamed(it.value(), k, it.key());
        return out;
    }
    return value;
}

/// `copies` copies of every shipped table, in memory, by file name.
std::map<std::string, std::string> SyntheticTables(const TableIndex& index, int copies) {
    std::map<std::string, std::string> files;
    for (const TableIndex::Entry& entry : index.Entries()) {
        const nlohmann::json table = nlohmann::json::parse(ReadFile(SampleFolder() / entry.fileName).value_or("{}"));
        nlohmann::json rows = nlohmann::json::array();
        for (int k = 0; k < copies; ++k)
            for (const auto& row : table.at("c")) rows.push_back(Renamed(row, k, ""));
        files[entry.fileName] = nlohmann::json{{"c", rows}}.dump();
    }
    return files;
}

/// Writes the synthetic folder (removed again by the benchmark that uses it) and returns its path.
fs::path SyntheticFolder() {
    const fs::path folder = fs::temp_directory_path() / ("vexmar-bench-tables." + std::to_string(::getpid()));
    if (fs::exists(folder / "dbs.txt")) return folder;
    fs::create_directories(folder);
    const std::string index = ReadFile(SampleFolder() / "dbs.txt").value_or("");
    const TableIndex entries = TableIndex::Parse(index);
    for (const TableIndex::Entry& entry : entries.Entries()) {
        const nlohmann::json table = nlohmann::json::parse(ReadFile(SampleFolder() / entry.fileName).value_or("{}"));
        nlohmann::json rows = nlohmann::json::array();
        for (int k = 0; k < SYNTHETIC_COPIES; ++k)
            for (const auto& row : table.at("c")) rows.push_back(Renamed(row, k, ""));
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

void BM_LoadSyntheticFolder100x(benchmark::State& state) {
    const fs::path folder = SyntheticFolder();
    LoadFolder(state, folder);
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_LoadSyntheticFolder100x)->Unit(benchmark::kMillisecond)->Iterations(2);

// About 3.3 MB of table text: our load (parse, bind into the rows, prepared arrays) beside
// simdjson's DOM parse of every file. "speed" is ours as a share of the DOM parse's speed.
void BM_LoadTablesBesideSimdjsonDom(benchmark::State& state) {
    const std::string indexText = ReadFile(SampleFolder() / "dbs.txt").value_or("");
    const TableIndex index = TableIndex::Parse(indexText);
    const std::map<std::string, std::string> files = SyntheticTables(index, 46);
    std::vector<simdjson::padded_string> padded;
    std::size_t bytes = 0;
    for (const auto& [name, text] : files) {
        padded.emplace_back(text);
        bytes += text.size();
    }
    const TableLoader::FileReader read = [&files](const std::string& name) -> std::optional<std::string> {
        const auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    std::size_t rows = 0;
    bool failed = false;
    std::string error;
    auto ours = [&] {
        DatabaseTables tables;
        failed = failed || !TableLoader::LoadAll(index, read, tables, error);
        rows += tables.pTorqas.size();
    };
    simdjson::dom::parser parser;
    auto baseline = [&] {
        for (const simdjson::padded_string& text : padded) {
            simdjson::dom::element root;
            failed = failed || parser.parse(text).get(root) != simdjson::SUCCESS;
            rows += root.is_object() ? 1 : 0;
        }
    };
    bench::CompareBeside(state, 1, ours, baseline);
    if (failed) state.SkipWithError(error.empty() ? "a file did not parse" : error.c_str());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["speed"] = state.counters["ratio"] > 0 ? 1.0 / state.counters["ratio"] : 0.0;
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_LoadTablesBesideSimdjsonDom)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
