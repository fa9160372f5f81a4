// Key composition for learned phrases; the combinations run like an odometer, the last
// character changing fastest.
#include "PhraseKeyCombos.h"

#include <functional>
#include <set>

#include "DictWriter.h"
#include "KeyBlocks.h"

namespace {

// Phrases of up to this many characters go into the first-letter index by their initials.
constexpr size_t kMaxInitialsIndexChars = 3;
// Phrases of four to six characters are also filed under four initials (the first three
// characters' and the last one's), from five characters on under the initials of all.
constexpr size_t kMinFourInitials = 4;
constexpr size_t kMaxFourInitials = 6;
constexpr size_t kMinAllInitials = 5;

using Choices = std::vector<std::vector<std::string>>;

bool IsKeyByte(char c) {
    return c > ' ' && c < '\x7F';
}

bool IsKeySpelling(const std::string& spelling) {
    if (spelling.empty()) {
        return false;
    }
    for (char c : spelling) {
        if (!IsKeyByte(c)) {
            return false;
        }
    }
    return true;
}

// Calls visit with each combination (its chosen indexes); stops when visit returns false.
bool ForEachCombination(const Choices& choices,
                        const std::function<bool(const std::vector<size_t>&)>& visit) {
    for (const auto& list : choices) {
        if (list.empty()) {
            return true;
        }
    }
    std::vector<size_t> digit(choices.size(), 0);
    for (;;) {
        if (!visit(digit)) {
            return false;
        }
        size_t i = choices.size();
        while (i > 0 && ++digit[i - 1] == choices[i - 1].size()) {
            digit[--i] = 0;
        }
        if (i == 0) {
            return true;
        }
    }
}

class KeyCollector {
  public:
    // False once the phrase has taken too many keys.
    bool Add(const std::string& key, std::vector<std::string>& list) {
        if (key.size() > kMaxKeyLength || !m_seen.insert(key).second) {
            return true;
        }
        list.push_back(key);
        return m_seen.size() <= kMaxKeysPerPhrase;
    }

  private:
    std::set<std::string> m_seen;
};

std::string Joined(const Choices& choices, const std::vector<size_t>& digit) {
    std::string key;
    for (size_t i = 0; i < choices.size(); ++i) {
        key += choices[i][digit[i]];
    }
    return key;
}

std::vector<std::string> LetterChoices(const std::vector<char>& letters) {
    std::vector<std::string> choices;
    for (char c : letters) {
        if (IsKeyByte(c)) {
            choices.emplace_back(1, c);
        }
    }
    return choices;
}

}  // namespace

bool ComposePhraseKeys(const std::vector<PhraseCharSpellings>& chars,
                       bool withInitialsIndex,
                       PhraseKeySet& keys) {
    keys = PhraseKeySet{};
    const size_t count = chars.size();
    if (count < 2) {
        return false;
    }
    Choices full;
    for (const PhraseCharSpellings& ch : chars) {
        full.emplace_back();
        for (const std::string& spelling : ch.full) {
            if (IsKeySpelling(spelling)) {
                full.back().push_back(spelling);
            }
        }
    }
    KeyCollector collector;
    const bool initialsIndex = withInitialsIndex && count <= kMaxInitialsIndexChars;
    const bool withinBound = ForEachCombination(full, [&](const std::vector<size_t>& digit) {
        if (!collector.Add(Joined(full, digit), keys.full)) {
            return false;
        }
        if (!initialsIndex) {
            return true;
        }
        std::string initials;
        for (size_t i = 0; i < count; ++i) {
            initials += full[i][digit[i]][0];
        }
        return collector.Add(initials, keys.initials);
    });
    if (!withinBound || keys.full.empty()) {
        return false;
    }
    if (count < kMinFourInitials) {
        return true;
    }
    const auto addAll = [&](const std::vector<size_t>& digit, const Choices& letters) {
        return collector.Add(Joined(letters, digit), keys.full);
    };
    if (count <= kMaxFourInitials) {
        const Choices four{LetterChoices(chars[0].letters), LetterChoices(chars[1].letters),
                           LetterChoices(chars[2].letters), LetterChoices(chars.back().letters)};
        if (!ForEachCombination(four, [&](const auto& d) { return addAll(d, four); })) {
            return false;
        }
    }
    if (count >= kMinAllInitials) {
        Choices all;
        for (const PhraseCharSpellings& ch : chars) {
            all.push_back(LetterChoices(ch.letters));
        }
        if (!ForEachCombination(all, [&](const auto& d) { return addAll(d, all); })) {
            return false;
        }
    }
    return true;
}
