// How a save of the phrase dictionary waits for a reader to let go of a file. Windows refuses
// to replace a file that another process holds open, and the load of a second server, the
// tutorial or a dialog's engine holds each file only while it reads it: the replace is tried
// again after short pauses, until a bound.
#pragma once

// The most a save pauses, summed, for one file before it gives up (its learning then stays
// for the next save).
constexpr int kReplaceRetryMs = 1500;

// The pause before the next try. The first is short, each next one twice as long up to
// kLongestReplacePauseMs.
constexpr int kFirstReplacePauseMs = 10;
constexpr int kLongestReplacePauseMs = 200;

// Stands in for the pause (tests: lets a holder go or counts the pauses); null: sleeps.
using ReplacePause = void (*)(int milliseconds);
void SetReplacePause(ReplacePause pause);
void PauseBeforeReplaceRetry(int milliseconds);
