// Cost of one durable storage write: a transaction per write in WAL mode, with
// synchronous=NORMAL (survives the process being killed) and FULL (also survives power loss).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "host/services/storage.h"

namespace {

namespace fs = std::filesystem;
using town::ST;
using town::storageBackend;
using town::Value;

fs::path benchDir() {
  return fs::temp_directory_path() / ("town_storage_bench_" + std::to_string(getpid()));
}

void openFresh(bool fullSync) {
  storageBackend().reset();
  fs::remove_all(benchDir());
  storageBackend().open(benchDir() / "storage.sqlite", town::StorageOptions{fullSync});
}

// A saved layout about the size of a furnished floor: 200 entries with positions and children.
Value layoutTable() {
  Value list = Value::list({});
  for (int i = 0; i < 200; ++i) {
    Value params = Value::object({{"position", Value(town::Point(i * 10.5f, 300))},
                                  {"z", Value(-10 * i)},
                                  {"tag", Value(i % 7 + 1)}});
    list.push(Value::object({{"node", Value("D_food")}, {"params", params}}));
  }
  return Value::object({{"11", Value::object({{"1", list}})}});
}

void BM_SetNumber(benchmark::State& state) {
  openFresh(state.range(0) != 0);
  double n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ST.setNumber("BAKERY_CAKE_PHOTO_NUM", ++n));
  storageBackend().reset();
  fs::remove_all(benchDir());
}
BENCHMARK(BM_SetNumber)->Arg(0)->Arg(1)->ArgName("fullSync")->Unit(benchmark::kMicrosecond);

void BM_SetSavedLayout(benchmark::State& state) {
  openFresh(state.range(0) != 0);
  Value layout = layoutTable();
  for (auto _ : state) benchmark::DoNotOptimize(ST.setTable("MARKET_NOW_UI_CONFIGS", layout));
  storageBackend().reset();
  fs::remove_all(benchDir());
}
BENCHMARK(BM_SetSavedLayout)->Arg(0)->Arg(1)->ArgName("fullSync")->Unit(benchmark::kMicrosecond);

void BM_GetSavedLayout(benchmark::State& state) {
  openFresh(false);
  ST.setTable("MARKET_NOW_UI_CONFIGS", layoutTable());
  for (auto _ : state) benchmark::DoNotOptimize(ST.getTable("MARKET_NOW_UI_CONFIGS"));
  storageBackend().reset();
  fs::remove_all(benchDir());
}
BENCHMARK(BM_GetSavedLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
