// CDictTop's English glosses: "cedict_ts.u8" parsed into m_englishMap (or the map read back
// from its cache "workdata2.bin"), and the pinyin text of a character or word.
#include <cstdio>
#include <string>
#include <vector>

#include "CedictText.h"
#include "CodePage.h"
#include "DataFileBuffer.h"
#include "DictTop.h"
#include "EnglishCache.h"
#include "PathFiles.h"
#include "PinyinText.h"
#include "Utf8.h"

namespace {

// A cache of this many entries or fewer is taken as not worth keeping: the dictionary is
// parsed again.
constexpr int kMinCachedEntries = 3;
constexpr int kCharBytes = 2;
// Chains of the English map: a full dictionary holds some 120,000 words, which the default 64
// chains would make 2,000 long each.
constexpr int kEnglishTableSize = 65521;
constexpr char kReadingSeparator[] = ", ";
constexpr char kPrefixSeparator[] = "  ";

AString Utf8ToGbk(const std::string& text) {
    AString gbk;
    WideToCodePageString(Utf8ToUtf16(AString(static_cast<int>(text.size()), text.data()), false),
                         gbk, kCodePageGbk);
    return gbk;
}

AString ToAString(const std::string& text) {
    return AString(static_cast<int>(text.size()), text.data());
}

// Readings such as zhag: three letters or more ending in g without an n before it. The
// readings list carries each of them expanded as well (zhang).
bool IsShorthandReading(const AString& reading) {
    const int length = reading.GetByteLength();
    const char* text = reading.GetString();
    return length >= 3 && text[length - 1] == 'g' && text[length - 2] != 'n';
}

// The cache's entries when it reads whole and was made from the source of that stamp (any
// source when there is none to compare with); false when it is missing, damaged or stale.
bool ReadCacheFile(const std::string& path, const EnglishCacheStamp* source,
                   std::vector<EnglishCacheEntry>& entries) {
    DataFileBuffer file;
    std::string error;
    EnglishCacheStamp stamp;
    return file.Read(path) && ReadEnglishCache(file.Data(), file.Size(), entries, stamp, error) &&
           (source == nullptr || stamp == *source);
}

// The stamp of the dictionary file; false when it cannot be read.
bool StampSourceFile(const std::string& path, EnglishCacheStamp& stamp) {
    DataFileBuffer source;
    if (!source.Read(path, DataFileReplacing::Never)) {
        return false;
    }
    stamp = StampOfSource(source.Data(), source.Size());
    return true;
}

}  // namespace

int CDictTop::LoadEnglishDict(const char* dataFolder) {
    const std::string folder = dataFolder;
    if (m_englishMap.GetTableSize() < kEnglishTableSize) {
        m_englishMap.InitHashTable(kEnglishTableSize);
    }
    m_pendingEnglishFolder.Empty();
    const std::string sourcePath = folder + kCedictFileName;
    const bool hasSource = StampSourceFile(sourcePath, m_englishSourceStamp);
    std::vector<EnglishCacheEntry> cached;
    if (!m_cacheFolder.IsEmpty() &&
        ReadCacheFile(std::string(m_cacheFolder.GetString()) + kEnglishCacheFileName,
                      hasSource ? &m_englishSourceStamp : nullptr, cached)) {
        for (const EnglishCacheEntry& item : cached) {
            EnglishEntry& entry = m_englishMap[item.word];
            entry.reserved8 = 0;
            entry.reserved16 = item.reserved16;
            entry.pinyin = item.pinyin;
            entry.english = item.english;
        }
        if (m_englishMap.GetCount() > kMinCachedEntries) {
            return 1;
        }
    }
    std::FILE* file = hasSource ? OpenFile(sourcePath, "rb") : nullptr;
    if (file == nullptr) {
        m_loadReport.Add(kCedictFileName,
                         sourcePath + ": cannot be read (English glosses are not shown)",
                         DataFileNeed::Optional);
        return 1;
    }
    m_loadReport.Forget(kCedictFileName);
    std::string line;
    bool tooLong = false;
    CedictLine parsed;
    while (ReadCedictLine(file, line, tooLong)) {
        if (tooLong || !ParseCedictLine(line, parsed)) {
            continue;
        }
        const AString word = Utf8ToGbk(parsed.word);
        // A word that cannot be written in GBK has no key to be found by.
        if (word.IsEmpty()) {
            continue;
        }
        EnglishEntry& entry = m_englishMap[word];
        entry.reserved8 = 0;
        entry.reserved16 = 0;
        entry.pinyin = ToAString(parsed.pinyin);
        entry.english = Utf8ToGbk(parsed.english);
    }
    std::fclose(file);
    SaveEnglishCache();
    return 1;
}

int CDictTop::SaveEnglishCache() {
    if (m_cacheFolder.IsEmpty()) {
        return 1;
    }
    std::vector<EnglishCacheEntry> entries;
    entries.reserve(static_cast<size_t>(m_englishMap.GetCount()));
    m_englishMap.ForEach([&entries](const AString& word, const EnglishEntry& entry) {
        entries.push_back({word, entry.reserved8, entry.reserved16, entry.pinyin, entry.english});
    });
    const std::string path = std::string(m_cacheFolder.GetString()) + kEnglishCacheFileName;
    std::FILE* file = OpenFile(path, "wb");
    if (file == nullptr) {
        return 1;
    }
    const bool written = WriteEnglishCache(file, entries, m_englishSourceStamp);
    // A cache that was not written whole is removed, so that the next start parses again.
    if (std::fclose(file) != 0 || !written) {
        RemoveFile(path);
    }
    return 1;
}

int CDictTop::GetWordPinyin(AString text,
                            AStringArray* readingsOut,
                            AString* out,
                            int shorthand,
                            int prefix,
                            int unused) {
    EnsureEnglishDict();
    AStringArray readings;
    const int count =
        text.GetByteLength() >= kCharBytes ? GetZiReadings(text.GetString(), readings) : 0;
    if (count > 0) {
        AString scratch;
        return BuildTonedReadingText(text, readingsOut, out != nullptr ? *out : scratch, count,
                                     readings, shorthand, prefix, unused);
    }
    const EnglishEntry* entry = m_englishMap.Find(text);
    if (entry == nullptr) {
        return 0;
    }
    if (out != nullptr && prefix) {
        *out = text + entry->pinyin;
    }
    if (readingsOut != nullptr && !entry->pinyin.IsEmpty()) {
        readingsOut->Add(entry->pinyin);
    }
    return 1;
}

int CDictTop::BuildTonedReadingText(AString text,
                                    AStringArray* readingsOut,
                                    AString& out,
                                    int n,
                                    const AStringArray& readings,
                                    int shorthand,
                                    int prefix,
                                    int /*unused*/) {
    out.Empty();
    if (prefix) {
        out = text + kPrefixSeparator;
    }
    if (readingsOut != nullptr) {
        readingsOut->RemoveAll();
    }
    if (text.GetByteLength() < kCharBytes) {
        return out.GetByteLength();
    }
    // The separator goes before every toned reading but the first, so that a skipped last
    // reading leaves no separator dangling at the end.
    bool isFirst = true;
    AString tones;
    for (int i = 0; i < n && i < readings.GetSize(); ++i) {
        const AString& reading = readings[i];
        if ((shorthand && IsShorthandReading(reading)) ||
            !GetToneMarks(reading, text.GetString(), tones, true)) {
            continue;
        }
        for (int t = 0; t < tones.GetByteLength(); ++t) {
            AString marked = reading;
            AddToneMarkToVowel(marked, tones.GetString()[t] - '0');
            if (readingsOut != nullptr) {
                readingsOut->Add(marked);
            }
            if (!isFirst) {
                out += kReadingSeparator;
            }
            out += marked;
            isFirst = false;
        }
    }
    return out.GetByteLength();
}
