// Tone-mark parsing and the engine's syllable set.
#include "PinyinSpelling.h"

#include <string>
#include <unordered_set>

#include "TextFields.h"
#include "Utf8CodePoints.h"

namespace zlt::datagen {
namespace {

struct MarkedLetter {
    char32_t ch;
    char base;  // 'v' stands for ü
    std::uint8_t tone;
};

constexpr MarkedLetter kMarkedLetters[] = {
    {U'ā', 'a', 1}, {U'á', 'a', 2}, {U'ǎ', 'a', 3}, {U'à', 'a', 4},
    {U'ē', 'e', 1}, {U'é', 'e', 2}, {U'ě', 'e', 3}, {U'è', 'e', 4},
    {U'ê', 'e', 0}, {U'ế', 'e', 2}, {U'ề', 'e', 4},
    {U'ī', 'i', 1}, {U'í', 'i', 2}, {U'ǐ', 'i', 3}, {U'ì', 'i', 4},
    {U'ō', 'o', 1}, {U'ó', 'o', 2}, {U'ǒ', 'o', 3}, {U'ò', 'o', 4},
    {U'ū', 'u', 1}, {U'ú', 'u', 2}, {U'ǔ', 'u', 3}, {U'ù', 'u', 4},
    {U'ü', 'v', 0}, {U'ǖ', 'v', 1}, {U'ǘ', 'v', 2}, {U'ǚ', 'v', 3}, {U'ǜ', 'v', 4},
    {U'ḿ', 'm', 2}, {U'ń', 'n', 2}, {U'ň', 'n', 3}, {U'ǹ', 'n', 4},
};

// Combining marks used where no precomposed letter exists (m̄, ê̄, ê̌).
constexpr MarkedLetter kCombiningMarks[] = {
    {0x0304, 0, 1}, {0x0301, 0, 2}, {0x030C, 0, 3}, {0x0300, 0, 4},
};
constexpr char32_t kCombiningDiaeresis = 0x0308;

// The engine's syllable table, in its order, and the three extra syllables it accepts.
constexpr std::string_view kTableSyllables =
    "a ai an ang ao e en yi ya yan yang yao ye yin ying yong you o ou wu wa wai wan wang wei wen "
    "weng wo yu yuan yue yun er ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu "
    "chai ca cai can cang cao ce cen ceng ci cong cou cu cuan cui cun cuo cha chan chang chao che "
    "chen cheng chi chong chou chu chuai chuan chuang chui chun chuo da dai dan dang dao de dei "
    "deng di dia dian diao die ding diu dong dou du duan dui dun duo fa fan fang fei fen feng fo "
    "fou fu ga gai gan gang gao ge gei gen geng gong gou gu gua guai guan guang gui gun guo ha hai "
    "han hang hao he hei hen heng hong hou hu hua huai huan huang hui hun huo ji jia jian jiang "
    "jiao jie jin jing jiong jiu ju juan jue jun ka kai kan kang kao ke ken keng kong kou ku kua "
    "kuai kuan kuang kui kun kuo la lai lan lang lao le lei leng li lia lian liang liao lie lin "
    "ling liu lo long lou lu luan lun luo lv lue ma mai man mang mao me mei men meng mi mian miao "
    "mie min ming miu mo mou mu na nai nan nang nao ne nei nen neng ni nian niang niao nie nin "
    "ning niu nong nou nu nuan nuo nv nue pa pai pan pang pao pei pen peng pi pian piao pie pin "
    "ping po pou pu qi qia qian qiang qiao qie qin qing qiong qiu qu quan que qun ran rang rao re "
    "ren reng ri rong rou ru ruan rui run ruo sa sai san sang sao se sen seng si song sou su suan "
    "sui sun suo sha shai shan shang shao she shei shen sheng shi shou shu shua shuai shuan shuang "
    "shui shun shuo ta tai tan tang tao te teng ti tian tiao tie ting tong tou tu tuan tui tun tuo "
    "xi xia xian xiang xiao xie xin xing xiong xiu xu xuan xue xun za zai zan zang zao ze zei zen "
    "zeng zi zong zou zu zuan zui zun zuo zha zhai zhan zhang zhao zhe zhei zhen zheng zhi zhong "
    "zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo "
    "tei";

const MarkedLetter* FindMarked(char32_t ch, const MarkedLetter* begin, const MarkedLetter* end) {
    for (const MarkedLetter* it = begin; it != end; ++it) {
        if (it->ch == ch)
            return it;
    }
    return nullptr;
}

// Sets the tone once; a second mark makes the syllable invalid.
bool TakeTone(std::uint8_t tone, std::uint8_t* current) {
    if (tone == 0)
        return true;
    if (*current != 0)
        return false;
    *current = tone;
    return true;
}

}  // namespace

bool ParseTonedPinyin(std::string_view utf8, TonedSyllable* out) {
    std::u32string chars;
    if (!DecodeUtf8(utf8, &chars) || chars.empty())
        return false;
    std::string letters;
    std::uint8_t tone = 0;
    for (char32_t ch : chars) {
        if (ch >= U'a' && ch <= U'z') {
            letters.push_back(static_cast<char>(ch));
        } else if (ch == kCombiningDiaeresis && !letters.empty() && letters.back() == 'u') {
            letters.back() = 'v';
        } else if (const MarkedLetter* mark = FindMarked(ch, std::begin(kCombiningMarks),
                                                         std::end(kCombiningMarks))) {
            if (letters.empty() || !TakeTone(mark->tone, &tone))
                return false;
        } else if (const MarkedLetter* letter = FindMarked(ch, std::begin(kMarkedLetters),
                                                           std::end(kMarkedLetters))) {
            letters.push_back(letter->base);
            if (!TakeTone(letter->tone, &tone))
                return false;
        } else {
            return false;
        }
    }
    // The engine writes lüe and nüe with u, as the keyboard spells them.
    if (letters == "lve" || letters == "nve")
        letters[1] = 'u';
    out->syllable = letters;
    out->tone = tone == 0 ? kNeutralTone : tone;
    return true;
}

bool IsTableSyllable(std::string_view syllable) {
    static const std::unordered_set<std::string_view> kSet = [] {
        std::unordered_set<std::string_view> set;
        for (std::string_view s : SplitWords(kTableSyllables))
            set.insert(s);
        return set;
    }();
    return kSet.count(syllable) != 0;
}

}  // namespace zlt::datagen
