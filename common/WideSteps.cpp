/*
 * Works out once per process whether the processor reports AVX2, which is always false in builds
 * without ZLT_WIDE_STEPS, and combines it with a flag that tests may change at any time.
 */
#include "WideSteps.h"

#include <atomic>

namespace {

bool ProcessorHasWideSteps() {
#ifdef ZLT_WIDE_STEPS
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

std::atomic<bool> g_allowed{true};

}  // namespace

bool WideStepsWanted() {
    static const bool available = ProcessorHasWideSteps();
    return available && g_allowed.load(std::memory_order_relaxed);
}

void AllowWideSteps(bool allowed) {
    g_allowed.store(allowed, std::memory_order_relaxed);
}
