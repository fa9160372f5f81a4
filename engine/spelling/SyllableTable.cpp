// The built-in pinyin syllable table and the syllable test.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "AcceptedSyllableTexts.h"
#include "DictTop.h"
#include "PinyinText.h"

// Sample characters are not carried: nothing asks for them.
const SyllableInfo SyllableTable[kSyllableCount + 1] = {
    {"a", {}},     {"ai", {}},     {"an", {}},    {"ang", {}},    {"ao", {}},    {"e", {}},
    {"en", {}},    {"yi", {}},     {"ya", {}},    {"yan", {}},    {"yang", {}},  {"yao", {}},
    {"ye", {}},    {"yin", {}},    {"ying", {}},  {"yong", {}},   {"you", {}},   {"o", {}},
    {"ou", {}},    {"wu", {}},     {"wa", {}},    {"wai", {}},    {"wan", {}},   {"wang", {}},
    {"wei", {}},   {"wen", {}},    {"weng", {}},  {"wo", {}},     {"yu", {}},    {"yuan", {}},
    {"yue", {}},   {"yun", {}},    {"er", {}},    {"ba", {}},     {"bai", {}},   {"ban", {}},
    {"bang", {}},  {"bao", {}},    {"bei", {}},   {"ben", {}},    {"beng", {}},  {"bi", {}},
    {"bian", {}},  {"biao", {}},   {"bie", {}},   {"bin", {}},    {"bing", {}},  {"bo", {}},
    {"bu", {}},    {"chai", {}},   {"ca", {}},    {"cai", {}},    {"can", {}},   {"cang", {}},
    {"cao", {}},   {"ce", {}},     {"cen", {}},   {"ceng", {}},   {"ci", {}},    {"cong", {}},
    {"cou", {}},   {"cu", {}},     {"cuan", {}},  {"cui", {}},    {"cun", {}},   {"cuo", {}},
    {"cha", {}},   {"chan", {}},   {"chang", {}}, {"chao", {}},   {"che", {}},   {"chen", {}},
    {"cheng", {}}, {"chi", {}},    {"chong", {}}, {"chou", {}},   {"chu", {}},   {"chuai", {}},
    {"chuan", {}}, {"chuang", {}}, {"chui", {}},  {"chun", {}},   {"chuo", {}},  {"da", {}},
    {"dai", {}},   {"dan", {}},    {"dang", {}},  {"dao", {}},    {"de", {}},    {"dei", {}},
    {"deng", {}},  {"di", {}},     {"dia", {}},   {"dian", {}},   {"diao", {}},  {"die", {}},
    {"ding", {}},  {"diu", {}},    {"dong", {}},  {"dou", {}},    {"du", {}},    {"duan", {}},
    {"dui", {}},   {"dun", {}},    {"duo", {}},   {"fa", {}},     {"fan", {}},   {"fang", {}},
    {"fei", {}},   {"fen", {}},    {"feng", {}},  {"fo", {}},     {"fou", {}},   {"fu", {}},
    {"ga", {}},    {"gai", {}},    {"gan", {}},   {"gang", {}},   {"gao", {}},   {"ge", {}},
    {"gei", {}},   {"gen", {}},    {"geng", {}},  {"gong", {}},   {"gou", {}},   {"gu", {}},
    {"gua", {}},   {"guai", {}},   {"guan", {}},  {"guang", {}},  {"gui", {}},   {"gun", {}},
    {"guo", {}},   {"ha", {}},     {"hai", {}},   {"han", {}},    {"hang", {}},  {"hao", {}},
    {"he", {}},    {"hei", {}},    {"hen", {}},   {"heng", {}},   {"hong", {}},  {"hou", {}},
    {"hu", {}},    {"hua", {}},    {"huai", {}},  {"huan", {}},   {"huang", {}}, {"hui", {}},
    {"hun", {}},   {"huo", {}},    {"ji", {}},    {"jia", {}},    {"jian", {}},  {"jiang", {}},
    {"jiao", {}},  {"jie", {}},    {"jin", {}},   {"jing", {}},   {"jiong", {}}, {"jiu", {}},
    {"ju", {}},    {"juan", {}},   {"jue", {}},   {"jun", {}},    {"ka", {}},    {"kai", {}},
    {"kan", {}},   {"kang", {}},   {"kao", {}},   {"ke", {}},     {"ken", {}},   {"keng", {}},
    {"kong", {}},  {"kou", {}},    {"ku", {}},    {"kua", {}},    {"kuai", {}},  {"kuan", {}},
    {"kuang", {}}, {"kui", {}},    {"kun", {}},   {"kuo", {}},    {"la", {}},    {"lai", {}},
    {"lan", {}},   {"lang", {}},   {"lao", {}},   {"le", {}},     {"lei", {}},   {"leng", {}},
    {"li", {}},    {"lia", {}},    {"lian", {}},  {"liang", {}},  {"liao", {}},  {"lie", {}},
    {"lin", {}},   {"ling", {}},   {"liu", {}},   {"lo", {}},     {"long", {}},  {"lou", {}},
    {"lu", {}},    {"luan", {}},   {"lun", {}},   {"luo", {}},    {"lv", {}},    {"lue", {}},
    {"ma", {}},    {"mai", {}},    {"man", {}},   {"mang", {}},   {"mao", {}},   {"me", {}},
    {"mei", {}},   {"men", {}},    {"meng", {}},  {"mi", {}},     {"mian", {}},  {"miao", {}},
    {"mie", {}},   {"min", {}},    {"ming", {}},  {"miu", {}},    {"mo", {}},    {"mou", {}},
    {"mu", {}},    {"na", {}},     {"nai", {}},   {"nan", {}},    {"nang", {}},  {"nao", {}},
    {"ne", {}},    {"nei", {}},    {"nen", {}},   {"neng", {}},   {"ni", {}},    {"nian", {}},
    {"niang", {}}, {"niao", {}},   {"nie", {}},   {"nin", {}},    {"ning", {}},  {"niu", {}},
    {"nong", {}},  {"nou", {}},    {"nu", {}},    {"nuan", {}},   {"nuo", {}},   {"nv", {}},
    {"nue", {}},   {"pa", {}},     {"pai", {}},   {"pan", {}},    {"pang", {}},  {"pao", {}},
    {"pei", {}},   {"pen", {}},    {"peng", {}},  {"pi", {}},     {"pian", {}},  {"piao", {}},
    {"pie", {}},   {"pin", {}},    {"ping", {}},  {"po", {}},     {"pou", {}},   {"pu", {}},
    {"qi", {}},    {"qia", {}},    {"qian", {}},  {"qiang", {}},  {"qiao", {}},  {"qie", {}},
    {"qin", {}},   {"qing", {}},   {"qiong", {}}, {"qiu", {}},    {"qu", {}},    {"quan", {}},
    {"que", {}},   {"qun", {}},    {"ran", {}},   {"rang", {}},   {"rao", {}},   {"re", {}},
    {"ren", {}},   {"reng", {}},   {"ri", {}},    {"rong", {}},   {"rou", {}},   {"ru", {}},
    {"ruan", {}},  {"rui", {}},    {"run", {}},   {"ruo", {}},    {"sa", {}},    {"sai", {}},
    {"san", {}},   {"sang", {}},   {"sao", {}},   {"se", {}},     {"sen", {}},   {"seng", {}},
    {"si", {}},    {"song", {}},   {"sou", {}},   {"su", {}},     {"suan", {}},  {"sui", {}},
    {"sun", {}},   {"suo", {}},    {"sha", {}},   {"shai", {}},   {"shan", {}},  {"shang", {}},
    {"shao", {}},  {"she", {}},    {"shei", {}},  {"shen", {}},   {"sheng", {}}, {"shi", {}},
    {"shou", {}},  {"shu", {}},    {"shua", {}},  {"shuai", {}},  {"shuan", {}}, {"shuang", {}},
    {"shui", {}},  {"shun", {}},   {"shuo", {}},  {"ta", {}},     {"tai", {}},   {"tan", {}},
    {"tang", {}},  {"tao", {}},    {"te", {}},    {"teng", {}},   {"ti", {}},    {"tian", {}},
    {"tiao", {}},  {"tie", {}},    {"ting", {}},  {"tong", {}},   {"tou", {}},   {"tu", {}},
    {"tuan", {}},  {"tui", {}},    {"tun", {}},   {"tuo", {}},    {"xi", {}},    {"xia", {}},
    {"xian", {}},  {"xiang", {}},  {"xiao", {}},  {"xie", {}},    {"xin", {}},   {"xing", {}},
    {"xiong", {}}, {"xiu", {}},    {"xu", {}},    {"xuan", {}},   {"xue", {}},   {"xun", {}},
    {"za", {}},    {"zai", {}},    {"zan", {}},   {"zang", {}},   {"zao", {}},   {"ze", {}},
    {"zei", {}},   {"zen", {}},    {"zeng", {}},  {"zi", {}},     {"zong", {}},  {"zou", {}},
    {"zu", {}},    {"zuan", {}},   {"zui", {}},   {"zun", {}},    {"zuo", {}},   {"zha", {}},
    {"zhai", {}},  {"zhan", {}},   {"zhang", {}}, {"zhao", {}},   {"zhe", {}},   {"zhei", {}},
    {"zhen", {}},  {"zheng", {}},  {"zhi", {}},   {"zhong", {}},  {"zhou", {}},  {"zhu", {}},
    {"zhua", {}},  {"zhuai", {}},  {"zhuan", {}}, {"zhuang", {}}, {"zhui", {}},  {"zhun", {}},
    {"zhuo", {}},  {"", {}},
};

namespace {

// A syllable has at most six letters (zhuang); longer text is never one.
constexpr int kMaxSyllableBytes = 6;

// Length of the text: its first `length` bytes (0 or less: up to the NUL), never reading past
// a NUL, and counting no further than one byte beyond the longest syllable.
int SyllableTextLength(const char* text, int length) {
    // A length from 1 to 6 is taken as given. A length of 0 or less, or above 6, counts up to 7,
    // so longer text shows as too long. Example: length 9 on "zhuangzhu" gives 7, which
    // IsPinyinSyllable rejects, while length 3 on "shang" gives 3, the text "sha".
    const int limit = length > 0 && length <= kMaxSyllableBytes ? length : kMaxSyllableBytes + 1;
    int n = 0;
    // The NUL test keeps a given length from reading past the end of the text.
    while (n < limit && text[n] != '\0') {
        ++n;
    }
    return n;
}

// Whether the text is a syllable as it stands, without expanding anything. Only the slow
// test asks it, so a walk over the table does.
bool IsListedSyllable(const AString& syllable) {
    // Each entry is compared with the whole text: kUnlistedSyllables first, then every table row
    // except the closing empty one.
    const auto named = [&syllable](const char* text) { return syllable == text; };
    return std::any_of(std::begin(kUnlistedSyllables), std::end(kUnlistedSyllables), named) ||
           std::any_of(std::begin(SyllableTable), std::end(SyllableTable) - 1,
                       [&named](const SyllableInfo& row) { return named(row.syllable); });
}

}  // namespace

// This copies n bytes, passes them through NormalizePinyin, then runs the linear test.
// IsPinyinSyllable, in contrast, takes the bytes exactly as they are.
bool NormalizesToPinyinSyllable(const char* text, int n) {
    AString syllable(n, text);
    NormalizePinyin(syllable);
    return IsListedSyllable(syllable);
}

namespace {

// The accepted texts (AcceptedSyllableTexts.h) in an open-addressing table built by the
// compiler: a lookup is one multiply and a probe or two, with no string built.
constexpr int kAcceptedSlotBits = 12;  // room for several times the ~1,000 texts
// A power of two, so a probe wraps by masking with kAcceptedSlots - 1.
constexpr size_t kAcceptedSlots = size_t{1} << kAcceptedSlotBits;
constexpr uint64_t kSlotHashFactor = 0x9E3779B97F4A7C15ull;

// The text's length and bytes, the last lowest; never 0 for a text of one byte or more.
constexpr uint64_t PackedText(const char* text, int n) {
    // The length ends up in the byte above the text's bytes, so "an" packs as 0x02616E, and six
    // bytes plus the length take 56 bits. A packed value of 0 marks an empty slot; the nonzero
    // length keeps every real text from packing to 0.
    uint64_t packed = static_cast<uint64_t>(n);
    for (int i = 0; i < n; ++i) {
        packed = packed << 8 | static_cast<uint8_t>(text[i]);
    }
    return packed;
}

constexpr size_t SlotOf(uint64_t packed) {
    // The product wraps modulo 2^64, and its top 12 bits give a slot from 0 to 4095.
    return static_cast<size_t>((packed * kSlotHashFactor) >> (64 - kAcceptedSlotBits));
}

// Open addressing with linear probing. Nothing is ever removed, so an empty slot ends every probe
// run.
struct AcceptedTexts {
    uint64_t slots[kAcceptedSlots] = {};

    constexpr void Add(uint64_t packed) {
        size_t slot = SlotOf(packed);
        // Adding a text that is already present stops on its own slot and rewrites it, so repeats
        // in the list take only one slot. The loop needs a free slot to end, which the
        // static_assert below ensures.
        while (slots[slot] != 0 && slots[slot] != packed) {
            slot = (slot + 1) & (kAcceptedSlots - 1);
        }
        slots[slot] = packed;
    }

    constexpr bool Has(uint64_t packed) const {
        // A text not in the table is rejected at the first empty slot at or after its home slot.
        for (size_t slot = SlotOf(packed); slots[slot] != 0;
             slot = (slot + 1) & (kAcceptedSlots - 1)) {
            if (slots[slot] == packed) {
                return true;
            }
        }
        return false;
    }
};

// This runs at compile time to initialize kAccepted, so the table needs no building at startup.
constexpr AcceptedTexts BuildAcceptedTexts() {
    AcceptedTexts accepted;
    for (const std::string_view text : kAcceptedSyllableSpellings) {
        accepted.Add(PackedText(text.data(), static_cast<int>(text.size())));
    }
    return accepted;
}

constexpr AcceptedTexts kAccepted = BuildAcceptedTexts();
// This keeps the table less than half full, so every probe finds an empty slot and ends.
static_assert(std::size(kAcceptedSyllableSpellings) * 2 < kAcceptedSlots, "probe runs stay short");

const AcceptedTexts& Accepted() {
    return kAccepted;
}

}  // namespace

bool IsPinyinSyllable(const char* text, int length) {
    const int n = SyllableTextLength(text, length);
    // Empty text and text over six bytes are never a syllable, and this keeps PackedText from
    // being given more than six bytes.
    if (n == 0 || n > kMaxSyllableBytes) {
        return false;
    }
    // This matches exact bytes with no normalization, unlike NormalizesToPinyinSyllable.
    return Accepted().Has(PackedText(text, n));
}

// Bit i is set when the first i bytes form an accepted text, for i from 1 up to 6; bit 0 is never
// set. A length of 0 or less gives 0, unlike IsPinyinSyllable, where it means up to the NUL.
// Example: if "xi", "xia" and "xian" are accepted, "xian" with length 4 gives bits 2, 3 and 4,
// that is 0x1C.
unsigned SyllablePrefixMask(const char* text, int length) {
    const AcceptedTexts& accepted = Accepted();
    // Prefixes stop at six bytes, the longest syllable, so a packed prefix fits in 64 bits.
    const int limit = length < kMaxSyllableBytes ? length : kMaxSyllableBytes;
    unsigned mask = 0;
    uint64_t bytes = 0;  // the prefix packed as PackedText packs it, without its length
    for (int i = 1; i <= limit && text[i - 1] != '\0'; ++i) {
        bytes = bytes << 8 | static_cast<uint8_t>(text[i - 1]);
        // Putting i above the i bytes gives exactly PackedText(text, i), so each longer prefix
        // costs one shift rather than a fresh packing. Example: prefix "an" at i = 2 gives 2 << 16
        // | 0x616E, which is 0x02616E.
        if (accepted.Has(static_cast<uint64_t>(i) << (8 * i) | bytes)) {
            mask |= 1u << i;
        }
    }
    return mask;
}
