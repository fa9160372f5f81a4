// The everyday-words table and its lookups in the phrase indexes.
#include "EverydayWords.h"

#include <sstream>

#include "DictDescription.h"
#include "PhraseText.h"

namespace zlt::datagen {
namespace {

constexpr char kCommentMark = '#';
// GBK writes each Chinese character in two bytes, so a word's character count is its GBK size
// divided by this.
constexpr size_t kGbkCharBytes = 2;
// Words of up to this many characters have their initials in the first-letter index.
constexpr size_t kMaxInitialsIndexChars = 3;

}  // namespace

// Lines are numbered from 1, counting blank and comment lines too; words is appended to, and the
// first bad line stops parsing with its number in error while the words before it stay in words.
bool ParseEverydayWords(std::string_view table, std::vector<EverydayWord>& words,
                        std::string& error) {
    std::istringstream lines{std::string(table)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream fields(line);
        EverydayWord word;
        // A blank line yields no text and is skipped; the comment mark counts only at the start of
        // the first field, after any leading blanks.
        if (!(fields >> word.text) || word.text[0] == kCommentMark)
            continue;
        std::string extra;
        // Exactly three fields are required, and a text Utf8ToGbk cannot convert fails the whole
        // table just like a fourth field.
        if (!(fields >> word.fullPinyin >> word.initials) || (fields >> extra) ||
            !Utf8ToGbk(word.text, word.gbk)) {
            error = "line " + std::to_string(number) + ": not \"word pinyin initials\" in GBK";
            return false;
        }
        words.push_back(std::move(word));
    }
    return true;
}

// The three loaders run in order and stop at the first failure, whose loader has set error;
// members filled before it stay filled.
bool LoadedPhraseDict::Load(const std::string& folder, std::string& error) {
    return LoadPhraseText(folder + kPhraseTextFileName, m_text, error) &&
           LoadPinyinIndex(folder + kPinyinIndexFileName, m_pinyinIndex, m_width,
                           m_pinyinBuckets, error) &&
           LoadInitialsIndex(folder + kInitialsIndexFileName, m_initialsIndex,
                             m_initialsBuckets, error);
}

int LoadedPhraseDict::PlaceUnderFullPinyin(const EverydayWord& word) const {
    return PlaceUnder(false, word.fullPinyin, word.gbk);
}

int LoadedPhraseDict::PlaceUnderInitials(const EverydayWord& word) const {
    // For example, a three-character word has six GBK bytes and is looked up in the first-letter
    // index, while a four-character word's initials go to the pinyin index.
    return PlaceUnder(word.gbk.size() <= kMaxInitialsIndexChars * kGbkCharBytes, word.initials,
                      word.gbk);
}

int LoadedPhraseDict::PlaceUnder(bool initialsIndex, const std::string& key,
                                 const std::string& gbk) const {
    // The pinyin index is read with the entry width that Load got from it; the first-letter index
    // needs none.
    KeyBlockSpan span =
        initialsIndex ? InitialsIndexBlocks(m_initialsIndex.Data(), m_initialsIndex.Size())
                      : PinyinIndexBlocks(m_pinyinIndex.Data(), m_pinyinIndex.Size(), m_width);
    KeyBlock block;
    if (!FindKeyBlock(span, initialsIndex ? &m_initialsBuckets : &m_pinyinBuckets, key, block))
        return -1;
    // Phrases are compared by their GBK bytes in the order PhraseRefsOf returns them, so when a
    // phrase is filed twice its first place wins.
    std::vector<PhraseRef> refs = PhraseRefsOf(span, block, m_text.Size());
    for (size_t i = 0; i < refs.size(); ++i) {
        if (PhraseAt(m_text.Data(), m_text.Size(), refs[i].offset) == gbk)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace zlt::datagen
