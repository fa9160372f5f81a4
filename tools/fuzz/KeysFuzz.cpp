// libFuzzer target: key message sequences through the engine's key dispatch - typing,
// editing, paging, selection, commits and learning, Alt chords, mode switches - on a fresh
// engine over the small dictionary of FuzzDataSet.h.
// Input: kFuzzOptionBytes option bytes, then key messages of two bytes each (flags, virtual
// key; see SendFuzzKeyMessage).
#include <cstddef>
#include <cstdint>

#include "ChnChars.h"
#include "FuzzDataSet.h"
#include "FuzzEngine.h"

namespace {

constexpr size_t kBytesPerMessage = 2;
// A person's burst of keys; longer sequences add time, not new paths.
constexpr size_t kMaxMessages = 512;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kFuzzOptionBytes || size > kFuzzOptionBytes + kMaxMessages * kBytesPerMessage) {
        return 0;
    }
    // Every input starts from the same files: learning saves into the folder.
    static const FuzzDataFolder folder;
    folder.Restore();
    ImeSettings settings;
    SetFuzzLoadOptions(data, settings);
    FuzzHost host(folder.Path());
    CChnChars engine(host, settings);
    engine.Init();
    engine.LoadDictionaries();
    for (size_t at = kFuzzOptionBytes; at + 1 < size; at += kBytesPerMessage) {
        SendFuzzKeyMessage(engine, host, data[at], data[at + 1]);
    }
    engine.Close();
    return 0;
}
