// Keys of the v-mode words. The ShuangPin keys of a syllable are found through the engine's
// own expansion, so that what the data files is exactly what typing those keys expands to.
#include "VModeWordKeys.h"

#include <algorithm>
#include <sstream>

#include "CodePage.h"
#include "ShuangPin.h"
#include "VModeWords.h"

namespace zlt::datagen {
namespace {

constexpr int kSchemes[] = {kShuangPinScheme0, kShuangPinScheme1, kShuangPinScheme2};
// Keys tried for an initial and a final: every letter and the ';' of scheme 0.
constexpr const char* kShuangPinKeys = "abcdefghijklmnopqrstuvwxyz;";
// Keys that start a syllable without an initial, tried before the others.
constexpr const char* kZeroInitialKeys = "oae";
constexpr char kTextSeparator = '|';

std::vector<std::string> SplitSyllables(const std::string& pinyin) {
    std::istringstream in(pinyin);
    std::vector<std::string> syllables;
    for (std::string syllable; in >> syllable;) {
        syllables.push_back(syllable);
    }
    return syllables;
}

bool ExpandsTo(const std::string& keys, int scheme, const std::string& pinyin) {
    AString expanded(keys.c_str());
    ExpandShuangPin(expanded, scheme);
    return pinyin == expanded.GetString();
}

// The initial keys tried first: the one that stands for the syllable's initial.
std::string PreferredInitialKeys(const std::string& syllable, int scheme) {
    std::string preferred;
    for (char key : std::string(kShuangPinKeys)) {
        const std::string initial = ShuangPinInitial(scheme, key).GetString();
        if (initial.size() > 1 && syllable.rfind(initial, 0) == 0) {
            preferred += key;
        }
    }
    if (preferred.empty() && std::string("aeo").find(syllable[0]) == std::string::npos) {
        preferred += syllable[0];
    }
    return preferred + kZeroInitialKeys + kShuangPinKeys;
}

// Appends key unless the list holds it.
void AddKey(std::vector<std::string>& keys, const std::string& key) {
    for (const std::string& held : keys) {
        if (held == key) {
            return;
        }
    }
    keys.push_back(key);
}

// The GBK bytes of UTF-8 text, ASCII kept as single bytes; false when some character has no
// GBK form (it would not convert back).
bool EncodeGbk(const std::string& utf8, std::string* gbk) {
    AString wide;
    AString narrow;
    AString back;
    MultiByteToWide(utf8.c_str(), -1, wide, kCodePageUtf8);
    WideToMultiByte(wide.GetWide(), wide.GetLength(), narrow, kCodePageGbk);
    MultiByteToWide(narrow.GetString(), -1, back, kCodePageGbk);
    if (back.GetLength() != wide.GetLength() ||
        !std::equal(wide.GetWide(), wide.GetWide() + wide.GetLength(), back.GetWide())) {
        return false;
    }
    *gbk = narrow.GetString();
    return true;
}

bool CheckLength(const std::string& key, const std::string& pinyin, std::string* error) {
    if (key.size() > static_cast<size_t>(kVModeMaxKeyLength)) {
        *error = "'" + pinyin + "': key " + key + " is too long";
        return false;
    }
    return true;
}

}  // namespace

std::string ShuangPinKeysOf(const std::string& syllable, int scheme) {
    if (syllable.empty()) {
        return "";
    }
    for (char initial : PreferredInitialKeys(syllable, scheme)) {
        for (char final : std::string(kShuangPinKeys)) {
            const std::string keys{initial, final};
            if (ExpandsTo(keys, scheme, syllable)) {
                return keys;
            }
        }
    }
    return "";
}

bool DeriveVModeKeys(const std::string& pinyin,
                     std::array<std::vector<std::string>, kVModeKeyListCount>* keys,
                     std::string* error) {
    const std::vector<std::string> syllables = SplitSyllables(pinyin);
    if (syllables.empty()) {
        *error = "a row without pinyin";
        return false;
    }
    std::string initials;
    std::string spelling;
    for (const std::string& syllable : syllables) {
        initials += syllable[0];
        spelling += syllable;
    }
    for (auto& list : *keys) {
        list.clear();
    }
    // Full pinyin: the keys are filed as the lookup respells what is typed.
    for (const std::string& key : {initials, spelling}) {
        if (!CheckLength(key, pinyin, error)) {
            return false;
        }
        AddKey((*keys)[0], NormalizeVModeKey(AString(key.c_str())).GetString());
    }
    for (int s = 0; s < static_cast<int>(std::size(kSchemes)); ++s) {
        std::string schemeInitials;
        std::string schemeKeys;
        for (const std::string& syllable : syllables) {
            const std::string pair = ShuangPinKeysOf(syllable, kSchemes[s]);
            if (pair.empty()) {
                *error = "'" + pinyin + "': no ShuangPin keys of scheme " +
                         std::to_string(kSchemes[s]) + " for " + syllable;
                return false;
            }
            schemeInitials += pair[0];
            schemeKeys += pair;
        }
        if (!CheckLength(schemeKeys, pinyin, error)) {
            return false;
        }
        AddKey((*keys)[1 + s], schemeInitials);
        AddKey((*keys)[1 + s], schemeKeys);
    }
    return true;
}

bool BuildVModeEntries(const std::vector<VModeSourceRow>& rows,
                       std::vector<VModeWordEntry>* entries,
                       std::string* error) {
    entries->clear();
    for (const VModeSourceRow& row : rows) {
        VModeWordEntry entry;
        if (!DeriveVModeKeys(row.pinyin, &entry.keys, error)) {
            return false;
        }
        std::istringstream in(row.texts);
        for (std::string text; std::getline(in, text, kTextSeparator);) {
            std::string gbk;
            if (!EncodeGbk(text, &gbk)) {
                *error = "'" + std::string(row.pinyin) + "': text " + text + " has no GBK form";
                return false;
            }
            entry.texts.push_back(gbk);
        }
        entries->push_back(std::move(entry));
    }
    return true;
}

bool WriteVModeWordsFile(const DataContent&,
                         const std::string& folder,
                         std::vector<std::string>* written,
                         std::string* error) {
    std::vector<VModeWordEntry> entries;
    std::string text;
    written->push_back(kVModeWordsFileName);
    return BuildVModeEntries(VModeSourceRows(), &entries, error) &&
           WriteVModeWords(entries, text, *error) && SaveVModeWords(folder, text, *error);
}

}  // namespace zlt::datagen
