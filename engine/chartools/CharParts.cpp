// CDictTop's character parts: loading the two scrambled parts files, expanding a character
// into its parts, and finding the characters that hold given parts.
#include <cstdio>
#include <string>
#include <vector>

#include "CharPartsFile.h"
#include "DataScramble.h"
#include "DictTop.h"
#include "FileBytes.h"
#include "LinePairFile.h"

namespace {

enum PartsMode { kOneLevel = 0, kFull = 1, kBaseComponents = 2 };
enum PartsScope { kAllChars = 0, kCommonChars = 1, kReadingClassChars = 2 };

// Characters made of more bytes of parts than this share the last result group.
constexpr int kPartsResultGroups = 80;
// The parts data is meant to be free of cycles, but one component that expands back into
// itself would recurse without end; this bound stops any cycle (real expansions are a few
// levels deep).
constexpr int kMaxPartsDepth = 16;
constexpr char kStrokeDigits[] = "12345";
// The single-byte code of the component 雨 in the parts texts.
constexpr char kRainCode = 'R';
constexpr char kRainChar[] = "\xD3\xEA";  // 雨

// A requested part also counts as present when the parts text holds all the forms of one of
// its rows.
struct AlternativeForms {
    const char* part;
    const char* forms[2];
};
constexpr AlternativeForms kAlternativeForms[] = {
    {"\xD4\xBB", {"\xC7\xFA", nullptr}},     // 曰: 曲
    {"\xCA\xD6", {"\xFE\x61", nullptr}},     // 手: the component FE61
    {"\xCA\xB3", {"\xEF\x7A", nullptr}},     // 食: 飠
    {"\xD7\xE3", {"\xFE\x84", nullptr}},     // 足: ⻊ (FE84)
    {"\xBD\xF0", {"\xE1\x8E", nullptr}},     // 金: 釒
    {"\xCE\xF7", {"\xD2\x82", nullptr}},     // 西: 覀
    {"\xBC\xBA", {"\xCB\xC8", "\xD2\xD1"}},  // 己: 巳 and 已
    // The side forms the parts data writes for these components.
    {"\xCA\xD6", {"\xDE\xD0", nullptr}},  // 手: 扌
    {"\xCA\xB3", {"\xE2\xBB", nullptr}},  // 食: 饣
    {"\xBD\xF0", {"\xEE\xC4", nullptr}},  // 金: 钅
    {"\xD1\xD4", {"\xDA\xA5", nullptr}},  // 言: 讠
    {"\xCB\xAE", {"\xE3\xDF", nullptr}},  // 水: 氵
    {"\xD0\xC4", {"\xE2\xE0", nullptr}},  // 心: 忄
    {"\xC8\xCB", {"\xD8\xE9", nullptr}},  // 人: 亻
    {"\xC8\xAE", {"\xE1\xEB", nullptr}},  // 犬: 犭
    {"\xD2\xC2", {"\xF1\xC2", nullptr}},  // 衣: 衤
    {"\xCA\xBE", {"\xEC\xEA", nullptr}},  // 示: 礻
    {"\xF4\xE9", {"\xE6\xF9", nullptr}},  // 糸: 纟
    {"\xBB\xF0", {"\xEC\xE1", nullptr}},  // 火: 灬
};

// Bytes of the character at pos: 2 for a lead byte with its trail byte, else 1.
int CharBytesAt(const AString& text, int pos) {
    const auto byte = static_cast<unsigned char>(text.GetString()[pos]);
    return byte >= 0x80 && pos + 1 < text.GetByteLength() ? 2 : 1;
}

AString CharAt(const AString& text, int pos) {
    return AString(CharBytesAt(text, pos), text.GetString() + pos);
}

// True when text holds the character `wanted` at a character position.
bool HoldsChar(const AString& text, const AString& wanted) {
    for (int pos = 0; pos < text.GetByteLength(); pos += CharBytesAt(text, pos)) {
        if (CharAt(text, pos) == wanted) {
            return true;
        }
    }
    return false;
}

bool HoldsPart(const AString& partsText, const AString& part) {
    if (part.IsEmpty()) {
        return false;
    }
    if (HoldsChar(partsText, CharAt(part, 0))) {
        return true;
    }
    for (const AlternativeForms& alternative : kAlternativeForms) {
        if (!(CharAt(part, 0) == alternative.part)) {
            continue;
        }
        bool holdsAll = true;
        for (const char* form : alternative.forms) {
            holdsAll = holdsAll && (form == nullptr || HoldsChar(partsText, AString(form)));
        }
        if (holdsAll) {
            return true;
        }
    }
    return false;
}

// Descrambles one parts file in memory and reads its pairs; false, with the map left empty,
// when the file is missing or cannot be read. Nothing is written: the data folder is the
// program's, which stays as installed (and a normal account cannot write there).
bool LoadScrambledPairs(const std::string& source, AMapStringToString& map) {
    std::vector<uint8_t> text;
    if (!ReadFileBytes(source, kMaxCharPartsFileBytes, text)) {
        map.RemoveAll();
        return false;
    }
    DescrambleBuffer(text.data(), text.data(), text.size());
    LoadStringMapText(text.data(), text.size(), map);
    return true;
}

}  // namespace

void CDictTop::LoadCharParts(const char* dataFolder) {
    m_pendingPartsFolder.Empty();
    const std::string folder = dataFolder;
    for (const char* name : {kCharPartsBaseFileName, kCharPartsFileName}) {
        AMapStringToString& map = name == kCharPartsFileName ? m_partsMap : m_partsBaseMap;
        if (LoadScrambledPairs(folder + name, map)) {
            m_loadReport.Forget(name);
        } else {
            m_loadReport.Add(name, folder + name + ": cannot be read (find by parts finds nothing)",
                             DataFileNeed::Optional);
        }
    }
}

AString CDictTop::ExpandPartsValue(const AString& value, int mode, bool isTopLevel, int depth) {
    AString result;
    AString piece;
    for (int pos = 0; pos < value.GetByteLength(); pos += CharBytesAt(value, pos)) {
        const AString part = CharAt(value, pos);
        if (part.GetByteLength() == 2 && mode == kOneLevel) {
            result += part;
        } else if (part.GetByteLength() == 1 && isTopLevel && part.GetString()[0] == kRainCode) {
            result += kRainChar;
        } else {
            ExpandPartAt(piece, part, mode, depth + 1);
            result += piece;
        }
    }
    return result;
}

void CDictTop::ExpandPartAt(AString& out, const AString& part, int mode, int depth) {
    AString value;
    AString result;
    if (depth <= kMaxPartsDepth) {
        if (mode == kBaseComponents) {
            if (m_partsBaseMap.Lookup(part, value) && value.FindOneOf(kStrokeDigits) < 0) {
                result = ExpandPartsValue(value, mode, false, depth);
            }
        } else if (m_partsMap.Lookup(part, value) && !(value == part)) {
            result = ExpandPartsValue(value, mode, false, depth);
        } else if (m_partsBaseMap.Lookup(part, value)) {
            result = ExpandPartsValue(value, mode, false, depth);
        }
    }
    out = result.IsEmpty() ? part : result;
}

void CDictTop::ExpandPart(AString& out, AString part, int mode) {
    EnsureCharParts();
    ExpandPartAt(out, part, mode, 0);
}

void CDictTop::ExpandCharParts(AString& out, AString character, int mode) {
    EnsureCharParts();
    AString value;
    AString result;
    if (m_partsMap.Lookup(character, value) && !value.IsEmpty()) {
        // A character listed as its own part stays as it is at one level.
        if (!(mode == kOneLevel && value == character)) {
            result = ExpandPartsValue(value, mode, true, 0);
        }
    } else if (mode != kOneLevel && m_partsBaseMap.Lookup(character, value)) {
        result = ExpandPartsValue(value, mode, true, 0);
    }
    out = result.IsEmpty() ? character : result;
}

void CDictTop::FindZiByParts(AString& out, const AStringArray& parts, int scope) {
    EnsureCharParts();
    // One more group than the result groups collects the characters of the longest
    // expansions, which would otherwise go missing from the result.
    std::vector<AString> groups(kPartsResultGroups + 1);
    AString character;
    AString partsText;
    AString expansion;
    for (AMapPosition pos = m_partsMap.GetStartPosition(); pos;) {
        if (!m_partsMap.GetNextAssoc(pos, character, partsText)) {
            break;
        }
        if (scope != kAllChars && character.GetByteLength() < 2) {
            continue;
        }
        if (scope == kCommonChars && !IsCommonZi(ReadGbkPairKey(character.GetString()))) {
            continue;
        }
        if (scope == kReadingClassChars && !HasReading(character.GetString(), nullptr)) {
            continue;
        }
        bool holdsAll = true;
        for (int i = 0; i < parts.GetSize() && holdsAll; ++i) {
            holdsAll = HoldsPart(partsText, parts[i]);
        }
        if (!holdsAll) {
            continue;
        }
        ExpandCharParts(expansion, character, kFull);
        const int length = expansion.GetByteLength();
        if (length > 0) {
            groups[length < kPartsResultGroups ? length : kPartsResultGroups] += character;
        }
    }
    out.Empty();
    for (const AString& group : groups) {
        out += group;
    }
}
