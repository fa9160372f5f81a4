// Loading, converting, saving and learning the character order lists.
#include "CharOrderList.h"

#include <algorithm>
#include <utility>

#include "CharDataChecks.h"
#include "PathFiles.h"

namespace {

// The frequency lies in the low five bits, 0 to 31.
constexpr uint8_t kFrequencyBits = 0x1F;
// Index of the frequency in a 3-byte record, after the lead and trail bytes.
constexpr size_t kFrequencyByte = 2;

// Record i of the group in a learned list; valid only for 3-byte lists, which PromoteCharInList
// checks before any call.
uint8_t* RecordAt(DataFileBuffer& list, CharGroup group, size_t i) {
    return list.EditData() + (group.first + i) * kAutoRecordWidth;
}

// All three bytes move, so a character keeps its frequency.
void SwapRecords(uint8_t* a, uint8_t* b) {
    std::swap_ranges(a, a + kAutoRecordWidth, b);
}

// A group never learned from is numbered 31, 30, ... down to 1 from its front.
void NumberFreshGroup(DataFileBuffer& list, CharGroup group) {
    // A group of 40 gets 31 down to 1 on its first 31 records while the rest keep 0; a group of 3
    // gets 31, 30, 29.
    const size_t numbered = std::min<size_t>(group.count, kTopCharFrequency);
    for (size_t i = 0; i < numbered; ++i) {
        RecordAt(list, group, i)[kFrequencyByte] = static_cast<uint8_t>(kTopCharFrequency - i);
    }
}

// Raises a character below the top by two (one from 30) and lets it pass every record
// before it whose frequency is not greater.
void RaiseChar(DataFileBuffer& list, CharGroup group, size_t i) {
    uint8_t& frequency = RecordAt(list, group, i)[kFrequencyByte];
    // 10 becomes 12, while 29 and 30 both become 31, so a raise from below never passes the top.
    frequency = static_cast<uint8_t>(frequency + (frequency == kTopCharFrequency - 1 ? 1 : 2));
    // Equal frequencies are passed too: in [20, 12, 12, 10], raising index 3 makes it 12, and it
    // moves past both 12s to index 1, stopping at the 20.
    while (i > 0 && RecordAt(list, group, i - 1)[kFrequencyByte] <=
                        (RecordAt(list, group, i)[kFrequencyByte] & kFrequencyBits)) {
        SwapRecords(RecordAt(list, group, i - 1), RecordAt(list, group, i));
        --i;
    }
}

// Moves a top character to the front, then lowers the records behind it step by step
// until one is left unchanged.
void MoveCharToFront(DataFileBuffer& list, CharGroup group, size_t i) {
    // Saved before the swaps move the front record down to index 1.
    const uint8_t frontFrequency = RecordAt(list, group, 0)[kFrequencyByte];
    for (; i > 0; --i) {
        SwapRecords(RecordAt(list, group, i - 1), RecordAt(list, group, i));
    }
    // The moved character takes the old front frequency, and the old front record, now at index 1,
    // keeps its own, so the two are equal before the lowering.
    RecordAt(list, group, 0)[kFrequencyByte] = frontFrequency;
    int change = -1;
    int limit = kTopCharFrequency;
    // Each record takes its old value plus the last change, but no less than two below the record
    // before it: [31, 31, 29, 20] after the move becomes [31, 30, 28, 26], index 3 being lifted.
    for (size_t k = 1; k < group.count; ++k) {
        uint8_t& stored = RecordAt(list, group, k)[kFrequencyByte];
        const int old = stored & kFrequencyBits;
        int value = old == 0 ? 0 : old + change;
        if (limit > 2 && value < limit - 2) {
            value = limit - 2;
        }
        value = std::clamp<int>(value, 0, kTopCharFrequency);
        // Compared with the whole stored byte: the first record left as it was ends the walk, and
        // those after it stay.
        if (value == stored) {
            break;
        }
        stored = static_cast<uint8_t>(value);
        change = value - old;
        limit = value;
    }
}

// A null pointer means the caller did not ask which file was at fault.
void SetRefusedPath(std::string* refusedPath, const std::string& path) {
    if (refusedPath != nullptr) {
        *refusedPath = path;
    }
}

bool CheckLoadedList(const std::string& path, const DataFileBuffer& list, uint16_t width,
                     std::string& error) {
    if (CheckCharList(list.Data(), list.Size(), width, error)) {
        return true;
    }
    // The path is prefixed, so the reason names the file that failed.
    error = path + ": " + error;
    return false;
}

bool LoadCheckedList(const std::string& path, uint16_t width, DataFileBuffer& list,
                     std::string& error) {
    // kMinCharListSize is passed as the smallest size a list file may have.
    return LoadDataFile(path, kMinCharListSize, list, error) &&
           CheckLoadedList(path, list, width, error);
}

// Copies the fixed file's bytes as they are; the copy is checked when it is loaded afterwards.
bool CopyFixedOrder(const CharOrderPaths& paths, const std::string& target, std::string& error) {
    DataFileBuffer fixed;
    return LoadDataFile(paths.fixedOrder, kMinCharListSize, fixed, error) &&
           SaveDataFile(target, fixed.Data(), fixed.Size(), error);
}

bool LoadAutoOrder(const CharOrderPaths& paths, DataFileBuffer& loaded, bool& converted,
                   std::string& error) {
    // converted is true whenever the learned file is absent, which tells the caller to save the
    // list made here.
    converted = !PathExists(paths.autoOrder);
    if (!converted) {
        return LoadDataFile(paths.autoOrder, kMinCharListSize, loaded, error);
    }
    // The learned list is made in memory and saved by the caller, so the file never
    // holds 2-byte records under the learned list's name.
    DataFileBuffer fixed;
    if (!LoadDataFile(paths.fixedOrder, kMinCharListSize, fixed, error)) {
        return false;
    }
    const std::vector<uint8_t> automatic = ConvertToAutoOrder(fixed.Data(), fixed.Size());
    loaded.Assign(automatic.data(), automatic.size());
    return true;
}

}  // namespace

// The names are appended directly, so folder must already end with its separator.
CharOrderPaths CharOrderPathsIn(const std::string& folder) {
    return CharOrderPaths{folder + kFixedOrderFileName, folder + kAdjustedOrderFileName,
                          folder + kAutoOrderFileName};
}

std::vector<uint8_t> ConvertToAutoOrder(const uint8_t* list, size_t size) {
    std::vector<uint8_t> automatic;
    // Each 2-byte record grows to 3 bytes, plus the closing 0.
    automatic.reserve(size + size / 2 + 1);
    // Stops at a record whose first byte is 0 or at a leftover byte, as CharListRecordCount does;
    // every frequency starts at 0, never learned.
    for (size_t i = 0; i + kPlainRecordWidth <= size && list[i] != 0; i += kPlainRecordWidth) {
        automatic.insert(automatic.end(), {list[i], list[i + 1], 0});
    }
    automatic.push_back(0);
    // Ten records give 31 bytes, padded with zeros to 100.
    if (automatic.size() < kMinCharListSize) {
        automatic.resize(kMinCharListSize, 0);
    }
    return automatic;
}

bool LoadCharOrderList(const CharOrderPaths& paths, int choice, DataFileBuffer& list,
                       uint16_t& recordWidth, bool& needsSave, std::string& error,
                       std::string* refusedPath) {
    // The fixed list is loaded and checked for every choice: it is the reference the other lists
    // are compared with.
    DataFileBuffer fixed;
    if (!LoadCheckedList(paths.fixedOrder, kPlainRecordWidth, fixed, error)) {
        SetRefusedPath(refusedPath, paths.fixedOrder);
        return false;
    }
    DataFileBuffer loaded;
    bool converted = false;
    bool ok = false;
    uint16_t width = kPlainRecordWidth;
    // path names the chosen file in the reason and in refusedPath.
    const std::string* path = &paths.fixedOrder;
    if (choice == kFixedOrder) {
        // fixed is moved from here, which is why the comparison below skips the fixed choice.
        loaded = std::move(fixed);
        ok = true;
    } else if (choice == kAdjustedOrder) {
        path = &paths.adjustedOrder;
        ok = (PathExists(paths.adjustedOrder) || CopyFixedOrder(paths, paths.adjustedOrder, error)) &&
             LoadCheckedList(paths.adjustedOrder, width, loaded, error);
    } else {
        // Any choice other than fixed or adjusted, kAutoOrder included, loads the learned list
        // with 3-byte records.
        path = &paths.autoOrder;
        width = kAutoRecordWidth;
        ok = LoadAutoOrder(paths, loaded, converted, error) &&
             CheckLoadedList(paths.autoOrder, loaded, width, error);
    }
    // The adjusted and learned lists must hold as many records as the fixed list, and only its
    // characters.
    if (ok && choice != kFixedOrder &&
        !CheckListAgainstFixed(loaded.Data(), loaded.Size(), width, fixed.Data(), fixed.Size(),
                               error)) {
        error = *path + ": " + error + " (" + kFixedOrderFileName + ")";
        ok = false;
    }
    if (!ok) {
        SetRefusedPath(refusedPath, *path);
        return false;
    }
    // The outputs are written only here, after every check passed.
    list = std::move(loaded);
    recordWidth = width;
    // needsSave is only ever set, never cleared, so an earlier request to save survives.
    needsSave = needsSave || converted;
    return true;
}

bool SaveAutoOrderList(const std::string& path, const DataFileBuffer& list, uint16_t recordWidth,
                       std::string& error) {
    // An empty or 2-byte list is refused, so the learned file never holds 2-byte records.
    if (list.IsEmpty() || recordWidth != kAutoRecordWidth) {
        error = path + ": no learned list to save";
        return false;
    }
    return SaveDataFile(path, list.Data(), list.Size(), error);
}

bool GroupInList(const DataFileBuffer& list, uint16_t recordWidth, CharGroup group) {
    // A zero width is refused; first and count are widened before the product: first 10, count 5
    // and width 3 need 45 bytes.
    return !list.IsEmpty() && recordWidth != 0 &&
           (size_t{group.first} + group.count) * recordWidth <= list.Size();
}

std::vector<GbkCode> GroupChars(const DataFileBuffer& list, uint16_t recordWidth,
                                CharGroup group) {
    std::vector<GbkCode> chars;
    if (!GroupInList(list, recordWidth, group)) {
        return chars;
    }
    for (size_t i = 0; i < group.count; ++i) {
        const uint8_t* record = list.Data() + (group.first + i) * recordWidth;
        chars.push_back(MakeGbkCode(record[0], record[1]));
    }
    return chars;
}

bool PromoteCharInList(DataFileBuffer& list, uint16_t recordWidth, CharGroup group, GbkCode ch) {
    if (recordWidth != kAutoRecordWidth || group.count == 0 ||
        !GroupInList(list, recordWidth, group)) {
        return false;
    }
    // A 0 at the group's front marks a group never learned from.
    if (RecordAt(list, group, 0)[kFrequencyByte] == 0) {
        NumberFreshGroup(list, group);
    }
    size_t found = group.count;
    // The first record holding the character wins; found stays at count when none does.
    for (size_t i = 0; i < group.count && found == group.count; ++i) {
        const uint8_t* record = RecordAt(list, group, i);
        if (record[0] == LeadByte(ch) && record[1] == TrailByte(ch)) {
            found = i;
        }
    }
    // A one-character group has nothing to reorder; the numbering above stays even when this
    // returns false.
    if (found == group.count || group.count == 1) {
        return false;
    }
    // Below the top the character climbs by RaiseChar; at the top it moves to the front.
    if (static_cast<int8_t>(RecordAt(list, group, found)[kFrequencyByte]) < kTopCharFrequency) {
        RaiseChar(list, group, found);
    } else {
        MoveCharToFront(list, group, found);
    }
    return true;
}
