// libFuzzer target: one data file of the engine replaced by arbitrary bytes, then the whole
// load and a use of everything loaded - conversion, typing and learning, readings, strokes,
// definitions, parts, English glosses, the word forecast - and the close that saves.
// Input: byte 0 picks the file (FuzzDataFileNames), byte 1 the load options (bits 0-1 the
// candidate order list, bit 2 the word forecast), the rest are the file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ChnChars.h"
#include "EnglishCache.h"
#include "FuzzDataSet.h"
#include "FuzzEngine.h"
#include "GbkBig5Table.h"

namespace {

constexpr size_t kHeaderBytes = 2;
constexpr int kOrderChoices = 3;
constexpr uint8_t kForecastBit = 0x04;
constexpr const char* kBig5TableName = "gbk2b5.bin";
constexpr const char* kEnglishSourceName = "cedict_ts.u8";

// GBK text of the characters the base set knows (中 国 长 好 人).
constexpr const char* kProbeChars[] = {"\xD6\xD0", "\xB9\xFA", "\xB3\xA4", "\xBA\xC3", "\xC8\xCB"};
constexpr const char* kLookups[] = {"zhongguo", "zg",        "zhongguorenmin", "yinhang", "z",
                                    "vyuan",    "zhong'guo", "zhongi",         "chang",   "u12"};

// The GBK-to-Big5 table is read once per process by the engine: it is read here directly.
void ReadBig5Table(const uint8_t* data, size_t size) {
    GbkBig5Table table;
    std::string error;
    if (ReadGbkBig5Table(std::vector<uint8_t>(data, data + size), table, error)) {
        for (const char* probe : kProbeChars) {
            (void)table.Lookup(ReadGbkCode(probe));
        }
    }
}

bool IsEnglishFile(const std::string& name) {
    return name == kEnglishSourceName || name == kEnglishCacheFileName;
}

// The English glosses are loaded on their first use, and their map is costly to fill: they
// are used only when the input damaged one of their files.
void UseCharData(CChnChars& engine, bool english) {
    for (const char* probe : kProbeChars) {
        AStringArray readings;
        engine.GetPinyinsOfChar(probe, readings);
        AString text;
        if (english) {
            engine.GetZiDefinition(text, probe, nullptr);
            engine.GetWordPinyin(probe, &readings, &text, 1, 1, 0);
        }
        engine.ExpandCharParts(text, probe, 1);
        engine.ExpandCharParts(text, probe, 2);
        for (int i = 0; i < readings.GetSize(); ++i) {
            engine.MatchStrokePrefix(readings[i], probe, "I");
        }
    }
    AStringArray parts;
    parts.Add("\xC5\xAE");  // 女
    AString found;
    engine.FindZiByParts(found, parts, 0);
    if (english) {
        AString glosses;
        engine.GetWordPinyin("\xD6\xD0\xB9\xFA", nullptr, &glosses, 0, 0, 0);
    }
}

void UseConversion(CChnChars& engine, FuzzHost& host) {
    for (const char* keys : kLookups) {
        CandidateArray candidates;
        engine.LookupCandidates(AString(keys), candidates);
        AString text;
        for (int i = 0; i < candidates.GetSize(); ++i) {
            engine.BuildCandidateText(candidates[i], text);
        }
    }
    // Commits learn phrases, promote characters and feed the dependency maps and forecast.
    TypeFuzzKeys(engine, host, "zhongguo 1renmin zhonggua 2zhong 3");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) {
        return 0;
    }
    const std::vector<std::string>& names = FuzzDataFileNames();
    const std::string& name = names[data[0] % names.size()];
    const uint8_t* file = data + kHeaderBytes;
    const size_t fileSize = size - kHeaderBytes;
    if (name == kBig5TableName) {
        ReadBig5Table(file, fileSize);
        return 0;
    }
    static const FuzzDataFolder folder;
    folder.Restore();
    folder.Write(name, file, fileSize);

    ImeSettings settings;
    settings[ImeIndex::NumberOfCandidatesShown] = 10;
    settings[ImeIndex::candidateOrderChoice] = data[1] % kOrderChoices;
    settings[ImeIndex::useZiCiForecast] = (data[1] & kForecastBit) != 0 ? 1 : 0;
    FuzzHost host(folder.Path());
    CChnChars engine(host, settings);
    engine.SetCacheFolder(folder.Path().c_str());
    engine.Init();
    engine.LoadDictionaries();
    UseCharData(engine, IsEnglishFile(name));
    UseConversion(engine, host);
    engine.Close();
    return 0;
}
