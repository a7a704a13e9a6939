#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/LargeNumber.h"
#include "core/Utils.h"

namespace {

// Enough operands that the branch predictor cannot learn the sequence; a power of two so the
// index wraps with a mask.
constexpr std::size_t kOperands = 1 << 14;

// Amounts as the game has them: mantissas across [1, 10), one in eight negative, exponents mixed
// from 0 to 60 so that about half the pairs are close enough to be added digit by digit.
std::vector<LargeNumber> Operands(std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::vector<LargeNumber> v;
    v.reserve(kOperands);
    for (std::size_t i = 0; i < kOperands; ++i) {
        const double m = mantissa(rng);
        v.push_back(LargeNumber::FromParts(rng() % 8 == 0 ? -m : m, static_cast<std::int64_t>(rng() % 61)));
    }
    return v;
}

template <typename Op>
void Binary(benchmark::State& state, Op op) {
    const std::vector<LargeNumber> a = Operands(1), b = Operands(2);
    const LargeNumber* pa = a.data();
    const LargeNumber* pb = b.data();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(op(pa[i], pb[i]));
        i = (i + 1) & (kOperands - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

// The loop alone (loads, index, result kept), for reading the others net of it.
void BM_LargeNumberLoopOnly(benchmark::State& state) {
    Binary(state, [](LargeNumber x, LargeNumber y) { return x.exponent ^ y.exponent; });
}
void BM_LargeNumberAdd(benchmark::State& state) {
    Binary(state, [](LargeNumber x, LargeNumber y) { return x + y; });
}
void BM_LargeNumberMultiply(benchmark::State& state) {
    Binary(state, [](LargeNumber x, LargeNumber y) { return x * y; });
}
void BM_LargeNumberCompare(benchmark::State& state) {
    Binary(state, [](LargeNumber x, LargeNumber y) { return x > y; });
}

void BM_LargeNumberParse(benchmark::State& state) {
    std::vector<std::string> texts;
    for (const LargeNumber& v : Operands(3)) texts.push_back(v.ToString());
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LargeNumber::Parse(texts[i]));
        i = (i + 1) & (kOperands - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LargeNumberToString(benchmark::State& state) {
    const std::vector<LargeNumber> v = Operands(4);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v[i].ToString());
        i = (i + 1) & (kOperands - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

// The same texts written into a buffer of the caller's: ToString's cost without the allocation
// (the texts are longer than std::string keeps inline).
void BM_LargeNumberWriteString(benchmark::State& state) {
    const std::vector<LargeNumber> v = Operands(4);
    char buf[LargeNumber::kTextCapacity];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v[i].WriteString(buf));
        benchmark::DoNotOptimize(buf);
        i = (i + 1) & (kOperands - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LargeNumberFormatNumber(benchmark::State& state) {
    const std::vector<LargeNumber> v = Operands(5);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Scripts::Utils::FormatNumber(v[i]));
        i = (i + 1) & (kOperands - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LargeNumberFormatNumberDouble(benchmark::State& state) {
    std::vector<double> v;
    for (const LargeNumber& n : Operands(6)) v.push_back(n.Abs().ToDouble());
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Scripts::Utils::FormatNumber(v[i]));
        i = (i + 1) & (kOperands - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_LargeNumberLoopOnly);
BENCHMARK(BM_LargeNumberAdd);
BENCHMARK(BM_LargeNumberMultiply);
BENCHMARK(BM_LargeNumberCompare);
BENCHMARK(BM_LargeNumberParse);
BENCHMARK(BM_LargeNumberToString);
BENCHMARK(BM_LargeNumberWriteString);
BENCHMARK(BM_LargeNumberFormatNumber);
BENCHMARK(BM_LargeNumberFormatNumberDouble);

}  // namespace
