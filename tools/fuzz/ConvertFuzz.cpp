// libFuzzer target: the conversion of typed keys into ranked candidates, under the options
// of the input's first bytes, on the small dictionary of FuzzDataSet.h. Keys of every byte
// value and over-long runs that multiply fuzzy variants or syllable readings must end in a
// bounded answer: no crash, no overrun, no hang (libFuzzer's -timeout).
// Input: kFuzzOptionBytes option bytes, then the typed keys.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ChnChars.h"
#include "FuzzDataSet.h"
#include "FuzzEngine.h"

namespace {

// Longer inputs are cut by the key buffer long before the conversion; they only slow the
// search down.
constexpr size_t kMaxTypedKeys = 255;

// One engine for the whole run: the data does not change, and loading it for every input
// would take most of the time.
struct LoadedEngine {
    LoadedEngine() : host(folder.Path()), engine(host, settings) {
        folder.Restore();
        settings[ImeIndex::NumberOfCandidatesShown] = 10;
        settings[ImeIndex::candidateOrderChoice] = 1;
        engine.Init();
        engine.LoadDictionaries();
    }

    FuzzDataFolder folder;
    ImeSettings settings;
    FuzzHost host;
    CChnChars engine;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kFuzzOptionBytes || size > kFuzzOptionBytes + kMaxTypedKeys) {
        return 0;
    }
    static LoadedEngine* const loaded = new LoadedEngine;
    SetFuzzOptions(data, loaded->settings);
    const std::string keys(reinterpret_cast<const char*>(data + kFuzzOptionBytes),
                           size - kFuzzOptionBytes);
    CChnChars& engine = loaded->engine;
    CandidateArray candidates;
    engine.LookupCandidates(AString(keys.c_str()), candidates);
    AString text;
    for (int i = 0; i < candidates.GetSize(); ++i) {
        engine.BuildCandidateText(candidates[i], text);
    }
    engine.PromptInputError(AString(keys.c_str()), text);
    return 0;
}
