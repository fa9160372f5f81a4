// Matching committed text against forecast rule elements: a backtracking matcher over text of
// two-byte characters that fills the capture slots on the way and restores them when an
// attempt fails. One matcher serves one section of the rules for one attempt.
#pragma once

#include <functional>
#include <vector>

#include "AString.h"
#include "ForecastCapture.h"
#include "ForecastData.h"
#include "ForecastResult.h"

using ForecastParts = std::vector<const ForecastRule*>;

// The first element of the tree (the element itself included, depth first) whose flags have
// any bit of mask and that has children, or null.
const ForecastRule* FindFirstBranch(const ForecastRule& element, uint16_t mask);
// The parts in turned order: those from split on first, the trigger parts after them.
ForecastParts RotateRuleParts(const ForecastParts& parts, int split);

class ForecastMatcher {
  public:
    using TraceSink = std::function<void(const char*)>;

    ForecastMatcher(const ForecastData& data,
                    CaptureSlots& slots,
                    ForecastProducer& producer,
                    int section,
                    TraceSink trace);

    // True when the element matches exactly text[start..end).
    bool MatchForecastRules(const char* text, int start, int end, const ForecastRule* element);
    // True when parts first to last-1 match text[start..end) one after the other.
    bool MatchForecastRuleCore(const char* text,
                               const ForecastParts& parts,
                               int first,
                               int last,
                               int start,
                               int end);
    // True when text[start..end) is the beginning of what the part produces; rest is the
    // remainder of that text.
    bool CheckSwitchable(const char* text,
                         int start,
                         int end,
                         const ForecastRule* part,
                         AString& rest);

    // The parts of an element as matching sees them: its children (less the first child of
    // the shortened branch), or those of the rule a childless sequence refers to.
    ForecastParts PartsOf(const ForecastRule& element) const;
    // A childless sequence stands for the rule its reference names (followed a few steps).
    const ForecastRule* ResolveRuleRef(const ForecastRule* rule) const;
    // Matching takes the branch as if its first child were not there (null: none).
    void SetShortenedBranch(const ForecastRule* branch) { m_shortened = branch; }
    const ForecastRule* ShortenedBranch() const { return m_shortened; }
    // The joined texts of parts from first on; false when one cannot be produced.
    bool ProduceParts(const ForecastParts& parts, int first, AString& out);

  private:
    bool MatchElement(const char* text, int start, int end, const ForecastRule& element);
    bool MatchSequence(const char* text, int start, int end, const ForecastRule& element);
    bool MatchLiteral(const char* text, int start, int end, const ForecastRule& element);
    bool MatchStretch(const char* text,
                      int start,
                      int end,
                      const ForecastRule& element,
                      bool numerals);
    bool MatchChoice(const char* text, int start, int end, const ForecastRule& element);
    bool MatchPair(const char* text, int start, int end, const ForecastRule& element);
    bool MatchClassWord(const char* text, int start, int end, const ForecastRule& element);
    bool SwitchableSequence(const char* text,
                            int start,
                            int end,
                            const ForecastRule& element,
                            AString& rest);
    bool PassesEdgeTexts(const char* text, int start, int end, const ForecastRule& element) const;
    bool FitsLengthBounds(const ForecastRule& element, int bytes) const;
    void LengthRange(const ForecastRule& element, int available, int& low, int& high) const;
    bool Capture(const ForecastRule& element,
                 const char* text,
                 int start,
                 int end,
                 uint16_t number);
    CaptureSlot* SlotOf(const ForecastRule& element);
    bool IsClassWordTaken(const ForecastRule& element, const char* bytes, int length);

    const ForecastData& m_data;
    CaptureSlots& m_slots;
    ForecastProducer& m_producer;
    int m_section;
    TraceSink m_trace;
    const ForecastRule* m_shortened = nullptr;
    int m_depth = 0;
};
