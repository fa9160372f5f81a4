// V-mode at run time: loading "vmodewords.dic" into the four key lists and answering a
// typed v-mode key with the texts of the lines it finds.
#include "VModeWords.h"

#include <algorithm>
#include <cstring>

#include "ChnChars.h"
#include "DataFileIo.h"
#include "ImeSettings.h"
#include "ShuangPin.h"

namespace {

constexpr int kMaxVModeTextIndex = 0xFFFF;  // a candidate names its text in 16 bits
constexpr const char* kWholeKeysSpelledWithV[] = {"ju", "qu", "xu", "yu"};

int CommonPrefixLength(const char* a, const char* b) {
    int n = 0;
    while (a[n] != '\0' && a[n] == b[n]) {
        ++n;
    }
    return n;
}

bool HoldsLine(const std::vector<const typVModeKey2Index*>& hits, uint16_t index) {
    return std::any_of(hits.begin(), hits.end(),
                       [index](const typVModeKey2Index* hit) { return hit->index == index; });
}

// The index of text in texts, added at the end when it is not there yet.
int IndexOfText(AStringArray& texts, const AString& text) {
    for (int i = 0; i < texts.GetSize(); ++i) {
        if (texts[i] == text) {
            return i;
        }
    }
    return texts.Add(text);
}

}  // namespace

AString NormalizeVModeKey(const AString& key) {
    const int n = key.GetByteLength();
    if (n >= 2 && key.Right(2) == "ng") {
        return key.Left(n - 2) + "g";
    }
    for (const char* whole : kWholeKeysSpelledWithV) {
        if (key == whole) {
            return key.Left(1) + "v";
        }
    }
    return key;
}

int VModeKeyListFor(bool shuangPin, int scheme) {
    if (!shuangPin) {
        return 0;
    }
    if (scheme < kShuangPinScheme0 || scheme > kShuangPinScheme2) {
        return -1;
    }
    return 1 + scheme;
}

void FindVModeKeys(const VModeKeyList& list,
                   const AString& key,
                   std::vector<const typVModeKey2Index*>& hits) {
    hits.clear();
    const char* typed = key.GetString();
    const typVModeKey2Index* begin = list.GetData();
    const typVModeKey2Index* end = begin + list.GetSize();
    const typVModeKey2Index* exact =
        std::lower_bound(begin, end, typed, [](const typVModeKey2Index& element, const char* k) {
            return std::strcmp(element.key.GetString(), k) < 0;
        });
    if (exact != end && std::strcmp(exact->key.GetString(), typed) == 0) {
        hits.push_back(exact);
        return;
    }
    int longest = 0;
    for (const typVModeKey2Index* element = begin; element != end; ++element) {
        const int shared = CommonPrefixLength(element->key.GetString(), typed);
        if (shared > longest) {
            longest = shared;
            hits.assign(1, element);
        } else if (shared == longest && shared >= 1 && !HoldsLine(hits, element->index)) {
            hits.push_back(element);
        }
    }
}

bool CChnChars::LoadVModeWords() {
    for (VModeKeyList& list : m_vmodeWords.keyLists) {
        list.RemoveAll();
    }
    m_vmodeWords.lines.RemoveAll();
    DataFileBuffer file;
    std::string error;
    const std::string path = std::string(m_host.DataFolder().GetString()) + kVModeWordsFileName;
    if (!LoadDataFile(path, 0, file, error)) {
        return false;  // v-mode then offers nothing; a missing file is no error to show
    }
    VModeReadReport report;
    ReadVModeWords(reinterpret_cast<const char*>(file.Data()), file.Size(), m_vmodeWords, &report);
    if (report.skippedLines > 0 || report.droppedKeys > 0) {
        AString note;
        note.Format("%s: %d faulty lines skipped (first: line %d), %d over-long keys left out",
                    kVModeWordsFileName, report.skippedLines, report.firstSkippedLine,
                    report.droppedKeys);
        m_host.Trace(note.GetString());
    }
    return true;
}

void CChnChars::EnsureVModeWords() {
    if (m_vmodeWordsPending) {
        m_vmodeWordsPending = false;
        LoadVModeWords();
    }
}

bool CChnChars::LookupVModeCandidates(AString key, CandidateArray& out) {
    EnsureVModeWords();
    const bool shuangPin = IsShuangPinOn();
    if (!shuangPin) {
        key = NormalizeVModeKey(key);
    }
    const int listIndex = VModeKeyListFor(shuangPin, m_settings[ImeIndex::ShuangPinScheme]);
    if (listIndex < 0) {
        return true;
    }
    std::vector<const typVModeKey2Index*> hits;
    FindVModeKeys(m_vmodeWords.keyLists[listIndex], key, hits);
    // The texts are not emptied here: candidates of an earlier fuzzy variant of the same
    // conversion still name theirs by index (the conversion empties them once). A text
    // already held keeps its index, so the array never outgrows the file's texts.
    for (const typVModeKey2Index* hit : hits) {
        const AString& line = m_vmodeWords.lines[hit->index];
        for (int start = 0; start <= line.GetByteLength();) {
            int comma = line.Find(kVModeFieldSeparator, start);
            if (comma < 0) {
                comma = line.GetByteLength();
            }
            if (comma > start) {
                const int index = IndexOfText(m_vmodeTexts, line.Mid(start, comma - start));
                if (index > kMaxVModeTextIndex) {
                    return true;  // a candidate could not name the text
                }
                CandidateRecord record = MakeCandidateRecord(CAND_VMODE);
                record.payload[0] = static_cast<uint8_t>(index & 0xFF);
                record.payload[1] = static_cast<uint8_t>(index >> 8);
                std::strncpy(record.pinyinKey, hit->key.GetString(), sizeof record.pinyinKey - 1);
                out.Add(record);
            }
            start = comma + 1;
        }
    }
    return true;
}
