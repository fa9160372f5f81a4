// The backtracking matcher of the word forecast. Shorter stretches are tried first and the
// first complete assignment wins; capture slots are saved before each attempt and restored
// when it fails, so a failed attempt leaves no capture behind.
#include "ForecastMatcher.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "ForecastText.h"

namespace {

// Rules can refer to rules and nest; past this depth an attempt fails, so a reference that
// leads back to itself ends instead of recursing without bound.
constexpr int kMaxMatchDepth = 64;
// ResolveRuleRef checks one rule per step and follows at most this many references in a loop, so a
// chain that needs more than seven references to reach a concrete rule resolves to null.
constexpr int kMaxReferenceSteps = 8;

// M and N record which child of a choice matched rather than pinning text: a filled M or N slot
// does not force the stretch to equal its text, and MatchChoice then tries only the recorded
// child.
bool RecordsChoice(uint8_t letter) {
    return letter == 'M' || letter == 'N';
}

// X, Y and Z are the slots among which one paired class word may be held only once;
// IsClassWordTaken checks them.
bool IsSharedCapture(uint8_t letter) {
    return letter == 'X' || letter == 'Y' || letter == 'Z';
}

// Ties the matcher's shared depth counter to one call's lifetime: raised on construction, lowered
// on destruction, so every return path restores it; copying is deleted so the count is lowered
// exactly once.
class DepthGuard {
  public:
    explicit DepthGuard(int& depth) : m_depth(++depth) {}
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    // Compares the already raised value, so a call at depth 64 still runs and the 65th nested call
    // fails.
    bool TooDeep() const { return m_depth > kMaxMatchDepth; }

  private:
    int& m_depth;
};

}  // namespace

// Depth-first in child order: the element itself wins when it has any mask flag and at least one
// child, else the first such descendant; null when none. MatchSequence uses it with
// kRuleShortenable.
const ForecastRule* FindFirstBranch(const ForecastRule& element, uint16_t mask) {
    if ((element.flags & mask) != 0 && element.Children().GetSize() > 0) {
        return &element;
    }
    for (int i = 0; i < element.Children().GetSize(); ++i) {
        if (const ForecastRule* found = FindFirstBranch(*element.Children()[i], mask)) {
            return found;
        }
    }
    return nullptr;
}

// Moves the first split parts to the end, with split clamped to 0..size. Example: parts {a,b,c,d},
// split 1 gives {b,c,d,a}; split 0, 4 or 9 leaves the order unchanged.
ForecastParts RotateRuleParts(const ForecastParts& parts, int split) {
    const auto at = static_cast<size_t>(std::clamp(split, 0, static_cast<int>(parts.size())));
    ForecastParts turned(parts.begin() + static_cast<long>(at), parts.end());
    turned.insert(turned.end(), parts.begin(), parts.begin() + static_cast<long>(at));
    return turned;
}

ForecastMatcher::ForecastMatcher(const ForecastData& data,
                                 CaptureSlots& slots,
                                 ForecastProducer& producer,
                                 int section,
                                 TraceSink trace)
    : m_data(data),
      m_slots(slots),
      m_producer(producer),
      m_section(section),
      m_trace(std::move(trace)) {}

// A sequence without children stands for a named rule and takes that rule's children; an
// unresolved reference yields no parts, which MatchForecastRuleCore matches only against an empty
// stretch.
ForecastParts ForecastMatcher::PartsOf(const ForecastRule& element) const {
    const ForecastRule* owner = &element;
    if (element.type == kRuleSequence && element.Children().GetSize() == 0) {
        owner = ResolveRuleRef(&element);
        if (owner == nullptr) {
            return {};
        }
    }
    ForecastParts parts;
    // The rule recorded in m_shortened loses its first child; since that rule may sit deep inside
    // the element, the drop happens when the nested match asks for that rule's own parts.
    for (int i = owner == m_shortened ? 1 : 0; i < owner->Children().GetSize(); ++i) {
        parts.push_back(owner->Children()[i]);
    }
    return parts;
}

// Follows reference numbers within m_section through RuleAt until a rule that is not an empty
// sequence; a missing number yields null.
const ForecastRule* ForecastMatcher::ResolveRuleRef(const ForecastRule* rule) const {
    for (int step = 0; rule != nullptr && step < kMaxReferenceSteps; ++step) {
        if (rule->type != kRuleSequence || rule->Children().GetSize() > 0) {
            return rule;
        }
        rule = m_data.RuleAt(m_section, rule->reference);
    }
    return nullptr;
}

// Null when the letter maps to no slot; Capture then succeeds without storing and the filled-slot
// checks are skipped.
CaptureSlot* ForecastMatcher::SlotOf(const ForecastRule& element) {
    const int index = CaptureSlotOf(element.captureLetter);
    return index >= 0 ? &m_slots.slot[index] : nullptr;
}

bool ForecastMatcher::Capture(const ForecastRule& element,
                              const char* text,
                              int start,
                              int end,
                              uint16_t number) {
    CaptureSlot* slot = SlotOf(element);
    // Stores the stretch bytes text[start, end) with the rule type and choice number; success is
    // whatever Store reports.
    return slot == nullptr || slot->Store(text + start, end - start, element.type, number);
}

// Matches one element against exactly text[start, end). A null element or a negative or reversed
// range fails at once; past the depth limit it fails too.
bool ForecastMatcher::MatchForecastRules(const char* text,
                                         int start,
                                         int end,
                                         const ForecastRule* element) {
    if (element == nullptr || start < 0 || end < start) {
        return false;
    }
    DepthGuard guard(m_depth);
    if (guard.TooDeep()) {
        return false;
    }
    // Snapshot of every slot by value, restored on failure so captures made by nested matches of a
    // failed attempt are undone.
    const CaptureSlots saved = m_slots;
    if (MatchElement(text, start, end, *element)) {
        return true;
    }
    m_slots = saved;
    return false;
}

bool ForecastMatcher::MatchElement(const char* text,
                                   int start,
                                   int end,
                                   const ForecastRule& element) {
    // A filled slot other than M or N pins the stretch: e.g. a slot holding 4 bytes rejects a
    // 6-byte stretch before any bytes are compared.
    const CaptureSlot* slot = SlotOf(element);
    if (slot != nullptr && slot->IsFilled() && !RecordsChoice(element.captureLetter)) {
        const int length = static_cast<int>(std::strlen(slot->text));
        if (length != end - start || !ForecastTextEqual(text + start, slot->text, length)) {
            return false;
        }
    }
    if (!PassesEdgeTexts(text, start, end, element)) {
        return false;
    }
    uint8_t type = element.type;
    // An alternatives element without children is matched as a free stretch.
    if (type == kRuleAlternatives && element.Children().GetSize() == 0) {
        type = kRuleFreeStretch;
    }
    switch (type) {
        case kRuleSequence:
            return MatchSequence(text, start, end, element);
        case kRuleLiteral:
            return MatchLiteral(text, start, end, element);
        case kRuleFreeStretch:
            return MatchStretch(text, start, end, element, false);
        case kRuleNumeral:
            return MatchStretch(text, start, end, element, true);
        case kRuleOptional:
        case kRuleAlternatives:
            return MatchChoice(text, start, end, element);
        case kRuleSwitchablePair:
            return MatchPair(text, start, end, element);
        case kRuleWordClass:
        case kRulePairedWordClass:
            return MatchClassWord(text, start, end, element);
        case kRuleNone:
            // kRuleNone is traced and fails; any type not listed fails without a trace.
            if (m_trace) {
                m_trace("fccInvalid2");
            }
            return false;
        default:
            return false;
    }
}

// Fails when the text just before the stretch is a not-after text or a stop text begins
// inside the stretch.
bool ForecastMatcher::PassesEdgeTexts(const char* text,
                                      int start,
                                      int end,
                                      const ForecastRule& element) const {
    // A not-after text is compared against the bytes just before start, and only when that many
    // bytes lie before start; e.g. a 2-byte text is skipped at start 0.
    for (int i = 0; i < element.NotAfterTexts().GetSize(); ++i) {
        const StoredText& before = element.NotAfterTexts()[i];
        const int length = before.GetByteLength();
        if (length > 0 && length <= start &&
            ForecastTextEqual(text + start - length, before.GetString(), length)) {
            return false;
        }
    }
    for (int i = 0; i < element.StopTexts().GetSize(); ++i) {
        const StoredText& stop = element.StopTexts()[i];
        const int length = stop.GetByteLength();
        // Stop texts are sought at each two-byte step from start while the whole text fits before
        // end, so a match never starts at the second byte of a character.
        for (int pos = start; length > 0 && pos + length <= end; pos += kForecastCharBytes) {
            if (ForecastTextEqual(text + pos, stop.GetString(), length)) {
                return false;
            }
        }
    }
    return true;
}

bool ForecastMatcher::MatchSequence(const char* text,
                                    int start,
                                    int end,
                                    const ForecastRule& element) {
    // A reference is matched as the named rule as a whole, with its own slot snapshot and depth
    // count.
    if (element.Children().GetSize() == 0) {
        const ForecastRule* named = ResolveRuleRef(&element);
        return named != nullptr && named != &element && MatchForecastRules(text, start, end, named);
    }
    // Capturing waits until all parts have matched; an M or N sequence records nothing here.
    const auto capture = [&] {
        return RecordsChoice(element.captureLetter) || Capture(element, text, start, end, 0);
    };
    const ForecastParts parts = PartsOf(element);
    if (MatchForecastRuleCore(text, parts, 0, static_cast<int>(parts.size()), start, end)) {
        return capture();
    }
    // The retry happens only when the full match failed, a shortenable branch exists, no
    // shortening is already active (so at most one branch is shortened at a time), and start is at
    // a forecast boundary.
    const ForecastRule* branch = FindFirstBranch(element, kRuleShortenable);
    if (branch == nullptr || m_shortened != nullptr || !IsAtForecastBoundary(text, start)) {
        return false;
    }
    m_shortened = branch;
    const ForecastParts shorter = PartsOf(element);
    const bool matched =
        MatchForecastRuleCore(text, shorter, 0, static_cast<int>(shorter.size()), start, end);
    // Cleared before returning so later PartsOf calls see the full children again.
    m_shortened = nullptr;
    return matched && capture();
}

bool ForecastMatcher::MatchLiteral(const char* text,
                                   int start,
                                   int end,
                                   const ForecastRule& element) {
    const CaptureSlot* slot = SlotOf(element);
    // MatchElement has already required the stretch to equal the captured text, so no second
    // comparison is made.
    if (slot != nullptr && slot->IsFilled()) {
        return true;  // the stretch equals the captured text
    }
    const int length = element.Text().GetByteLength();
    return length == end - start && ForecastTextEqual(text + start, element.Text(), length);
}

bool ForecastMatcher::MatchStretch(const char* text,
                                   int start,
                                   int end,
                                   const ForecastRule& element,
                                   bool numerals) {
    // Free stretches and numerals must be non-empty, within the length bounds and free of
    // punctuation; numerals must hold only numerals; the capture number is 0.
    if (end == start || !FitsLengthBounds(element, end - start) ||
        HoldsPunctuation(text, start, end) || (numerals && !HoldsOnlyNumerals(text, start, end))) {
        return false;
    }
    return Capture(element, text, start, end, 0);
}

bool ForecastMatcher::MatchChoice(const char* text,
                                  int start,
                                  int end,
                                  const ForecastRule& element) {
    CaptureSlot* slot = SlotOf(element);
    if (element.type == kRuleOptional) {
        // A filled 'E' slot with empty text forces every optional to take nothing; otherwise an
        // empty stretch matches the optional as an empty capture.
        const CaptureSlot& optional = m_slots.slot[CaptureSlotOf('E')];
        if (optional.IsFilled() && optional.text[0] == 0) {
            return start == end;
        }
        if (start == end) {
            return Capture(element, text, start, end, 0);
        }
    }
    // Children are tried in order and the first that fits and matches wins, its index stored as
    // the capture number; with M or N already filled only that index is tried, e.g. recorded 2
    // skips children 0, 1 and 3.
    const bool onlyRecorded = RecordsChoice(element.captureLetter) && slot->IsFilled();
    for (int i = 0; i < element.Children().GetSize(); ++i) {
        const ForecastRule* child = element.Children()[i];
        if ((onlyRecorded && i != slot->number) || !FitsLengthBounds(*child, end - start)) {
            continue;
        }
        if (MatchForecastRules(text, start, end, child)) {
            return Capture(element, text, start, end, static_cast<uint16_t>(i));
        }
    }
    return false;
}

bool ForecastMatcher::MatchPair(const char* text, int start, int end, const ForecastRule& element) {
    // Needs exactly two children; they must split the stretch between them either in order or
    // swapped, and the pair is captured after either.
    if (element.Children().GetSize() != 2) {
        if (m_trace) {
            m_trace("fccSwitchable error19");
        }
        return false;
    }
    const ForecastParts inOrder = {element.Children()[0], element.Children()[1]};
    const ForecastParts swapped = {element.Children()[1], element.Children()[0]};
    return (MatchForecastRuleCore(text, inOrder, 0, 2, start, end) ||
            MatchForecastRuleCore(text, swapped, 0, 2, start, end)) &&
           Capture(element, text, start, end, 0);
}

bool ForecastMatcher::MatchClassWord(const char* text,
                                     int start,
                                     int end,
                                     const ForecastRule& element) {
    // Plain classes are looked up in table 0 and paired ones in table 1, by the element's text as
    // class name; the word's position in its class list becomes the capture number.
    if (end == start || !FitsLengthBounds(element, end - start)) {
        return false;
    }
    const bool paired = element.type == kRulePairedWordClass;
    StoredTextList words;
    if (!m_data.abstracts[paired ? 1 : 0].Lookup(element.Text(), words)) {
        return false;
    }
    const int number = FindInWordClass(words, text + start, end - start);
    if (number < 0 || (paired && IsClassWordTaken(element, text + start, end - start))) {
        return false;
    }
    return Capture(element, text, start, end, static_cast<uint16_t>(number));
}

// A paired word already captured by another of the shared slots (or, for an element without
// a letter, by slot 'P') is not taken twice.
bool ForecastMatcher::IsClassWordTaken(const ForecastRule& element, const char* bytes, int length) {
    // True when the slot was filled by a paired class match with exactly these bytes.
    const auto holds = [&](uint8_t letter) {
        const CaptureSlot& slot = m_slots.slot[CaptureSlotOf(letter)];
        return slot.IsFilled() && slot.ruleType == kRulePairedWordClass &&
               static_cast<int>(std::strlen(slot.text)) == length &&
               std::memcmp(slot.text, bytes, static_cast<size_t>(length)) == 0;
    };
    // A letterless element checks only 'P'; letters outside X, Y and Z never conflict.
    if (element.captureLetter == 0) {
        return holds('P');
    }
    if (!IsSharedCapture(element.captureLetter)) {
        return false;
    }
    // The element's own letter is skipped, so only the other shared slots can hold the word.
    for (uint8_t letter : {'X', 'Y', 'Z'}) {
        if (letter != element.captureLetter && holds(letter)) {
            return true;
        }
    }
    return false;
}

// Succeeds only when bytes lies in LengthRange's bounds; a low bound above the available bytes
// fails.
bool ForecastMatcher::FitsLengthBounds(const ForecastRule& element, int bytes) const {
    int low = 0;
    int high = 0;
    LengthRange(element, bytes, low, high);
    return bytes >= low && bytes <= high;
}

// The stretch lengths in bytes an element may take when available bytes are left. A stored
// maximum of 0 means no bound; a literal or a filled capture takes exactly its text.
void ForecastMatcher::LengthRange(const ForecastRule& element,
                                  int available,
                                  int& low,
                                  int& high) const {
    // Example: minLength 2, maxLength 3, 10 bytes available gives 4..6; maxLength 0 gives 4..10;
    // an optional starts at 0 and any other element at one character even when minLength is 0.
    const int slotIndex = CaptureSlotOf(element.captureLetter);
    if (slotIndex >= 0 && m_slots.slot[slotIndex].IsFilled() &&
        !RecordsChoice(element.captureLetter)) {
        low = high = static_cast<int>(std::strlen(m_slots.slot[slotIndex].text));
        return;
    }
    if (element.type == kRuleLiteral) {
        low = high = element.Text().GetByteLength();
        return;
    }
    const int minChars = element.type == kRuleOptional ? 0 : std::max<int>(element.minLength, 1);
    low = minChars * kForecastCharBytes;
    high = element.maxLength == 0 ? available
                                  : std::min(available, element.maxLength * kForecastCharBytes);
}

// Splits text[start, end) among parts[first, last) from left to right: no parts match only an
// empty stretch and the last part takes all that remains. Each earlier part tries lengths from its
// low bound upward in two-byte steps, so shorter first; e.g. two parts over 6 bytes, first bounded
// 2..4, try 2+4, then 4+2.
bool ForecastMatcher::MatchForecastRuleCore(const char* text,
                                            const ForecastParts& parts,
                                            int first,
                                            int last,
                                            int start,
                                            int end) {
    if (first >= last) {
        return start == end;
    }
    const ForecastRule* child = parts[static_cast<size_t>(first)];
    if (first == last - 1) {
        return FitsLengthBounds(*child, end - start) && MatchForecastRules(text, start, end, child);
    }
    int low = 0;
    int high = 0;
    LengthRange(*child, end - start, low, high);
    for (int length = low; length <= high && start + length <= end; length += kForecastCharBytes) {
        // MatchForecastRules restores slots only when the part itself fails, so this restore
        // undoes the part's captures when the remaining parts fail.
        const CaptureSlots saved = m_slots;
        if (MatchForecastRules(text, start, start + length, child) &&
            MatchForecastRuleCore(text, parts, first + 1, last, start + length, end)) {
            return true;
        }
        m_slots = saved;
    }
    return false;
}

// Asks whether the part can begin with text[start, end) and on success sets rest to the part's
// remaining text; a reversed range becomes an empty prefix.
bool ForecastMatcher::CheckSwitchable(const char* text,
                                      int start,
                                      int end,
                                      const ForecastRule* part,
                                      AString& rest) {
    if (part == nullptr) {
        return false;
    }
    DepthGuard guard(m_depth);
    if (guard.TooDeep()) {
        return false;
    }
    end = std::max(start, end);
    const int length = end - start;
    switch (part->type) {
        case kRuleLiteral: {
            const int own = part->Text().GetByteLength();
            // Example: a 6-byte literal whose first 2 bytes equal a 2-byte stretch gives rest as
            // its last 4 bytes; a stretch longer than the literal fails.
            if (own < length || !ForecastTextEqual(text + start, part->Text(), length)) {
                return false;
            }
            rest = AString(own - length, part->Text().GetString() + length);
            return true;
        }
        case kRuleOptional:
        case kRuleAlternatives:
            for (int i = 0; i < part->Children().GetSize(); ++i) {
                const ForecastRule* child = part->Children()[i];
                // A literal child must be at least as long as the stretch, and any other child
                // must have no maximum or a maximum of at least the stretch; the first child that
                // succeeds gives rest.
                const bool fits =
                    child->type == kRuleLiteral
                        ? length <= child->Text().GetByteLength()
                        : child->maxLength == 0 || length <= child->maxLength * kForecastCharBytes;
                if (fits && CheckSwitchable(text, start, end, child, rest)) {
                    return true;
                }
            }
            return false;
        case kRuleSwitchablePair:
            if (part->Children().GetSize() != 2 && m_trace) {
                m_trace("fccSwitchable error1-3");
            }
            return SwitchableSequence(text, start, end, *part, rest);
        case kRuleSequence:
            if (part->Children().GetSize() == 0) {
                const ForecastRule* named = ResolveRuleRef(part);
                return named != nullptr && named != part &&
                       CheckSwitchable(text, start, end, named, rest);
            }
            return SwitchableSequence(text, start, end, *part, rest);
        default:
            return false;
    }
}

// Some leading children match the beginning of the stretch and the next child begins with the
// remainder; the rest is that child's remainder and the texts of the children after it.
bool ForecastMatcher::SwitchableSequence(const char* text,
                                         int start,
                                         int end,
                                         const ForecastRule& element,
                                         AString& rest) {
    // For each child i in turn, the parts before it must fill text[start, split) exactly and child
    // i must begin with text[split, end); for i == 0 only split == start is tried. Slots are
    // restored after each failed split.
    const ForecastParts parts = PartsOf(element);
    for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
        for (int split = start; split <= end; split += kForecastCharBytes) {
            if (i == 0 && split > start) {
                break;
            }
            const CaptureSlots saved = m_slots;
            AString childRest;
            AString after;
            if (MatchForecastRuleCore(text, parts, 0, i, start, split) &&
                CheckSwitchable(text, split, end, parts[static_cast<size_t>(i)], childRest) &&
                ProduceParts(parts, i + 1, after)) {
                rest = childRest + after;
                return true;
            }
            m_slots = saved;
        }
    }
    return false;
}

// Concatenates the producer's texts for parts from first on; out is emptied first, and on failure
// it keeps the texts produced before the failing part.
bool ForecastMatcher::ProduceParts(const ForecastParts& parts, int first, AString& out) {
    out.Empty();
    for (int i = first; i < static_cast<int>(parts.size()); ++i) {
        AString text;
        if (!m_producer.GetForecastResultHelper(parts[static_cast<size_t>(i)], text, nullptr)) {
            return false;
        }
        out += text;
    }
    return true;
}
