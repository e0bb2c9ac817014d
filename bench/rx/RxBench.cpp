// Steady-state cost of rx dispatch. Every benchmark reports `allocs`, the heap allocations
// per iteration, which must stay 0: subscriptions allocate when they are made, never when
// they deliver.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "AllocCounter.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Time.h"
#include "platform/rx/FrameTicks.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Timers.h"

namespace {

constexpr int kSubscribers = 10;

struct BenchMsg {
  int id = 0;
  int data = 0;
};

// Runs the timed loop and reports the allocations it made per iteration.
template <class Body>
void RunCountingAllocs(benchmark::State& state, Body&& body) {
  const std::size_t before = AllocCount();
  for (auto _ : state) body();
  const std::size_t allocs = AllocCount() - before;
  state.counters["allocs"] =
      state.iterations() > 0 ? static_cast<double>(allocs) / static_cast<double>(state.iterations()) : 0.0;
}

void BM_ValueCellSetWithTenSubscribers(benchmark::State& state) {
  rx::ReactiveProperty<int> coin(0);
  rx::SubscriptionSet dis;
  long long sum = 0;
  for (int i = 0; i < kSubscribers; ++i) coin.Subscribe([&sum](const int& v) { sum += v; }).AddTo(dis);
  int value = 0;
  RunCountingAllocs(state, [&] { coin = ++value; });
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ValueCellSetWithTenSubscribers);

void BM_BrokerPublishToTenReceivers(benchmark::State& state) {
  rx::MessageBroker broker;
  rx::SubscriptionSet dis;
  long long sum = 0;
  for (int i = 0; i < kSubscribers; ++i) {
    // Receivers filter by id, as the game's do.
    broker.Receive<BenchMsg>()
        .Where([](const BenchMsg& m) { return m.id == 1001; })
        .Subscribe([&sum](const BenchMsg& m) { sum += m.data; })
        .AddTo(dis);
  }
  int data = 0;
  RunCountingAllocs(state, [&] { broker.Publish(BenchMsg{1001, ++data}); });
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_BrokerPublishToTenReceivers);

// One frame's Update and LateUpdate phases with ten intervals and two frame ticks running.
void BM_FrameWithTenIntervalsAndTicks(benchmark::State& state) {
  Time::Reset();
  rx::SubscriptionSet dis;
  long long ticks = 0;
  for (int i = 0; i < kSubscribers; ++i) rx::Interval(0.05 * (i + 1)).Subscribe([&ticks] { ++ticks; }).AddTo(dis);
  rx::EveryUpdate().Subscribe([&ticks] { ++ticks; }).AddTo(dis);
  rx::EveryLateUpdate().Subscribe([&ticks] { ++ticks; }).AddTo(dis);
  RunCountingAllocs(state, [] {
    Time::Advance(1.f / 60.f);
    FrameLoop::RunPhase(FramePhase::Update);
    FrameLoop::RunPhase(FramePhase::LateUpdate);
  });
  benchmark::DoNotOptimize(ticks);
  dis.Clear();
  Time::Reset();
}
BENCHMARK(BM_FrameWithTenIntervalsAndTicks);

}  // namespace
