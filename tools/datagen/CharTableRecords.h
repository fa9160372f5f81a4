// The records of the character files, made from the content: the reading tables
// ("ch2pypz1.bin" for the GB2312 characters, "ch2pypz2.bin" for the other GBK characters),
// the common-character readings ("ch2py.bin") and the stroke table ("bihuaku.bin").
#pragma once

#include <vector>

#include "Ch2PyTable.h"
#include "ContentModel.h"
#include "PinyinZiTable.h"
#include "StrokeTable.h"

namespace zlt::datagen {

// Common characters carry this class in their flags; the others carry 0.
constexpr std::uint8_t kCommonCharClass = 1;

// The characters of one file by GBK code: file 1 (Mask8) holds the GB2312 characters with
// tone masks, file 2 (List16) the others with tone lists. Readings keep their order and are
// spelled in the engine's compact form (zhag, jv), which its queries expand.
std::vector<PinyinZiRecord> PinyinZiRecordsOf(const DataContent& content, PinyinZiTones file);

// The GB2312 characters with their readings, by GBK code, spelled as above.
std::vector<Ch2PyRecord> Ch2PyRecordsOf(const DataContent& content);

// Per syllable (full spelling), its characters in candidate order listed under the classes of
// their first three strokes. A character of fewer strokes is listed as if the missing ones
// were of class 0. Syllables none of whose characters has strokes are left out, so the
// engine keeps their candidates when stroke keys are typed.
std::vector<StrokeEntry> StrokeEntriesOf(const DataContent& content);

}  // namespace zlt::datagen
