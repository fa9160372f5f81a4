// Signature layout: bits 0-25 letter a-z at least once, bits 26-51 at least twice, bits
// 52-63 at least three and at least four times for kFrequentLetters, in that order.
#include "KeyLetterSignature.h"

#include <algorithm>
#include <array>
#include <new>

namespace {

constexpr int kLetterCount = 26;
// A table is made a sixteenth larger than its keys, for the keys learning adds.
constexpr size_t kLearningRoomShare = 16;
constexpr int kTwiceShift = kLetterCount;
constexpr int kFrequentShift = 2 * kLetterCount;
// The letters that most often come three or four times in one key of the pinyin index.
constexpr std::string_view kFrequentLetters = "naigou";
constexpr int kFrequentMarks = 2;  // at least three times, at least four times
static_assert(kFrequentShift + kFrequentMarks * kFrequentLetters.size() <= 64);

// Per letter: the bit for each further occurrence, the first occurrence at index 0, and no
// bit past the marks. A count taken modulo the table's width only ever asks again for a mark
// already set, so the counts need no bound.
constexpr size_t kMarksPerLetter = 8;
static_assert(kMarksPerLetter >= 4 && (kMarksPerLetter & (kMarksPerLetter - 1)) == 0);
using LetterMarks = std::array<std::array<uint64_t, kMarksPerLetter>, kLetterCount>;

constexpr LetterMarks MakeLetterMarks() {
    LetterMarks marks{};
    for (int c = 0; c < kLetterCount; ++c) {
        marks[c][0] = uint64_t{1} << c;
        marks[c][1] = uint64_t{1} << (kTwiceShift + c);
    }
    for (size_t f = 0; f < kFrequentLetters.size(); ++f) {
        const int c = kFrequentLetters[f] - 'a';
        for (int m = 0; m < kFrequentMarks; ++m) {
            marks[c][2 + m] = uint64_t{1} << (kFrequentShift + kFrequentMarks * f + m);
        }
    }
    return marks;
}

constexpr LetterMarks kLetterMarks = MakeLetterMarks();

}  // namespace

uint64_t LetterSignature(std::string_view key) {
    std::array<uint8_t, kLetterCount> seen{};
    uint64_t signature = 0;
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

__attribute__((target("popcnt"))) void AppendSlotsNearByInstruction(const uint64_t* signatures,
                                                                    size_t firstSlot,
                                                                    size_t endSlot,
                                                                    uint64_t signature,
                                                                    int bitLimit,
                                                                    std::vector<uint32_t>& slots) {
    for (size_t slot = firstSlot; slot < endSlot; ++slot) {
        if (__builtin_popcountll(signatures[slot] ^ signature) < bitLimit) {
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

void AppendSlotsNear(const uint64_t* signatures,
                     size_t firstSlot,
                     size_t endSlot,
                     uint64_t signature,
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
    m_table.reset(static_cast<uint64_t*>(std::calloc(capacity, sizeof(uint64_t))));
    if (m_table == nullptr) {
        m_written.clear();
        return false;
    }
    m_count = count;
    m_capacity = capacity;
    return true;
}

const uint64_t* KeySignatureCache::Fill(const KeyBlockSpan& span,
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

uint64_t KeySignatureCache::WorkOut(const KeyBlockSpan& span,
                                    const KeyStarts& starts,
                                    const KeyStarts::LengthSlice& slice,
                                    size_t slot) {
    if (slot >= m_count) {
        return LetterSignature(starts.KeyAt(span, starts.PositionAt(slice, slot)));
    }
    uint64_t& signature = m_table[slot];
    if (signature == 0) {
        signature = LetterSignature(starts.KeyAt(span, starts.PositionAt(slice, slot)));
        m_written[slot / kPartSlots] = 1;
    }
    return signature;
}
