// One converted segment of the composition, and the typed array of them.
#pragma once

#include "AArray.h"
#include "AString.h"
#include "CandidateRecord.h"

struct SegmentItem {
    AString keys;                                             // the typed keys of the segment
    AString text;                                             // its converted GBK text
    CandidateRecord record = MakeCandidateRecord(CAND_CHAR);  // the candidate chosen for it
};

using SegmentArray = AArray<SegmentItem>;
