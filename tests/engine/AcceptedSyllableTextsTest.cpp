// The syllable test answers from a table of every text that expands to a syllable, written
// out ahead so that no start builds it. Here it is derived again the slow way: undoing the
// shorthands, last first, on every syllable gives each text that can expand to it (a
// replacement leaves its result as an occurrence of the longer form, so choosing which
// occurrences to shorten finds them all); the expanding test then keeps only true ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "AcceptedSyllableTexts.h"
#include "DictTop.h"
#include "PinyinText.h"

namespace {

constexpr size_t kMaxSyllableBytes = 6;

// The text with each subset of the occurrences of `from` at or after `pos` written as `to`.
void AddShortenedForms(const std::string& text,
                       size_t pos,
                       const std::string& from,
                       const std::string& to,
                       std::vector<std::string>& out) {
    const size_t at = text.find(from, pos);
    if (at == std::string::npos) {
        out.push_back(text);
        return;
    }
    AddShortenedForms(text, at + from.size(), from, to, out);
    AddShortenedForms(text.substr(0, at) + to + text.substr(at + from.size()), at + to.size(), from,
                      to, out);
}

void AddAcceptedForms(const std::string& syllable, std::set<std::string>& accepted) {
    std::vector<std::string> forms = {syllable};
    for (int s = kPinyinShorthandCount - 1; s >= 0; --s) {
        const PinyinShorthand& shorthand = kPinyinShorthands[s];
        std::vector<std::string> widened;
        for (const std::string& text : forms) {
            AddShortenedForms(text, 0, shorthand.replacement, shorthand.find, widened);
        }
        forms.swap(widened);
    }
    for (const std::string& text : forms) {
        const int n = static_cast<int>(text.size());
        if (n != 0 && text.size() <= kMaxSyllableBytes &&
            NormalizesToPinyinSyllable(text.c_str(), n)) {
            accepted.insert(text);
        }
    }
}

std::set<std::string> DeriveAcceptedTexts() {
    std::set<std::string> accepted;
    for (const char* extra : kUnlistedSyllables) {
        AddAcceptedForms(extra, accepted);
    }
    for (int row = 0; SyllableTable[row].syllable[0] != '\0'; ++row) {
        AddAcceptedForms(SyllableTable[row].syllable, accepted);
    }
    return accepted;
}

// The table's entries as AcceptedSyllableTexts.h writes them, for mending it.
std::string AsTableSource(const std::set<std::string>& texts) {
    constexpr size_t kPerLine = 10;
    std::string source;
    size_t onLine = 0;
    for (const std::string& text : texts) {
        source += (onLine == 0 ? "    " : " ") + ("\"" + text + "\",");
        if (++onLine == kPerLine) {
            source += "\n";
            onLine = 0;
        }
    }
    return source;
}

TEST(AcceptedSyllableTexts, AreWhatTheShorthandsMakeOfTheSyllables) {
    const std::set<std::string> derived = DeriveAcceptedTexts();
    std::set<std::string> listed;
    for (const std::string_view text : kAcceptedSyllableSpellings) {
        EXPECT_TRUE(listed.emplace(text).second) << "listed twice: " << text;
    }
    EXPECT_EQ(derived, listed) << "the table should read:\n" << AsTableSource(derived);
    for (const std::string& text : derived) {
        EXPECT_TRUE(IsPinyinSyllable(text.c_str(), static_cast<int>(text.size()))) << text;
    }
}

}  // namespace
