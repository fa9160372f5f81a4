// The per-file checks of a built data folder.
#include "DataFolderCheck.h"

#include <cstdio>
#include <filesystem>
#include <set>

#include "CharOrderList.h"
#include "Ch2PyTable.h"
#include "CharToolsCheck.h"
#include "DataFileIo.h"
#include "DictTop.h"
#include "ForecastFile.h"
#include "GbkBig5Table.h"
#include "OneKeyListWriter.h"
#include "OneKeyStrings.h"
#include "PhraseIndex.h"
#include "PhraseText.h"
#include "PinyinZiTable.h"
#include "PyKeyTable.h"
#include "StrokeData.h"
#include "VModeWordTable.h"

namespace zlt::datagen {
namespace {

// The lead and trail byte bounds walked when counting the Big5 table; a trail byte equal to
// kNoTrail is skipped inside that range.
constexpr uint8_t kFirstLead = 0x81, kLastLead = 0xFE, kFirstTrail = 0x40, kLastTrail = 0xFE;
constexpr uint8_t kNoTrail = 0x7F;
// Passed to the StrokeMap that the engine's stroke loader fills, so the check loads the file the
// way the engine does.
constexpr int kStrokeMapNodesPerBlock = 64;
constexpr int kToneCountInList = 5;
// The low kToneCount bits set; a Mask8 tone field may use only these bits.
constexpr uint16_t kToneMaskBits = (1u << kToneCount) - 1;

// The counts of one file and the first fault found in it.
class Report {
  public:
    explicit Report(std::string file) : m_file(std::move(file)) {}

    // Keeps only the first reason; later faults are dropped. Returns false so a caller can write
    // `load(...) || report.Fail(error)` and get false on failure.
    bool Fail(const std::string& why) {
        if (m_fault.empty())
            m_fault = why;
        return false;
    }
    // Counts join with ", ", for example "12 keys, 40 entries".
    void Count(const char* what, size_t count) {
        m_counts += (m_counts.empty() ? "" : ", ") + std::to_string(count) + " " + what;
    }
    // The file is ok only when no fault was recorded. A failed file's detail is the fault,
    // followed by the counts in parentheses when there are any, for example "bad key (12 keys)".
    FileReport Done() const {
        if (m_fault.empty())
            return {m_file, true, m_counts};
        return {m_file, false, m_counts.empty() ? m_fault : m_fault + " (" + m_counts + ")"};
    }

  private:
    std::string m_file;
    std::string m_fault;
    std::string m_counts;
};

// Four upper-case hex digits, for example 0x4E00 gives "4E00". The 8-byte buffer holds them and
// the terminator, since a uint16_t never needs more than four digits.
std::string Hex(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

// Looks up every pair of lead and trail bytes in the loaded table and counts the ones that have a
// Big5 form. The file fails only when no pair has one or when it cannot be loaded.
FileReport CheckBig5Table(const std::string& folder) {
    Report report(kGbkBig5FileName);
    GbkBig5Table table;
    std::string error;
    if (!LoadGbkBig5TableFile(folder + kGbkBig5FileName, table, error)) {
        report.Fail(error);
        return report.Done();
    }
    size_t mapped = 0;
    for (int lead = kFirstLead; lead <= kLastLead; ++lead) {
        for (int trail = kFirstTrail; trail <= kLastTrail; ++trail) {
            if (trail != kNoTrail &&
                table.Lookup(MakeGbkCode(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail))))
                ++mapped;
        }
    }
    report.Count("GBK characters with a Big5 form", mapped);
    if (mapped == 0)
        report.Fail("no GBK character has a Big5 form");
    return report.Done();
}

// On a failed load the reason goes into `report` and the result is false. Fail itself returns
// false, so the `||` gives the load's own result either way.
bool LoadBytes(const std::string& path, DataFileBuffer& buffer, Report& report) {
    std::string error;
    return LoadDataFile(path, 1, buffer, error) || report.Fail(error);
}

// Mask8 files hold a bit mask that may not go past kToneMaskBits. List16 files pack
// kToneCountInList fields, each kToneListFieldBits wide, with field i shifted by i times the
// width. Each field must be at most kToneCount, and 0 passes.
bool ToneFieldFits(uint16_t tones, PinyinZiTones file) {
    if (file == PinyinZiTones::Mask8)
        return (tones & ~kToneMaskBits) == 0;
    for (int i = 0; i < kToneCountInList; ++i) {
        uint16_t tone = (tones >> (kToneListFieldBits * i)) & kToneListFieldMask;
        if (tone > kToneCount)
            return false;
    }
    return true;
}

// Checks one pinyin-to-character file. `number` picks the file name through kPinyinZiPathFormat,
// and `tones` is the layout of its tone field. Every record is checked even after a fault, so the
// counts cover the whole file.
FileReport CheckPinyinZi(const std::string& folder, int number, PinyinZiTones tones) {
    char name[32];
    std::snprintf(name, sizeof name, kPinyinZiPathFormat, "", number);
    Report report(name);
    DataFileBuffer bytes;
    std::vector<PinyinZiRecord> records;
    std::string error;
    if (!LoadBytes(folder + name, bytes, report))
        return report.Done();
    if (!ReadPinyinZiTable(bytes.Data(), bytes.Size(), tones, records, error)) {
        report.Fail(error);
        return report.Done();
    }
    size_t readings = 0, polyphonic = 0, common = 0;
    for (const PinyinZiRecord& record : records) {
        const std::string ch = Hex(ValueOf(ToCode(record.character)));
        // A character needs between 1 and kMaxZiReadings readings.
        if (record.readings.empty() || record.readings.size() > kMaxZiReadings)
            report.Fail("character " + ch + " has " + std::to_string(record.readings.size()) +
                        " readings");
        for (const PinyinZiReading& reading : record.readings) {
            if (!IsPinyinSyllable(reading.pinyin.c_str(), 0))
                report.Fail("character " + ch + ": " + reading.pinyin + " is no syllable");
            if (!ToneFieldFits(reading.tones, tones))
                report.Fail("character " + ch + ": tone field " + Hex(reading.tones));
        }
        readings += record.readings.size();
        // A character counts as polyphonic when it has two or more readings. It counts as common
        // when its class bits, masked with kZiClassMask, equal kZiClassReadingTest.
        polyphonic += record.readings.size() > 1 ? 1 : 0;
        common += (record.flags & kZiClassMask) == kZiClassReadingTest ? 1 : 0;
    }
    report.Count("characters", records.size());
    report.Count("readings", readings);
    report.Count("polyphonic", polyphonic);
    report.Count("common", common);
    return report.Done();
}

FileReport CheckCh2Py(const std::string& folder) {
    Report report(kCh2PyFileName);
    DataFileBuffer bytes;
    std::vector<Ch2PyRecord> records;
    std::string error;
    if (!LoadBytes(folder + kCh2PyFileName, bytes, report))
        return report.Done();
    if (!ReadCh2PyTable(bytes.Data(), bytes.Size(), records, error)) {
        report.Fail(error);
        return report.Done();
    }
    report.Count("characters", records.size());
    // Fails on an empty table or on more characters than GB2312 holds (kGb2312HanCount).
    if (records.empty() || records.size() > kGb2312HanCount)
        report.Fail(std::to_string(records.size()) + " characters, not 1 to " +
                    std::to_string(kGb2312HanCount));
    return report.Done();
}

// Runs the engine's own loader and a separate read of the same file, then compares them. A refusal
// by the loader is recorded, but the file is still read so that its counts appear.
FileReport CheckStrokes(const std::string& folder) {
    Report report(kStrokeFileName);
    StrokeMap map{kStrokeMapNodesPerBlock};
    DataFileBuffer bytes;
    std::vector<StrokeEntry> entries;
    std::string error;
    // The engine loader is given the folder, not the file path.
    if (!LoadStrokeData(folder.c_str(), map, error))
        report.Fail("the engine's stroke loader refuses it: " + error);
    if (!LoadBytes(folder + kStrokeFileName, bytes, report))
        return report.Done();
    if (!ReadStrokeTable(bytes.Data(), bytes.Size(), entries, error)) {
        report.Fail(error);
        return report.Done();
    }
    size_t listed = 0;
    for (const StrokeEntry& entry : entries) {
        // Every leaf string is walked down the three levels of each record. Characters take two
        // bytes each, so the byte length halved is the count.
        for (const auto& first : entry.record.first)
            for (const auto& second : first.second)
                for (const AString& third : second.third)
                    listed += static_cast<size_t>(third.GetByteLength()) / 2;
    }
    report.Count("syllables", entries.size());
    report.Count("characters listed", listed);
    // The syllable count the engine ends up holding must match the number of records in the file.
    // If the loader dropped or merged syllables, the two differ.
    if (static_cast<size_t>(map.GetCount()) != entries.size())
        report.Fail("the engine holds " + std::to_string(map.GetCount()) + " syllables of " +
                    std::to_string(entries.size()));
    return report.Done();
}

// Steps through the text one phrase at a time, moving past each phrase plus one separator byte. An
// empty phrase still moves the offset by one, so the loop always ends. Empty phrases are not
// counted.
size_t CountPhrases(const DataFileBuffer& text) {
    size_t count = 0;
    for (size_t at = 0; at < text.Size();) {
        std::string_view phrase = PhraseAt(text.Data(), text.Size(), static_cast<uint32_t>(at));
        count += phrase.empty() ? 0 : 1;
        at += phrase.size() + 1;
    }
    return count;
}

// Walks every block; entries must point into the text with a frequency of 1 to 31.
void CheckIndexBlocks(const KeyBlockSpan& span, size_t textSize, bool withFrequency,
                      Report& report) {
    // The blocks are walked only after CheckKeyBlocks accepts their layout.
    std::string error;
    if (!CheckKeyBlocks(span, error)) {
        report.Fail(error);
        return;
    }
    size_t keys = 0, entries = 0;
    KeyBlock block;
    // The walk stops as soon as ReadKeyBlock returns anything other than a block. Each next offset
    // comes from the block just read.
    for (size_t offset = 0; ReadKeyBlock(span, offset, block) == KeyBlockRead::Block;
         offset = block.nextOffset) {
        // PhraseRefsOf keeps only the references that fall inside the text. A shorter list than
        // entryCount therefore means some entry points past the text's end.
        std::vector<PhraseRef> refs = PhraseRefsOf(span, block, textSize);
        if (refs.size() != block.entryCount)
            report.Fail("key " + std::string(block.key) + " points past the phrase text");
        for (const PhraseRef& ref : refs) {
            // Frequency is checked only when the caller says the entries carry one.
            if (withFrequency &&
                (ref.frequency < kMinPhraseFrequency || ref.frequency > kMaxPhraseFrequency))
                report.Fail("key " + std::string(block.key) + ": frequency " +
                            std::to_string(ref.frequency));
        }
        ++keys;
        entries += block.entryCount;
    }
    report.Count("keys", keys);
    report.Count("entries", entries);
}

// Returns three reports, in order: phrase text, pinyin index, initials index. The text's size is
// the bound against which both indexes' references are checked.
std::vector<FileReport> CheckPhraseDict(const std::string& folder) {
    Report textReport(kPhraseTextFileName);
    Report pinyinReport(kPinyinIndexFileName);
    Report initialsReport(kInitialsIndexFileName);
    DataFileBuffer text, pinyin, initials;
    uint16_t width = 0;
    BucketTable pinyinBuckets{}, initialsBuckets{};
    std::string error;
    if (LoadPhraseText(folder + kPhraseTextFileName, text, error)) {
        textReport.Count("phrases", CountPhrases(text));
        textReport.Count("bytes", text.Size());
        // Phrase offsets must stay within kPhraseOffsetBound. Below it, the room left is reported:
        // for example, a bound of 1000 and a text of 900 bytes gives "100 bytes free".
        if (text.Size() > kPhraseOffsetBound)
            textReport.Fail("passes the offset bound of " + std::to_string(kPhraseOffsetBound));
        else
            textReport.Count("bytes free below the offset bound", kPhraseOffsetBound - text.Size());
    } else {
        textReport.Fail(error);
    }
    // Pinyin entries carry a frequency only when the index's entry width equals kWideEntryWidth.
    // Initials entries always carry one.
    if (LoadPinyinIndex(folder + kPinyinIndexFileName, pinyin, width, pinyinBuckets, error))
        CheckIndexBlocks(PinyinIndexBlocks(pinyin.Data(), pinyin.Size(), width), text.Size(),
                         width == kWideEntryWidth, pinyinReport);
    else
        pinyinReport.Fail(error);
    if (LoadInitialsIndex(folder + kInitialsIndexFileName, initials, initialsBuckets, error))
        CheckIndexBlocks(InitialsIndexBlocks(initials.Data(), initials.Size()), text.Size(), true,
                         initialsReport);
    else
        initialsReport.Fail(error);
    return {textReport.Done(), pinyinReport.Done(), initialsReport.Done()};
}

// Returns the order list's report first, then the key table's. A list that fails to load is
// recorded, but the key table is still read and checked against whatever `list` holds.
std::vector<FileReport> CheckCharOrder(const std::string& folder) {
    Report keysReport(kPyKeysFileName);
    Report listReport(kFixedOrderFileName);
    DataFileBuffer keys, list;
    BucketTable buckets{};
    uint16_t recordWidth = 0;
    bool needsSave = false;
    std::string error;
    if (!LoadCharOrderList(CharOrderPathsIn(folder), kFixedOrder, list, recordWidth, needsSave,
                           error))
        listReport.Fail(error);
    if (!LoadPyKeyTable(folder + kPyKeysFileName, keys, buckets, error)) {
        keysReport.Fail(error);
        return {listReport.Done(), keysReport.Done()};
    }
    std::set<uint16_t> groups;
    size_t spellings = 0, listed = 0;
    KeyBlockSpan span = PyKeyBlocks(keys.Data(), keys.Size());
    KeyBlock block;
    for (size_t offset = 0; ReadKeyBlock(span, offset, block) == KeyBlockRead::Block;
         offset = block.nextOffset) {
        // Each key block's entries describe a group of characters in the order list: its first
        // position and a count.
        CharGroup group = DecodeCharGroup(span.data + block.entriesOffset);
        if (!GroupInList(list, recordWidth, group))
            keysReport.Fail("syllable " + std::string(block.key) + " lies past the order list");
        // Several spellings can share one group. Its characters are added only the first time its
        // first position appears. For example, two spellings that both point at a group starting
        // at 10 with 5 characters give 2 spellings, 1 syllable and 5 listed.
        if (groups.insert(group.first).second)
            listed += group.count;
        ++spellings;
    }
    keysReport.Count("spellings", spellings);
    keysReport.Count("syllables", groups.size());
    listReport.Count("characters under their syllables", listed);
    return {listReport.Done(), keysReport.Done()};
}

FileReport CheckOneKeyList(const std::string& folder) {
    Report report(kOneKeyListFileName);
    OneKeyStrings strings;
    if (!LoadOneKeyStrings(folder + kOneKeyListFileName, strings)) {
        report.Fail("cannot be read");
        return report.Done();
    }
    size_t letters = 0;
    // Each list must be a whole number of two-byte characters, and its length plus two bytes must
    // fit within kOneKeyLineMaxBytes.
    for (const AString& chars : strings) {
        if (chars.GetByteLength() % 2 != 0 ||
            static_cast<size_t>(chars.GetByteLength()) + 2 > kOneKeyLineMaxBytes)
            report.Fail("a list of " + std::to_string(chars.GetByteLength()) + " bytes");
        letters += chars.GetByteLength() > 0 ? 1 : 0;
    }
    report.Count("letters with characters", letters);
    if (letters == 0)
        report.Fail("no letter has characters");
    return report.Done();
}

FileReport CheckVModeWords(const std::string& folder) {
    Report report(kVModeWordsFileName);
    DataFileBuffer file;
    if (!LoadBytes(folder + kVModeWordsFileName, file, report))
        return report.Done();
    VModeWordTable table;
    VModeReadReport read;
    // The count of lines comes from the reader's return value. Faults come through `read`.
    report.Count("lines", ReadVModeWords(reinterpret_cast<const char*>(file.Data()), file.Size(),
                                         table, &read));
    // Any skipped line or dropped key fails the file. The message names only the first skipped
    // line.
    if (read.skippedLines > 0 || read.droppedKeys > 0)
        report.Fail("line " + std::to_string(read.firstSkippedLine) + " or a key is faulty");
    for (const VModeKeyList& list : table.keyLists) {
        if (list.GetSize() == 0)
            report.Fail("a key list is empty");
    }
    return report.Done();
}

// The word forecast's file is built only when the sayings are at hand: a missing file is
// reported, not failed; a file that is there must read whole and hold sayings.
FileReport CheckForecastFile(const std::string& folder) {
    // A missing file is ok with "not built" as its detail, and no Report is made for it.
    if (!std::filesystem::exists(folder + kForecastFileName))
        return {kForecastFileName, true, "not built"};
    Report report(kForecastFileName);
    DataFileBuffer file;
    if (!LoadBytes(folder + kForecastFileName, file, report))
        return report.Done();
    ForecastFileContent content;
    std::string error;
    if (!ReadForecastFile(file.Data(), file.Size(), content, error)) {
        report.Fail(error);
        return report.Done();
    }
    const size_t twoPart = content.sections[kSectionTwoPartSayings].rules.GetSize();
    const size_t sayings = content.sections[kSectionSayings].rules.GetSize();
    report.Count("two-part sayings", twoPart);
    report.Count("saying rules", sayings);
    // Fails only when both sayings sections are empty.
    if (twoPart + sayings == 0)
        report.Fail("no sayings");
    return report.Done();
}

}  // namespace

// Each checker runs once, and its reports are appended in this order. The phrase dictionary adds
// three reports (text, pinyin index, initials index) and the character order adds two (order list,
// key table), so the positions in the result stay fixed.
std::vector<FileReport> CheckDataFolder(const std::string& folder) {
    std::vector<FileReport> reports = {
        CheckBig5Table(folder),
        CheckPinyinZi(folder, 1, PinyinZiTones::Mask8),
        CheckPinyinZi(folder, 2, PinyinZiTones::List16),
        CheckCh2Py(folder),
        CheckStrokes(folder),
    };
    // Each group is copied out of the initializer list before its reports are appended.
    for (std::vector<FileReport> group : {CheckPhraseDict(folder), CheckCharOrder(folder)})
        reports.insert(reports.end(), group.begin(), group.end());
    reports.push_back(CheckOneKeyList(folder));
    reports.push_back(CheckVModeWords(folder));
    reports.push_back(CheckCharParts(folder));
    reports.push_back(CheckForecastPoems(folder));
    reports.push_back(CheckForecastFile(folder));
    return reports;
}

}  // namespace zlt::datagen
