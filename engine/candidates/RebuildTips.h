// The tips that the candidate rebuild shows in the status pane after a key: their texts and
// the counters that make them take turns, so that the same hint does not stand after every
// key.
#pragma once

// Counters of the rotating tips; they live as long as the engine.
struct RebuildTipCounters {
    int tone = 0;      // keys typed: every second one may show the toned-pinyin tip
    int segment = 0;   // keys typed with converted segments: picks one of three hints
    int rotating = 0;  // 0 to kRotatingTipCount - 1: picks the general tip
    int simplify = 0;  // 0 or 1: which of the two shorthand tips comes next
};

constexpr int kRotatingTipCount = 12;

// What a tip from the rotation is; the texts are English, for translation.
// Returns the tip for the counters' turn (null when this turn has none) and moves on.
const char* NextRotatingTip(RebuildTipCounters& counters);

// The toned-pinyin tip for one syllable with a tone digit, or null on the off turns;
// advances the tone counter.
const char* NextToneTip(RebuildTipCounters& counters, bool tonedSyllable);

// Which host hint the segment rotation offers: 0 the Alt+I hint, 1 the repeat hint, 2 the
// revert hint. Advances the segment counter.
int NextSegmentHint(RebuildTipCounters& counters);
constexpr int kAltIHint = 0;
constexpr int kRepeatHint = 1;
constexpr int kRevertHint = 2;

// The v-mode tip (GBK) for a key string that starts with the v-mode letter: single when the
// letter stands alone.
const char* VModeTipText(bool shuangPin, int shuangPinScheme, bool chineseUi, bool single);
