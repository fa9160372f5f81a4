// One forecast attempt over the committed text: which rules the first-character index offers
// for a stretch, how a cyclic saying or a sequence rule matches it, and how the rule in
// progress goes on with the next commit. The engine keeps the state between attempts; this
// class only reads and updates it.
#pragma once

#include <functional>

#include "AStringArray.h"
#include "ForecastCapture.h"
#include "ForecastData.h"
#include "ForecastMatcher.h"
#include "ForecastProgress.h"
#include "ForecastResult.h"
#include "ForecastText.h"

// A continuation looks this far (bytes) past the end of the last match, no further.
constexpr int kCyclicContinuationBytes = 40;
constexpr int kSequenceContinuationBytes = 18;

// The engine's forecast state that an attempt reads and updates.
struct ForecastRunState {
    ForecastProgress& progress;
    int& matchEnd;        // byte position in the text where the last match ended (-1 none)
    int& keepRequest;     // set when a failed continuation asks to keep the rule
    uint16_t& ruleFlags;  // flags of the rule that made the items
};

class ForecastRun {
  public:
    using TraceSink = std::function<void(const char*)>;

    ForecastRun(const ForecastData& data,
                CaptureSlots& slots,
                ForecastRunState state,
                bool useChnPunct,
                FullWidthOf fullWidth,
                TraceSink trace);

    // Tries the rules indexed under the stretch's first character, "XX" and "DD" in every
    // section; true when one matched text[position..end) and made items.
    bool FromBuffer(const char* text, int position, int end, AStringArray& items);
    // One rule against text[start..end); continuation: the rule in progress with the stretch
    // just committed. True when items were made.
    bool Apply(const char* text,
               int start,
               int end,
               AStringArray& items,
               int section,
               int ruleNumber,
               bool continuation);

  private:
    // One rule of one section being tried on the text.
    struct Attempt {
        const char* text;
        int section;
        int ruleNumber;
        const ForecastRule& rule;
        ForecastMatcher matcher;
    };
    bool IsOfferedByIndex(const ForecastRule& rule, const char* text, int position, int end) const;
    bool ApplyCyclic(Attempt& at, int start, int end, AStringArray& items);
    bool CyclicPartMatches(Attempt& at, const ForecastParts& parts, int k, int start, int end);
    bool FinishCyclicByHand(Attempt& at, const ForecastParts& parts, int end, AStringArray& items);
    bool ApplySequence(Attempt& at, int start, int end, AStringArray& items, bool turned);
    bool OfferRestOfTypedPart(Attempt& at,
                              const ForecastParts& parts,
                              int firstPart,
                              int from,
                              int firstTyped,
                              int end,
                              AStringArray& items);
    bool ContinueCyclic(Attempt& at, int start, int end, AStringArray& items);
    bool ContinueSequence(Attempt& at, int end, AStringArray& items);
    void ProduceNextPart(Attempt& at, const ForecastParts& parts, int next, AStringArray& items);
    void ProduceFromPart(Attempt& at,
                         const ForecastParts& parts,
                         int first,
                         bool turned,
                         AStringArray& items);
    bool IsSeparatorOfPart(const ForecastParts& parts,
                           int k,
                           const char* character,
                           Attempt& at) const;

    const ForecastData& m_data;
    CaptureSlots& m_slots;
    ForecastRunState m_state;
    ForecastProducer m_producer;
    FullWidthOf m_fullWidth;
    TraceSink m_trace;
};
