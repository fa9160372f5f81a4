// The everyday words a typist expects the phrase dictionary to hold, and where the built
// phrase indexes file them: under the word's full pinyin and under its initials.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "DataFileIo.h"
#include "PhraseIndex.h"

namespace zlt::datagen {

// One line of the table (UTF-8): the word, its full pinyin typed without separators and its
// initials, separated by blanks, e.g. "中国 zhongguo zg". Blank lines and lines starting with
// '#' are skipped.
struct EverydayWord {
    std::string text;  // UTF-8, as the table gives it
    std::string gbk;
    std::string fullPinyin;
    std::string initials;
};

bool ParseEverydayWords(std::string_view table, std::vector<EverydayWord>& words,
                        std::string& error);

// The phrase dictionary of a data folder, loaded through the engine's loaders.
class LoadedPhraseDict {
  public:
    bool Load(const std::string& folder, std::string& error);

    // The place (0 = first) of the phrase among those filed under the key, or -1 when it is
    // not filed there. Initials of words of two or three characters are looked up in the
    // first-letter index, all other keys in the pinyin index.
    int PlaceUnderFullPinyin(const EverydayWord& word) const;
    int PlaceUnderInitials(const EverydayWord& word) const;

  private:
    int PlaceUnder(bool initialsIndex, const std::string& key, const std::string& gbk) const;

    DataFileBuffer m_text, m_pinyinIndex, m_initialsIndex;
    uint16_t m_width = kWideEntryWidth;
    BucketTable m_pinyinBuckets{}, m_initialsBuckets{};
};

}  // namespace zlt::datagen
