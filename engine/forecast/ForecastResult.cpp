// Forecast texts of a rule. The texts are built from the rule tree and the capture slots that
// matching filled; nothing here changes a rule.
#include "ForecastResult.h"

#include <cstring>
#include <utility>

namespace {

// The letters whose capture slots hold text that several parts share. GetForecastResultHelper
// sends elements with these letters through ProduceShared instead of ProduceElement.
constexpr char kSharedCaptureLetters[] = "XYZ";

// A zero letter means the element has no capture. It is tested first because strchr on a zero
// character would find the array's terminator and report a match.
bool IsSharedCapture(uint8_t letter) {
    return letter != 0 && std::strchr(kSharedCaptureLetters, letter) != nullptr;
}

// Entries must match byte for byte, length included. A null list contains nothing, so callers can
// pass optional exclusions straight through.
bool Contains(const AStringArray* list, const char* bytes, int length) {
    if (list == nullptr) {
        return false;
    }
    for (int i = 0; i < list->GetSize(); ++i) {
        const AString& entry = (*list)[i];
        if (entry.GetByteLength() == length &&
            std::memcmp(entry.GetString(), bytes, static_cast<size_t>(length)) == 0) {
            return true;
        }
    }
    return false;
}

// The lead byte is stored first and the trail byte second.
AString GbkChar(uint8_t lead, uint8_t trail) {
    const uint8_t bytes[2] = {lead, trail};
    return AString(2, bytes);
}

// Rule types that are one element rather than a list of parts. GetForecastResult produces such a
// rule as a single text and does not look at its parts.
bool IsSingleElement(uint8_t type) {
    return type == kRuleLiteral || type == kRuleFreeStretch || type == kRuleNumeral ||
           type == kRuleWordClass || type == kRulePairedWordClass;
}

}  // namespace

ForecastProducer::ForecastProducer(const ForecastData& data,
                                   CaptureSlots& slots,
                                   bool useChnPunct,
                                   FullWidthMark fullWidth,
                                   TraceSink trace)
    : m_data(data),
      m_slots(slots),
      m_useChnPunct(useChnPunct),
      m_fullWidth(std::move(fullWidth)),
      m_trace(std::move(trace)) {}

// Tracing is optional, and an empty sink drops the message.
void ForecastProducer::Trace(const char* text) const {
    if (m_trace) {
        m_trace(text);
    }
}

// A lead byte with the high bit set begins a two-byte character whose trail byte is endChars[1].
// If that trail is missing, the result is empty rather than half a character.
AString ForecastProducer::OutputChar(const ForecastRule& rule, bool forceFullWidth) {
    const auto lead = static_cast<uint8_t>(rule.endChars[0]);
    if (lead == 0) {
        return AString();
    }
    if (lead & 0x80) {
        const auto trail = static_cast<uint8_t>(rule.endChars[1]);
        return trail != 0 ? GbkChar(lead, trail) : AString();
    }
    // An ASCII mark is mapped only when full width is forced, or Chinese marks are on, and a
    // mapping is set. A mapping result of 0 keeps the single ASCII byte.
    const uint16_t code = (forceFullWidth || m_useChnPunct) && m_fullWidth
                              ? m_fullWidth(static_cast<char>(lead))
                              : 0;
    if (code == 0) {
        return AString(1, &lead);
    }
    // The mapping puts the lead byte in the low half. A code of 0x1234 therefore emits byte 0x34
    // and then 0x12.
    return GbkChar(static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8));
}

void ForecastProducer::AppendRuleCharToItems(AStringArray& items, const ForecastRule& rule) {
    // Every item gets the same mark. With no output character the mark is empty and the items keep
    // their text.
    const AString mark = OutputChar(rule, false);
    for (int i = 0; i < items.GetSize(); ++i) {
        items[i] = items[i] + mark;
    }
}

bool ForecastProducer::GetForecastResultHelper(const ForecastRule* element,
                                               AString& out,
                                               const AStringArray* exclusions) {
    // Out is emptied first, so a failed or empty production leaves no stale text behind.
    out.Empty();
    // The depth limit stops unbounded recursion, since JoinChildren and ProduceChoice call back
    // into this method for each child.
    if (element == nullptr || m_depth > kMaxForecastRuleDepth) {
        Trace("GetForecastResultHelper failed!!!");
        return false;
    }
    // Elements flagged as producing nothing succeed with empty text.
    if (element->flags & kRuleProducesNothing) {
        return true;
    }
    const int slotIndex = CaptureSlotOf(element->captureLetter);
    CaptureSlot* slot = slotIndex >= 0 ? &m_slots.slot[slotIndex] : nullptr;
    // An E capture that matched empty text produces nothing and counts as success.
    if (element->captureLetter == 'E' && slot->IsFilled() && slot->text[0] == 0) {
        return true;
    }
    // The depth is raised only around the production itself. It is lowered again before either
    // outcome returns, so nested calls see their true level.
    ++m_depth;
    uint16_t chosen = 0;
    const bool ok = IsSharedCapture(element->captureLetter)
                        ? ProduceShared(*element, *slot, out)
                        : ProduceElement(*element, slot, out, exclusions, chosen);
    --m_depth;
    if (!ok) {
        Trace("GetForecastResultHelper failed!!!");
    }
    return ok;
}

// X, Y and Z hold texts shared by several parts: the first part produced fills the slot, the
// others repeat it; a free slot is filled with a text the other two do not hold.
bool ForecastProducer::ProduceShared(const ForecastRule& element, CaptureSlot& slot,
                                     AString& out) {
    uint16_t chosen = 0;
    // A filled shared slot repeats its captured text. The exception is a paired class, which gives
    // the partner word of the captured one instead.
    if (slot.IsFilled() && element.type != kRulePairedWordClass) {
        out = AString(slot.text);
        return true;
    }
    if (slot.IsFilled()) {
        return ProduceClassWord(element, &slot, out, nullptr, chosen);
    }
    // The texts already held by the other filled shared slots become exclusions, so a fresh
    // production avoids repeating them. ProduceElement gets no slot, so choices and class words
    // pick freely among what is not excluded.
    AStringArray others;
    for (const char* letter = kSharedCaptureLetters; *letter != 0; ++letter) {
        const CaptureSlot& other = m_slots.slot[CaptureSlotOf(static_cast<uint8_t>(*letter))];
        if (&other != &slot && other.IsFilled()) {
            others.Add(AString(other.text));
        }
    }
    if (!ProduceElement(element, nullptr, out, &others, chosen)) {
        return false;
    }
    // The text and the index picked are stored so later parts with the same letter repeat them. If
    // Store fails, the production fails too.
    return slot.Store(out.GetString(), out.GetByteLength(), element.type, chosen);
}

bool ForecastProducer::ProduceElement(const ForecastRule& element, const CaptureSlot* slot,
                                      AString& out, const AStringArray* exclusions,
                                      uint16_t& chosen) {
    // Composite types join their children, and a literal is its own text. Stretches and numerals
    // can only repeat what matching captured, so they fail on an empty slot.
    switch (element.type) {
        case kRuleCyclic:
        case kRuleSequence:
        case kRuleSwitchablePair:
            return JoinChildren(element, out);
        case kRuleLiteral:
            out = element.Text().ToAString();
            return true;
        case kRuleFreeStretch:
        case kRuleNumeral:
            if (slot == nullptr || !slot->IsFilled()) {
                return false;
            }
            out = AString(slot->text);
            return true;
        case kRuleOptional:
        case kRuleAlternatives:
            return ProduceChoice(element, slot, out, exclusions, chosen);
        case kRuleWordClass:
        case kRulePairedWordClass:
            return ProduceClassWord(element, slot, out, exclusions, chosen);
        default:
            return true;  // types that produce nothing
    }
}

bool ForecastProducer::JoinChildren(const ForecastRule& element, AString& out) {
    // Children are produced in order and concatenated. The first child that fails ends the join
    // with false, and out may then hold the partial text.
    out.Empty();
    for (int i = 0; i < element.Children().GetSize(); ++i) {
        AString part;
        if (!GetForecastResultHelper(element.Children()[i], part, nullptr)) {
            return false;
        }
        out = out + part;
    }
    return true;
}

bool ForecastProducer::ProduceChoice(const ForecastRule& element, const CaptureSlot* slot,
                                     AString& out, const AStringArray* exclusions,
                                     uint16_t& chosen) {
    const int count = element.Children().GetSize();
    if (count == 0) {
        // Without alternatives an optional element is empty and a choice is a free stretch.
        if (element.type == kRuleOptional) {
            return true;
        }
        if (slot == nullptr || !slot->IsFilled()) {
            return false;
        }
        out = AString(slot->text);
        return true;
    }
    // M and N captures record which alternative matched. When their slot is filled, that
    // alternative is replayed, and a recorded index past the last child fails.
    const bool recordsChoice = element.captureLetter == 'M' || element.captureLetter == 'N';
    if (recordsChoice && slot->IsFilled()) {
        if (slot->number >= count) {
            return false;
        }
        chosen = slot->number;
        return GetForecastResultHelper(element.Children()[chosen], out, nullptr);
    }
    // With exclusions and more than one alternative, the alternatives are tried from last to first
    // and the first text not excluded wins. For alternatives "a", "b" and "c" with exclusions
    // {"c"}, the result is "b" with chosen 1.
    if (exclusions != nullptr && count > 1) {
        for (int i = count - 1; i >= 0; --i) {
            if (GetForecastResultHelper(element.Children()[i], out, nullptr) &&
                !Contains(exclusions, out.GetString(), out.GetByteLength())) {
                chosen = static_cast<uint16_t>(i);
                return true;
            }
        }
    }
    // The fallback is the first alternative, used even when it is excluded.
    chosen = 0;
    return GetForecastResultHelper(element.Children()[0], out, nullptr);
}

bool ForecastProducer::ProduceClassWord(const ForecastRule& element, const CaptureSlot* slot,
                                        AString& out, const AStringArray* exclusions,
                                        uint16_t& chosen) {
    const bool paired = element.type == kRulePairedWordClass;
    StoredTextList words;
    // A paired class looks in the second abstracts table and a plain class in the first. A failed
    // lookup or an empty word list fails the production.
    if (!m_data.abstracts[paired ? 1 : 0].Lookup(element.Text(), words) || words.GetSize() == 0) {
        Trace(paired ? "m_abstracts[m].Lookup3" : "m_abstracts[m].Lookup2");
        return false;
    }
    const int count = words.GetSize();
    if (slot != nullptr && slot->IsFilled()) {
        // A paired class gives the partner of the captured word (2k and 2k+1).
        const int number = paired ? (slot->number ^ 1) : slot->number;
        // For a captured index of 4 a paired class yields word 5, and for 5 it yields word 4. The
        // result must still lie inside the list.
        if (number >= count) {
            Trace(paired ? "m_abstracts[m].Lookup3-1" : "m_abstracts[m].Lookup2-1");
            return false;
        }
        chosen = static_cast<uint16_t>(number);
        out = words[number].ToAString();
        return true;
    }
    // With nothing captured, the list is scanned from the last word down and the first word not
    // excluded is taken. Contains is false for null exclusions, so without exclusions the last
    // word is taken. If every word is excluded, word 0 is used.
    for (int i = count - 1; i >= 0; --i) {
        if (!Contains(exclusions, words[i].GetString(), words[i].GetByteLength())) {
            chosen = static_cast<uint16_t>(i);
            out = words[i].ToAString();
            return true;
        }
    }
    chosen = 0;
    out = words[0].ToAString();
    return true;
}

bool ForecastProducer::GetForecastResult(const ForecastRule* rule, int firstPart,
                                         AStringArray& items, int section) {
    if (rule == nullptr) {
        return false;
    }
    // At most one text is added here. The result counts items that were already present before the
    // call as well.
    if (IsSingleElement(rule->type)) {
        AString text;
        if (GetForecastResultHelper(rule, text, nullptr)) {
            items.Add(text);
        }
        return items.GetSize() > 0;
    }
    const ForecastRule* parts = rule;
    if (rule->Children().GetSize() == 0 && rule->type != kRuleAlternatives) {
        // A childless rule stands for the rule its reference names; one step only, so a
        // reference to itself or round a circle cannot loop.
        const ForecastRule* named = m_data.RuleAt(section, rule->reference);
        if (named != nullptr && named->Children().GetSize() > 0) {
            parts = named;
        }
    }
    // A firstPart equal to the number of parts is accepted and adds no part texts.
    if (firstPart < 0 || firstPart > parts->Children().GetSize()) {
        Trace("GetForecastResult error1");
        return false;
    }
    // An alternatives rule gives one item per alternative from firstPart on, and alternatives that
    // fail are skipped.
    if (rule->type == kRuleAlternatives) {
        for (int i = firstPart; i < parts->Children().GetSize(); ++i) {
            AString text;
            if (GetForecastResultHelper(parts->Children()[i], text, nullptr)) {
                items.Add(text);
            }
        }
        return items.GetSize() > 0;
    }
    const int left = parts->Children().GetSize() - firstPart;
    // When one part remains and it is a set of alternatives, each alternative becomes its own item
    // instead of all being joined into one text.
    if (left == 1 && parts->Children()[firstPart]->type == kRuleAlternatives) {
        AddLastAlternatives(*parts->Children()[firstPart], items);
        return items.GetSize() > 0;
    }
    AddPartTexts(*parts, firstPart, items, section);
    return items.GetSize() > 0;
}

bool ForecastProducer::AddLastAlternatives(const ForecastRule& part, AStringArray& items) {
    const int slotIndex = CaptureSlotOf(part.captureLetter);
    const CaptureSlot* slot = slotIndex >= 0 ? &m_slots.slot[slotIndex] : nullptr;
    AString text;
    // A filled slot repeats the captured text as the single item, except for N, which replays the
    // recorded alternative by index. An index out of range fails.
    if (slot != nullptr && slot->IsFilled()) {
        if (part.captureLetter != 'N') {
            items.Add(AString(slot->text));
            return true;
        }
        if (slot->number >= part.Children().GetSize() ||
            !GetForecastResultHelper(part.Children()[slot->number], text, nullptr)) {
            return false;
        }
        items.Add(text);
        return true;
    }
    // With nothing captured, every alternative that can be produced becomes an item. The method
    // returns true even if none was added, and GetForecastResult decides on the item count.
    for (int i = 0; i < part.Children().GetSize(); ++i) {
        if (GetForecastResultHelper(part.Children()[i], text, nullptr)) {
            items.Add(text);
        }
    }
    return true;
}

bool ForecastProducer::AddPartTexts(const ForecastRule& parts, int firstPart,
                                    AStringArray& items, int section) {
    // The parts from firstPart on are joined into one item. Any part that fails drops the whole
    // item, and the method returns false without adding anything.
    AString joined;
    for (int i = firstPart; i < parts.Children().GetSize(); ++i) {
        const ForecastRule& part = *parts.Children()[i];
        AString text;
        if (!GetForecastResultHelper(&part, text, nullptr)) {
            return false;
        }
        // In a cyclic rule each non-empty part text is followed by its closing mark, always in
        // full-width form. In two-part sayings an ASCII '-' becomes two GBK dashes instead.
        if (parts.IsCyclic() && !text.IsEmpty()) {
            const bool dash = section == kSectionTwoPartSayings && part.endChars[0] == '-';
            text = text + (dash ? GbkChar(kGbkDash[0], kGbkDash[1]) + GbkChar(kGbkDash[0], kGbkDash[1])
                                : OutputChar(part, true));
        }
        joined = joined + text;
    }
    // An empty joined text adds no item.
    if (!joined.IsEmpty()) {
        items.Add(joined);
    }
    return true;
}
