// Producing forecast texts from a rule: the parts after the matched ones, with captured texts,
// alternatives and class words filled in from the capture slots.
#pragma once

#include <cstdint>
#include <functional>

#include "AString.h"
#include "AStringArray.h"
#include "ForecastCapture.h"
#include "ForecastData.h"

// Two GBK dashes stand for an ASCII '-' after a part of a two-part saying.
constexpr uint8_t kGbkDash[2] = {0xA1, 0xAA};

class ForecastProducer {
  public:
    // The GBK code (lead byte in the low half) of the Chinese full-width form of an ASCII
    // mark, or 0 when it has none.
    using FullWidthMark = std::function<uint16_t(char)>;
    using TraceSink = std::function<void(const char*)>;

    ForecastProducer(const ForecastData& data,
                     CaptureSlots& slots,
                     bool useChnPunct,
                     FullWidthMark fullWidth,
                     TraceSink trace);

    // Adds the forecast texts of rule from part firstPart on; true when items holds any.
    bool GetForecastResult(const ForecastRule* rule, int firstPart, AStringArray& items,
                           int section);
    // The text of one element into out; exclusions (may be null) are texts not to pick.
    bool GetForecastResultHelper(const ForecastRule* element, AString& out,
                                 const AStringArray* exclusions);
    // Appends the rule's output character to every item.
    void AppendRuleCharToItems(AStringArray& items, const ForecastRule& rule);
    // The rule's output character: its first end character, an ASCII mark in full-width
    // form when forced or when Chinese marks are on.
    AString OutputChar(const ForecastRule& rule, bool forceFullWidth);

  private:
    bool ProduceShared(const ForecastRule& element, CaptureSlot& slot, AString& out);
    bool ProduceElement(const ForecastRule& element, const CaptureSlot* slot, AString& out,
                        const AStringArray* exclusions, uint16_t& chosen);
    bool ProduceChoice(const ForecastRule& element, const CaptureSlot* slot, AString& out,
                       const AStringArray* exclusions, uint16_t& chosen);
    bool ProduceClassWord(const ForecastRule& element, const CaptureSlot* slot, AString& out,
                          const AStringArray* exclusions, uint16_t& chosen);
    bool JoinChildren(const ForecastRule& element, AString& out);
    bool AddPartTexts(const ForecastRule& parts, int firstPart, AStringArray& items,
                      int section);
    bool AddLastAlternatives(const ForecastRule& part, AStringArray& items);
    void Trace(const char* text) const;

    const ForecastData& m_data;
    CaptureSlots& m_slots;
    bool m_useChnPunct;
    FullWidthMark m_fullWidth;
    TraceSink m_trace;
    int m_depth = 0;
};
