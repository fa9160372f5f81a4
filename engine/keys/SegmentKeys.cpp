// Key-string steps of the segment editing.
#include "SegmentKeys.h"

#include "SeparatorKeys.h"
#include "ToneSuffix.h"

AString CutAtToneAndSeparators(const AString& keys) {
    AString cut = keys;
    cut.SpanExcluding(kToneDigits);
    cut.SpanExcluding(g_separatorKeys);
    return cut;
}

AString CopyPrefixIgnoringQuotes(const AString& pinyin, int n) {
    if (n <= 0) {
        return AString();
    }
    int counted = 0;
    int end = 0;
    // Counting stops at the n-th letter, so a following apostrophe is left out: "xi'an" with n = 2
    // gives "xi".
    while (end < pinyin.GetByteLength() && counted < n) {
        if (pinyin[end] != '\'') {
            ++counted;
        }
        ++end;
    }
    return pinyin.Left(end);
}
