// CDictTop's lifecycle, its process-wide state and the loading of the character data.
#include "DictTop.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Ch2PyTable.h"
#include "CharDataChecks.h"
#include "CharTableScan.h"
#include "DataFileBuffer.h"
#include "GbkBig5Converter.h"
#include "PinyinZiTable.h"

namespace {

// Nodes per block of each map: sized to what the maps hold in a full data set.
constexpr int kPartsNodesPerBlock = 256;
constexpr int kPartsBaseNodesPerBlock = 64;
constexpr int kEnglishNodesPerBlock = 50000;

constexpr int kPinyinZiFileCount = 2;

bool g_isZiDataLoaded = false;
int g_symbolListLength = 0;
std::unique_ptr<GbkBig5Converter> g_big5Converter;
std::string g_big5ConverterFolder;

std::string PinyinZiPath(const char* dataFolder, int number) {
    AString path;
    path.Format(kPinyinZiPathFormat, dataFolder, number);
    return path.GetString();
}

// Replaces the record's readings, tones and flags (its definition stays). Readings beyond
// the six that the tone array holds are dropped with their tones.
template <typename Info>
void StoreReadings(const PinyinZiRecordView& record, ZiReadingTable<Info>& table) {
    using Tone = std::remove_extent_t<decltype(Info::tones)>;
    Info& info = table[record.character];
    std::fill(std::begin(info.tones), std::end(info.tones), Tone{0});
    const size_t kept = std::min(record.readings.size(), static_cast<size_t>(kMaxZiReadings));
    for (size_t i = 0; i < kept; ++i) {
        info.tones[i] = static_cast<Tone>(record.readings[i].tones);
    }
    table.SetReadings(info, record.readings.data(), kept,
                      [](const PinyinZiReadingView& reading) { return reading.pinyin; });
    info.flags = record.flags;
}

// Reads a character table file whole and stores its records: a sound file in one quick scan
// (CharTableScan.h), any other with the checked walk, which stores each record while every
// record before it passed. False with the reason when the file is missing, does not read
// whole or holds what no reading table holds, and the caller then empties the map it filled
// (a map holds one file's records only), so a damaged file is refused whole.
// visitTable(data, size, contentError, error) stores the records, noting the first bad one in
// contentError; a fault of the form (error) outranks one of the content, as a reader that
// first took all records and then checked them would report.
template <typename VisitTable>
bool ReadCheckedTableFile(const std::string& path, std::string& error, VisitTable visitTable) {
    DataFileBuffer file;
    if (!file.Read(path, DataFileReplacing::Never)) {
        error = path + ": cannot be read";
        return false;
    }
    std::string contentError;
    if (!visitTable(file.Data(), file.Size(), contentError, error)) {
        error = path + ": " + error;
        return false;
    }
    if (!contentError.empty()) {
        error = path + ": " + contentError;
        return false;
    }
    return true;
}

// One ch2pypz file, read, checked and stored into table as above.
template <typename Info>
bool LoadCheckedPinyinZiFile(const std::string& path,
                             PinyinZiTones tones,
                             ZiReadingTable<Info>& table,
                             std::string& error) {
    return ReadCheckedTableFile(
        path, error,
        [tones, &table](const uint8_t* data, size_t size, std::string& contentError,
                        std::string& formError) {
            const auto reserve = [&table](size_t count) { table.Reserve(count); };
            const auto store = [&table](const PinyinZiRecordView& record) {
                StoreReadings(record, table);
            };
            if (ScanSoundPinyinZiTable(data, size, tones, reserve, store)) {
                return true;
            }
            table.RemoveAll();
            const auto visit = [&](size_t index, const PinyinZiRecordView& record) {
                if (contentError.empty() &&
                    CheckPinyinZiRecord(record, index, tones, contentError)) {
                    StoreReadings(record, table);
                }
                return true;
            };
            return WalkPinyinZiTable(data, size, tones, reserve, visit, formError);
        });
}

// The same for "ch2py.bin".
bool LoadCheckedCh2PyFile(const std::string& path,
                          ZiReadingTable<CommonZiInfo>& table,
                          std::string& error) {
    return ReadCheckedTableFile(
        path, error,
        [&table](const uint8_t* data, size_t size, std::string& contentError,
                 std::string& formError) {
            const auto reserve = [&table](size_t count) { table.Reserve(count); };
            const auto store = [&table](const Ch2PyRecordView& record) {
                CommonZiInfo& info = table[record.character];
                table.SetReadings(info, record.readings.data(), record.readings.size());
            };
            if (ScanSoundCh2PyTable(data, size, reserve, store)) {
                return true;
            }
            table.RemoveAll();
            const auto visit = [&](size_t index, const Ch2PyRecordView& record) {
                if (contentError.empty() && CheckCh2PyRecord(record, index, contentError)) {
                    store(record);
                }
                return true;
            };
            return WalkCh2PyTable(data, size, reserve, visit, formError);
        });
}

}  // namespace

CDictTop::CDictTop()
    : m_partsMap(kPartsNodesPerBlock),
      m_partsBaseMap(kPartsBaseNodesPerBlock),
      m_englishMap(kEnglishNodesPerBlock) {}

CDictTop::~CDictTop() = default;

void CDictTop::Init() {
    if (g_isZiDataLoaded) {
        return;
    }
    g_symbolListLength = kSymbolListBytes;
    const std::string folder = m_dataFolder.GetString();
    if (g_big5Converter == nullptr || g_big5ConverterFolder != folder) {
        g_big5Converter = std::make_unique<GbkBig5Converter>(folder);
        g_big5ConverterFolder = folder;
    }
    // Only traditional output reads "gbk2b5.bin": it is checked here, so that a missing or
    // damaged file is named at start-up, and read at its first conversion. A refused file
    // leaves the converter empty (traditional output shows the unmapped mark); it retries on
    // first use.
    if (!g_big5Converter->CheckGbkToBig5()) {
        m_loadReport.Add(kGbkBig5FileName,
                         g_big5Converter->LoadError() + " (traditional output is not available)",
                         DataFileNeed::Optional);
    } else {
        m_loadReport.Forget(kGbkBig5FileName);
    }
    FillSyllableSet();
}

void CDictTop::Release() {
    if (g_big5Converter != nullptr) {
        g_big5Converter->FreeGbkToBig5();
    }
    g_isZiDataLoaded = false;
}

int CDictTop::GetZiReadings(const char* gbkChar, AStringArray& out) {
    out.RemoveAll();
    return GetReadings(ReadGbkPairKey(gbkChar), out, true);
}

void CDictTop::LoadZiData(const char* dataFolder) {
    LoadPinyinZiTables(dataFolder);
    LoadCh2Py(dataFolder);
    m_pendingPartsFolder = dataFolder;
    m_pendingEnglishFolder = dataFolder;
    g_isZiDataLoaded = true;
}

void CDictTop::EnsureCharParts() {
    if (m_pendingPartsFolder.IsEmpty()) {
        return;
    }
    const AString folder = m_pendingPartsFolder;
    m_pendingPartsFolder.Empty();
    LoadCharParts(folder.GetString());
}

void CDictTop::EnsureEnglishDict() {
    if (m_pendingEnglishFolder.IsEmpty()) {
        return;
    }
    const AString folder = m_pendingEnglishFolder;
    m_pendingEnglishFolder.Empty();
    LoadEnglishDict(folder.GetString());
}

int CDictTop::LoadPinyinZiTables(const char* dataFolder) {
    m_ziInfoMap.RemoveAll();
    m_ziInfoExtMap.RemoveAll();
    m_ziDefinitionsLoaded = 0;  // they lived in the records just dropped
    ++m_ziReadingsLoads;
    for (int number = 1; number <= kPinyinZiFileCount; ++number) {
        const std::string path = PinyinZiPath(dataFolder, number);
        std::string error;
        const bool loaded =
            number == 1
                ? LoadCheckedPinyinZiFile(path, PinyinZiTones::Mask8, m_ziInfoMap, error)
                : LoadCheckedPinyinZiFile(path, PinyinZiTones::List16, m_ziInfoExtMap, error);
        if (!loaded) {
            // Nothing of a refused file stays.
            if (number == 1) {
                m_ziInfoMap.RemoveAll();
            } else {
                m_ziInfoExtMap.RemoveAll();
            }
            m_loadReport.Add(FileNameOfPath(path), error, DataFileNeed::Required);
            continue;
        }
        m_loadReport.Forget(FileNameOfPath(path));
    }
    m_ziInfoMap.ShrinkToFit();
    m_ziInfoExtMap.ShrinkToFit();
    return 1;
}

int CDictTop::LoadCh2Py(const char* dataFolder) {
    m_ch2pyMap.RemoveAll();
    const std::string path = std::string(dataFolder) + kCh2PyFileName;
    std::string error;
    if (!LoadCheckedCh2PyFile(path, m_ch2pyMap, error)) {
        m_ch2pyMap.RemoveAll();  // nothing of a refused file stays
        m_loadReport.Add(kCh2PyFileName, error, DataFileNeed::Required);
        return 1;
    }
    m_ch2pyMap.ShrinkToFit();
    m_loadReport.Forget(kCh2PyFileName);
    return 1;
}

bool CDictTop::IsZiDataLoaded() {
    return g_isZiDataLoaded;
}

GbkBig5Converter* CDictTop::Big5Converter() {
    return g_big5Converter.get();
}

int CDictTop::SymbolListLength() {
    return g_symbolListLength;
}
