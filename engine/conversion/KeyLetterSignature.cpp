#include "KeyLetterSignature.h"

#include <algorithm>
#include <array>
#include <new>

namespace {

constexpr int kLetterCount = 26;
// A table is made a sixteenth larger than its keys, for the keys learning adds.
constexpr size_t kLearningRoomShare = 16;

// A mark: the key holds `letter` at least `times` times.
struct LetterMark {
    char letter;
    uint8_t times;
};
// The marks, one per signature bit: those set in the fairest share of the index's keys of
// fourteen letters or more, which the typo searches of long inputs weigh by the thousand (of
// several sets tried, this one let the fewest keys past the filter there). Any set of marks
// keeps the bound: a letter whose counts differ by d differs in at most d of its marks.
constexpr LetterMark kMarks[] = {
    {'z', 1}, {'a', 2}, {'e', 1}, {'h', 2}, {'s', 1}, {'g', 3}, {'i', 2}, {'u', 2},
    {'x', 1}, {'y', 1}, {'o', 1}, {'i', 3}, {'n', 2}, {'j', 1}, {'n', 3}, {'g', 2},
    {'o', 2}, {'u', 1}, {'c', 1}, {'d', 1}, {'a', 3}, {'l', 1}, {'e', 2}, {'h', 1},
    {'b', 1}, {'t', 1}, {'q', 1}, {'m', 1}, {'g', 4}, {'f', 1}, {'w', 1}, {'i', 4},
};
static_assert(std::size(kMarks) == 8 * sizeof(KeySignature));

// Per letter: the bit for each further occurrence, the first occurrence at index 0, and no
// bit where no mark asks for that count. A count taken modulo the table's width only ever
// asks again for a mark already set, so the counts need no bound.
constexpr size_t kMarksPerLetter = 8;
static_assert((kMarksPerLetter & (kMarksPerLetter - 1)) == 0);
using LetterMarks = std::array<std::array<KeySignature, kMarksPerLetter>, kLetterCount>;

constexpr LetterMarks MakeLetterMarks() {
    LetterMarks marks{};
    for (size_t bit = 0; bit < std::size(kMarks); ++bit) {
        marks[kMarks[bit].letter - 'a'][kMarks[bit].times - 1] |= KeySignature{1} << bit;
    }
    return marks;
}

constexpr LetterMarks kLetterMarks = MakeLetterMarks();

}  // namespace

KeySignature LetterSignature(std::string_view key) {
    std::array<uint8_t, kLetterCount> seen{};
    KeySignature signature = 0;
    for (const char c : key) {
        const unsigned letter = static_cast<unsigned char>(c) - unsigned{'a'};
        if (letter >= static_cast<unsigned>(kLetterCount)) {
            continue;
        }
        signature |= kLetterMarks[letter][seen[letter]++ & (kMarksPerLetter - 1)];
    }
    return signature;
}

namespace {

// Processors of the last fifteen years count bits in one instruction; the programs are built
// for those before too, so the instruction is used only where the processor reports it.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define ZLT_BIT_COUNT_BY_INSTRUCTION 1

__attribute__((target("popcnt"))) void AppendSlotsNearByInstruction(const KeySignature* signatures,
                                                                    size_t firstSlot,
                                                                    size_t endSlot,
                                                                    KeySignature signature,
                                                                    int bitLimit,
                                                                    std::vector<uint32_t>& slots) {
    for (size_t slot = firstSlot; slot < endSlot; ++slot) {
        if (__builtin_popcount(signatures[slot] ^ signature) < bitLimit) {
            slots.push_back(static_cast<uint32_t>(slot));
        }
    }
}

bool HasBitCountInstruction() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") != 0;
}
#endif

}  // namespace

void AppendSlotsNear(const KeySignature* signatures,
                     size_t firstSlot,
                     size_t endSlot,
                     KeySignature signature,
                     int bitLimit,
                     std::vector<uint32_t>& slots) {
#ifdef ZLT_BIT_COUNT_BY_INSTRUCTION
    static const bool byInstruction = HasBitCountInstruction();
    if (byInstruction) {
        AppendSlotsNearByInstruction(signatures, firstSlot, endSlot, signature, bitLimit, slots);
        return;
    }
#endif
    for (size_t slot = firstSlot; slot < endSlot; ++slot) {
        if (LetterSignatureBitsApart(signatures[slot], signature) < bitLimit) {
            slots.push_back(static_cast<uint32_t>(slot));
        }
    }
}

bool KeySignatureCache::Reset(size_t count) {
    if (m_table != nullptr && count <= m_capacity) {
        for (size_t part = 0; part < m_written.size(); ++part) {
            if (m_written[part] != 0) {
                const size_t first = part * kPartSlots;
                std::fill_n(m_table.get() + first, std::min(kPartSlots, m_capacity - first), 0);
                m_written[part] = 0;
            }
        }
        m_count = count;
        return true;
    }
    m_table.reset();
    m_count = 0;
    m_capacity = 0;
    m_written.clear();
    if (count == 0) {
        return true;
    }
    // Room for the keys that learning adds. calloc: a large table comes as fresh zero pages,
    // so only the pages searched take memory (and a kept table is never allocated again).
    const size_t capacity = count + count / kLearningRoomShare;
    try {
        m_written.assign(capacity / kPartSlots + 1, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_table.reset(static_cast<KeySignature*>(std::calloc(capacity, sizeof(KeySignature))));
    if (m_table == nullptr) {
        m_written.clear();
        return false;
    }
    m_count = count;
    m_capacity = capacity;
    return true;
}

const KeySignature* KeySignatureCache::Fill(const KeyBlockSpan& span,
                                            const KeyStarts& starts,
                                            const KeyStarts::LengthSlice& slice) {
    if (slice.endSlot > m_count) {
        return nullptr;
    }
    for (size_t slot = slice.firstSlot; slot < slice.endSlot; ++slot) {
        if (m_table[slot] == 0) {
            WorkOut(span, starts, slice, slot);
        }
    }
    return m_table.get();
}

KeySignature KeySignatureCache::WorkOut(const KeyBlockSpan& span,
                                        const KeyStarts& starts,
                                        const KeyStarts::LengthSlice& slice,
                                        size_t slot) {
    if (slot >= m_count) {
        return LetterSignature(starts.KeyAt(span, starts.PositionAt(slice, slot)));
    }
    KeySignature& signature = m_table[slot];
    if (signature == 0) {
        signature = LetterSignature(starts.KeyAt(span, starts.PositionAt(slice, slot)));
        m_written[slot / kPartSlots] = 1;
    }
    return signature;
}
