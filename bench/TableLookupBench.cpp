// `GetByID` on a table of 1,000, 10,000 and 100,000 rows: the index built when the rows are first
// looked up, beside the linear search it replaced. Run from a release build:
// build/release/bench/TableLookupBench
#include <benchmark/benchmark.h>

#include "bench/Compare.h"

#include <memory>
#include <string>

#include "data/B_Collection.h"

namespace {

struct Row {
    std::string id;
    int value = 0;
};

constexpr int LOOKUPS = 1000;

void BM_GetByID(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    B_TextIdCollection<Row> table;
    for (int i = 0; i < n; ++i) table.c.push_back(std::make_shared<Row>(Row{"SK" + std::to_string(i), i}));
    std::vector<std::string> ids;
    for (int i = 0; i < LOOKUPS; ++i) ids.push_back("SK" + std::to_string((i * 7919) % n));
    table.GetByID(ids.front());   // the index is built on the first look-up
    long sum = 0;
    bench::Compare(
        state,
        [&] {
            return bench::Micros([&] {
                       for (const std::string& id : ids) sum += table.GetByID(id)->value;
                   }) /
                   LOOKUPS;
        },
        [&] {
            return bench::Micros([&] {
                       for (const std::string& id : ids) sum += FindRowById(table.c, id)->value;
                   }) /
                   LOOKUPS;
        },
        bench::Goal::MICROS, 0.5);
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = n;
}
BENCHMARK(BM_GetByID)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

} // namespace
