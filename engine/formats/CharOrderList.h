// The character order lists: every GBK character grouped by syllable, each group in
// candidate order, the groups in the order of the syllable key table (PyKeyTable.h).
//   "gbkflat.dic"    fixed order,         2-byte records: the GBK code, lead byte first;
//   "flatAdjust.dic" user-adjusted order, 2-byte records;
//   "flatAuto.dic"   learned order,       3-byte records: the GBK code and a frequency
//                    (0 while the group was never learned from, else 1 to 31), then one 0.
// A list ends at the end of the file or at a record whose first byte is 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DataFileIo.h"
#include "GbkCharForms.h"
#include "PyKeyTable.h"

constexpr const char* kFixedOrderFileName = "gbkflat.dic";
constexpr const char* kAdjustedOrderFileName = "flatAdjust.dic";
constexpr const char* kAutoOrderFileName = "flatAuto.dic";

// Values of the setting candidateOrderChoice.
enum CandidateOrderChoice : int {
    kAutoOrder = 0,
    kFixedOrder = 1,
    kAdjustedOrder = 2,
};

constexpr uint16_t kPlainRecordWidth = 2;
constexpr uint16_t kAutoRecordWidth = 3;
// Shorter list files are taken as damaged and not loaded.
constexpr size_t kMinCharListSize = 100;
// The top frequency of the learned order; a fresh group is numbered down from it.
constexpr uint8_t kTopCharFrequency = 31;

struct CharOrderPaths {
    std::string fixedOrder;
    std::string adjustedOrder;
    std::string autoOrder;
};
CharOrderPaths CharOrderPathsIn(const std::string& folder);

// The learned list made from a fixed one: each 2-byte record gains a frequency byte 0, the
// list a closing 0 byte; zero bytes pad it to kMinCharListSize so that it loads again.
std::vector<uint8_t> ConvertToAutoOrder(const uint8_t* list, size_t size);

// Loads the list the choice names. The adjusted list is first copied from the fixed one
// when missing; a missing learned list is made from the fixed one and `needsSave` is set.
// The list and its record width change together or not at all. A list that is not whole
// records of GBK characters, or (learned, adjusted) that holds other characters than the
// fixed one, is refused; refusedPath (when given) then names the file at fault.
bool LoadCharOrderList(const CharOrderPaths& paths, int choice, DataFileBuffer& list,
                       uint16_t& recordWidth, bool& needsSave, std::string& error,
                       std::string* refusedPath = nullptr);

// Writes the learned list to its file; only a 3-byte list is ever written there.
bool SaveAutoOrderList(const std::string& path, const DataFileBuffer& list, uint16_t recordWidth,
                       std::string& error);

// True when every record of the group lies inside the list.
bool GroupInList(const DataFileBuffer& list, uint16_t recordWidth, CharGroup group);
// The characters of a group, in list order; empty when the group does not fit the list.
std::vector<GbkCode> GroupChars(const DataFileBuffer& list, uint16_t recordWidth,
                                CharGroup group);

// Raises the character in the learned order of its group; true when the order changed.
// Does nothing for a list that is not a learned 3-byte list or a group past its end.
bool PromoteCharInList(DataFileBuffer& list, uint16_t recordWidth, CharGroup group, GbkCode ch);
