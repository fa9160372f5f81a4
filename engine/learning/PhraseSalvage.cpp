// Reading the phrases of a damaged phrase text file, and salvaging a refused phrase set: the
// user's files are set aside, the shipped set takes their place, and every learned phrase
// that can still be read is learned into it again and saved.
#include "PhraseSalvage.h"

#include <cstring>
#include <string_view>
#include <unordered_set>

#include "ChnChars.h"
#include "CodePage.h"
#include "DataNotices.h"
#include "FileBytes.h"
#include "PhraseIndex.h"
#include "PhraseOffsetMap.h"
#include "UserDataCopies.h"

namespace {

constexpr size_t kGbkCharBytes = 2;
constexpr size_t kMinPhraseBytes = 2 * kGbkCharBytes;
constexpr int kGbkNotBig5 = 0;
// Larger than any index this engine writes: a larger set-aside file is not read.
constexpr size_t kMaxCopiedIndexBytes = size_t{256} << 20;

// A piece counts only if its length is an even number of bytes, at least two characters, and every
// byte pair passes the GBK test.
bool IsWholeGbkPhrase(std::string_view piece) {
    if (piece.size() < kMinPhraseBytes || piece.size() % kGbkCharBytes != 0) {
        return false;
    }
    for (size_t at = 0; at < piece.size(); at += kGbkCharBytes) {
        // The first byte of each pair is tested with the flag 1 and the second with 0. One failing
        // byte drops the whole piece.
        if (!IsGbkOrBig5Byte(static_cast<uint8_t>(piece[at]), 1, kGbkNotBig5) ||
            !IsGbkOrBig5Byte(static_cast<uint8_t>(piece[at + 1]), 0, kGbkNotBig5)) {
            return false;
        }
    }
    return true;
}

// Steps past each phrase and its NUL. The set holds views into the buffer, so it must be dropped
// before the buffer can move or grow.
std::unordered_set<std::string_view> PhrasesOf(const DataFileBuffer& text) {
    std::unordered_set<std::string_view> phrases;
    for (size_t at = 0; at < text.Size();) {
        const std::string_view phrase =
            PhraseAt(text.Data(), text.Size(), static_cast<uint32_t>(at));
        phrases.insert(phrase);
        at += phrase.size() + 1;
    }
    return phrases;
}

}  // namespace

std::vector<std::string> ReadablePhrases(const uint8_t* text, size_t size) {
    std::vector<std::string> phrases;
    std::unordered_set<std::string_view> seen;
    const std::string_view all(reinterpret_cast<const char*>(text), size);
    for (size_t start = 0; start < all.size();) {
        // find gives npos when no NUL follows, and min clamps that to size. So a last piece
        // without a terminator is still tested, and start then passes the end.
        const size_t end = std::min(all.find('\0', start), all.size());
        const std::string_view piece = all.substr(start, end - start);
        // seen keeps views into the caller's bytes. A repeated phrase is skipped, and the first
        // time it appears decides its place.
        if (IsWholeGbkPhrase(piece) && seen.insert(piece).second) {
            phrases.emplace_back(piece);
        }
        start = end + 1;
    }
    return phrases;
}

bool CChnChars::SalvageUserPhrases() {
    const std::string shipped(m_host.DataFolder().GetString());
    const std::string user(m_host.UserFolder().GetString());
    std::vector<uint8_t> damagedText;
    // The damaged texts are read before the shipped copies replace the user's files, since they
    // are gone from this path afterwards.
    const bool hadText = ReadFileBytes(user + kPhraseTextFileName, kPhraseOffsetBound, damagedText);
    std::string setAside;
    if (!ReplaceWithShippedCopies(shipped, user, PhraseSetFileNames(), &setAside)) {
        // A refused replacement is reported only when there was a text to report on. The user's
        // files stay as they are, and false is returned.
        if (hadText) {
            TellUser(
                {NoticeLine(kNotSetAsideText), AString(user.c_str()), NoticeLine(kLeftAsItIsText)});
        }
        return false;
    }
    // The order matters: the shipped set is loaded, learned phrases are added into it, frequencies
    // are mapped against the grown texts, and only then is everything saved.
    LoadPhraseSet();
    const int recovered =
        LearnMissingPhrases(ReadablePhrases(damagedText.data(), damagedText.size()));
    TakeInSetAsideFrequencies(setAside, damagedText);
    SaveDictionaries(kSaveLockWaitMs);
    TellUser({NoticeLine(kSalvagedSetAsideText), AString(setAside.c_str()),
              NoticeLine(kSalvagedIndexesBesideText), NoticeLine(kSalvagedPhrasesText, recovered)});
    return true;
}

int CChnChars::LearnMissingPhrases(const std::vector<std::string>& phrases) {
    if (m_phraseData.IsEmpty()) {
        return 0;
    }
    // Pointers into the caller's vector, which stays alive for the whole call.
    std::vector<const std::string*> learned;
    {
        // Views into the texts, dropped before learning replaces them.
        const std::unordered_set<std::string_view> shippedPhrases = PhrasesOf(m_phraseData);
        for (const std::string& phrase : phrases) {
            if (shippedPhrases.count(phrase) == 0) {
                learned.push_back(&phrase);
            }
        }
    }
    const int queued = m_newPhrases.GetSize();
    int recovered = 0;
    for (const std::string* phrase : learned) {
        // Only a result of 1 counts. Both 0 (refused) and -1 (already in the texts) add nothing.
        recovered +=
            AddPhrase(phrase->c_str(), static_cast<int>(phrase->size()), kNewPhraseOffset) == 1 ? 1
                                                                                                : 0;
    }
    // Drops only the entries AddPhrase appended during this loop; anything queued before stays.
    m_newPhrases.RemoveAt(queued, m_newPhrases.GetSize() - queued);  // filed already
    return recovered;
}

void CChnChars::TakeInSetAsideFrequencies(const std::string& setAsideText,
                                          const std::vector<uint8_t>& damagedText) {
    // The set-aside indexes carry the number of the set-aside texts.
    const size_t nameAt = setAsideText.find_last_of("\\/") + 1;
    // The suffix after the text file name is appended to each index name. For example, a set-aside
    // text name ending in ".2" leads to reading both index files with ".2" added.
    const std::string numbered = setAsideText.substr(nameAt + std::strlen(kPhraseTextFileName));
    const std::string folder = setAsideText.substr(0, nameAt);
    const PhraseOffsetMap offsets(damagedText.data(), damagedText.size(), m_phraseData.Data(),
                                  m_phraseData.Size());
    // 0 is the pinyin index and 1 the first-letter index. A file that is missing, unreadable, too
    // large or empty is skipped.
    for (const int which : {0, 1}) {
        std::vector<uint8_t> index;
        if (!ReadFileBytes(
                folder + (which == 0 ? kPinyinIndexFileName : kInitialsIndexFileName) + numbered,
                kMaxCopiedIndexBytes, index) ||
            index.empty()) {
            continue;
        }
        const KeyBlockSpan span =
            which == 0 ? PinyinIndexBlocks(index.data(), index.size(),
                                           PinyinIndexWidth(index.data(), index.size()))
                       : InitialsIndexBlocks(index.data(), index.size());
        // Only indexes whose entries have the wide width are used for block orders.
        if (span.layout.entryWidth == kWideEntryWidth) {
            TakeInBlockOrders(which, span, offsets);
        }
    }
}
