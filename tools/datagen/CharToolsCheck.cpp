/*
 * Checks a built data folder by loading the character parts files and the forecast file through
 * the engine's own loaders, then probing them with known characters and lines. Each check returns
 * one FileReport and stops at its first failure. A file that is absent passes with "not built", so
 * a folder built without that source still passes. HoldsPoem is the last step of the poem check
 * and runs only after every poem rule has been found cyclic.
 */
#include "CharToolsCheck.h"

#include <filesystem>

#include "CharPartsFile.h"
#include "DataFileIo.h"
#include "DictTop.h"
#include "ForecastFile.h"

namespace zlt::datagen {
namespace {

constexpr char kGood[] = "\xBA\xC3";              // 好
constexpr char kWoman[] = "\xC5\xAE";             // 女
constexpr char kChild[] = "\xD7\xD3";             // 子
constexpr char kFirstLine[] = "\xB0\xD7\xC8\xD5\xD2\xC0\xC9\xBD\xBE\xA1";   // 白日依山尽
constexpr char kSecondLine[] = "\xBB\xC6\xBA\xD3\xC8\xEB\xBA\xA3\xC1\xF7";  // 黄河入海流
constexpr int kOneLevel = 0;
constexpr int kAllChars = 0;

// Shorthand for a failing report; passing reports are built in place with braces.
FileReport Failed(const char* file, const std::string& why) { return {file, false, why}; }

// True when a poem rule has the first line followed by the second, and the index files the
// rule under the first line's first character.
bool HoldsPoem(const ForecastSection& section) {
    // The index key packs the first character's two bytes with the first byte low: bytes 0x12 then
    // 0x34 give the key 0x3412.
    const uint16_t key = static_cast<uint16_t>(static_cast<unsigned char>(kFirstLine[0]) |
                                               static_cast<unsigned char>(kFirstLine[1]) << 8);
    for (int number = 0; number < section.rules.GetSize(); ++number) {
        const ForecastRuleNodeList& lines = section.rules[number]->children;
        // The i + 1 bound lets lines[i + 1] be read safely, so a rule with fewer than two lines
        // never matches.
        for (int i = 0; i + 1 < lines.GetSize(); ++i) {
            if (lines[i]->text != AString(kFirstLine) || lines[i + 1]->text != AString(kSecondLine))
                continue;
            // Only an index entry under that key which lists this very rule number counts; a rule
            // holding the two lines but not indexed lets the search go on through the other rules.
            for (const ForecastIndexEntry& entry : section.index) {
                for (uint32_t listed : entry.ruleNumbers) {
                    if (entry.key == key && listed == static_cast<uint32_t>(number))
                        return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

FileReport CheckCharParts(const std::string& folder) {
    // Both files must exist; the first missing one is named in a passing "not built" report, and
    // nothing is loaded.
    for (const char* name : {kCharPartsFileName, kCharPartsBaseFileName}) {
        if (!std::filesystem::exists(folder + name))
            return {name, true, "not built"};
    }
    CDictTop dict;
    dict.LoadCharParts(folder.c_str());
    AString parts;
    dict.ExpandCharParts(parts, AString(kGood), kOneLevel);
    // The expansion is compared byte for byte with the two parts joined in this order, so the same
    // parts in the other order fail.
    if (parts != AString(std::string(kWoman).append(kChild).c_str()))
        return Failed(kCharPartsFileName, "the parts of the character for 'good' are not woman + child");
    AStringArray requested;
    requested.Add(AString(kWoman));
    requested.Add(AString(kChild));
    AString found;
    dict.FindZiByParts(found, requested, kAllChars);
    const std::string text(found.GetString(), static_cast<size_t>(found.GetByteLength()));
    bool holdsGood = false;
    // Steps two bytes at a time so that a match is only taken at a character boundary and never
    // across two double-byte characters; a trailing odd byte is never compared.
    for (size_t pos = 0; pos + 1 < text.size(); pos += 2)
        holdsGood = holdsGood || text.compare(pos, 2, kGood) == 0;
    if (!holdsGood)
        return Failed(kCharPartsFileName, "the search for woman + child misses 'good'");
    // The count is bytes over two: 12 bytes found report 6 characters.
    return {kCharPartsFileName, true,
            std::to_string(text.size() / 2) + " characters hold woman and child"};
}

FileReport CheckForecastPoems(const std::string& folder) {
    const std::string name = std::string(kForecastFileName) + " (poems)";
    if (!std::filesystem::exists(folder + kForecastFileName))
        return {name, true, "not built"};
    DataFileBuffer file;
    std::string error;
    ForecastFileContent content;
    // Either failure fills error, which becomes the text of the failing report.
    if (!LoadDataFile(folder + kForecastFileName, 1, file, error) ||
        !ReadForecastFile(file.Data(), file.Size(), content, error))
        return {name, false, error};
    const ForecastSection& poems = content.sections[kSectionPoems];
    // An empty poem section passes.
    if (poems.rules.GetSize() == 0)
        return {name, true, "no poems (the poetry package was not at hand)"};
    // Every rule must be cyclic before the poem search runs.
    for (int i = 0; i < poems.rules.GetSize(); ++i) {
        if (poems.rules[i]->type != kRuleCyclic)
            return {name, false, "poem rule " + std::to_string(i) + " is not cyclic"};
    }
    if (!HoldsPoem(poems))
        return {name, false, "no indexed poem rule has the two opening lines of a well-known poem"};
    return {name, true, std::to_string(poems.rules.GetSize()) + " poems"};
}

}  // namespace zlt::datagen
