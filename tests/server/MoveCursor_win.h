// Puts the mouse cursor at a screen point for a test that reads it back (GetCursorPos), as the
// windows that follow a drag do.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

// The display reports a warped pointer late: the events of an earlier warp, handled at the
// next look at the queue, could put the cursor back. The queue is looked at (without taking a
// message) until the cursor stays where it was put.
inline void MoveCursorTo(POINT target) {
    constexpr int kSettleRounds = 200;
    constexpr int kStableReads = 3;
    int stable = 0;
    for (int round = 0; round < kSettleRounds && stable < kStableReads; ++round) {
        SetCursorPos(target.x, target.y);
        Sleep(5);
        MSG message;
        PeekMessageW(&message, nullptr, WM_NULL, WM_NULL, PM_NOREMOVE | PM_NOYIELD);
        POINT now = {};
        GetCursorPos(&now);
        stable = now.x == target.x && now.y == target.y ? stable + 1 : 0;
    }
    POINT now = {};
    GetCursorPos(&now);
    ASSERT_EQ(target.x, now.x);
    ASSERT_EQ(target.y, now.y);
}
