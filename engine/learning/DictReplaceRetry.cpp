/*
 * Process-wide pause hook: when one is set, PauseBeforeReplaceRetry calls it instead of sleeping
 * the current thread for the given milliseconds.
 */
#include "DictReplaceRetry.h"

#include <chrono>
#include <thread>

namespace {

ReplacePause g_pause = nullptr;

}  // namespace

void SetReplacePause(ReplacePause pause) {
    g_pause = pause;
}

void PauseBeforeReplaceRetry(int milliseconds) {
    if (g_pause != nullptr) {
        g_pause(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
