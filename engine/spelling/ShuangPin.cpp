// The final-key tables of the three schemes and the walk that joins initials and finals.
// A row whose `after` keys are given picks its first final when the initial key typed
// before the final key is one of them, its second otherwise.
#include "ShuangPin.h"

#include "KeyChars.h"

namespace {

// A row whose final is nullptr stands for a key that is its own final, such as 'a' typed as a
// final giving "a"; its after list is then not read.
struct FinalRow {
    char key;
    const char* after;      // initial keys that select `final`; nullptr: always `final`
    const char* final;      // nullptr: the final is the key itself
    const char* otherwise;  // final after any other initial key
};

// Rows that schemes 0 and 2 share.
constexpr FinalRow kFinalsA[] = {
    {';', nullptr, "ing", nullptr},      {'a', nullptr, nullptr, nullptr},
    {'e', nullptr, nullptr, nullptr},    {'i', nullptr, nullptr, nullptr},
    {'u', nullptr, nullptr, nullptr},    {'b', nullptr, "ou", nullptr},
    {'c', nullptr, "iao", nullptr},      {'d', "jlnqx", "iang", "uang"},
    {'f', nullptr, "en", nullptr},       {'g', nullptr, "eng", nullptr},
    {'h', nullptr, "ang", nullptr},      {'j', nullptr, "an", nullptr},
    {'k', nullptr, "ao", nullptr},       {'l', nullptr, "ai", nullptr},
    {'m', nullptr, "ian", nullptr},      {'n', nullptr, "in", nullptr},
    {'o', "cdghiklnqrstuvz", "uo", "o"}, {'p', nullptr, "un", nullptr},
    {'q', nullptr, "iu", nullptr},       {'s', "jqx", "iong", "ong"},
    {'t', nullptr, "ue", nullptr},       {'v', "cdghikrstuvz", "ui", "v"},
    {'w', "bdjlnpqx", "ia", "ua"},       {'x', nullptr, "ie", nullptr},
    {'z', nullptr, "ei", nullptr},       {'?', nullptr, "", nullptr},
};
// This is the final for a key that has no row in the scheme's own rows or in the shared rows.
constexpr const char* kFinalsAOtherKey = "ian";

// The two rows in which schemes 0 and 2 differ.
constexpr FinalRow kFinalsScheme0[] = {
    {'r', "abefmopw", "er", "uan"},
    {'y', "ghikuvw", "uai", "v"},
};
// Scheme 2 leaves 'e' open as an initial, so 'e' then 'r' gives "e" plus "r", that is "er"; after
// any other initial key 'r' is "uan".
constexpr FinalRow kFinalsScheme2[] = {
    {'r', "e", "r", "uan"},
    {'y', "ghikuvw", "uai", "ing"},
};

constexpr FinalRow kFinalsB[] = {
    {'a', nullptr, nullptr, nullptr}, {'e', nullptr, nullptr, nullptr},
    {'i', nullptr, nullptr, nullptr}, {'u', nullptr, nullptr, nullptr},
    {'b', "bdjlnpqx", "ia", "ua"},    {'c', nullptr, "uan", nullptr},
    {'d', nullptr, "ao", nullptr},    {'f', nullptr, "an", nullptr},
    {'g', nullptr, "ang", nullptr},   {'h', "jlnqx", "iang", "uang"},
    {'j', nullptr, "ian", nullptr},   {'k', nullptr, "iao", nullptr},
    {'l', nullptr, "in", nullptr},    {'m', nullptr, "ie", nullptr},
    {'n', nullptr, "iu", nullptr},    {'o', "cdghiklnqrstuvz", "uo", "o"},
    {'p', nullptr, "ou", nullptr},    {'q', "bdjlmnpqtxy", "ing", "er"},
    {'r', nullptr, "en", nullptr},    {'s', nullptr, "ai", nullptr},
    {'t', nullptr, "eng", nullptr},   {'v', "cdghikrstuvz", "ui", "v"},
    {'w', nullptr, "ei", nullptr},    {'x', "ghikuvw", "uai", "ue"},
    {'y', "jqx", "iong", "ong"},      {'z', nullptr, "un", nullptr},
};
// A final key without a row in scheme 1 appends an empty final, so the syllable keeps only its
// initial letters.
constexpr const char* kFinalsBOtherKey = "";

// A linear scan in which the first row with the key wins; it returns nullptr when no row has the
// key.
template <size_t N>
const FinalRow* FindRow(const FinalRow (&rows)[N], char key) {
    for (const FinalRow& row : rows) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

// This assigns out rather than appending to it. Example: row 'd' of kFinalsA gives "iang" after
// initial key 'j', which is in "jlnqx", and "uang" after 'g'.
void SetFinal(const FinalRow& row, char initialKey, AString& out) {
    if (row.final == nullptr) {
        out = AString(row.key, 1);
    } else if (row.after == nullptr || IsKeyInSet(initialKey, row.after)) {
        out = row.final;
    } else {
        out = row.otherwise;
    }
}

// Any value other than 1 or 2 counts as scheme 0.
int NormalScheme(int scheme) {
    return scheme == kShuangPinScheme1 || scheme == kShuangPinScheme2 ? scheme : kShuangPinScheme0;
}

// Scheme 1 picks table B; every other value goes to ShuangPinFinalsA, which picks its rows by
// scheme.
void AppendFinal(int scheme, char initialKey, char finalKey, AString& out) {
    AString final;
    if (scheme == kShuangPinScheme1) {
        ShuangPinFinalsB(initialKey, finalKey, final);
    } else {
        ShuangPinFinalsA(scheme, initialKey, finalKey, final);
    }
    out += final;
}

bool EndsWithApostrophe(const AString& s) {
    const int n = s.GetByteLength();
    return n > 0 && s[n - 1] == '\'';
}

// Turns every '?' into an apostrophe; returns how many there were.
int WildcardsToApostrophes(AString& keys) {
    // With no '?' present, the keys are left untouched and 0 is returned.
    return keys.Find('?') < 0 ? 0 : keys.Replace('?', '\'');
}

// Starts a syllable at an initial key. Returns true when the key alone completes the
// syllable, false when a final key is expected next.
bool AppendInitial(int scheme, char key, bool isWholeKeys, AString& out) {
    switch (key) {
        // ';' alone is the whole syllable "ing", so no final key follows it.
        case ';':
            out += "ing";
            return true;
        case 'a':
            out += 'a';
            return true;
        // In scheme 2, 'e' waits for a final key, as in 'e','r' giving "er"; in the other schemes
        // 'e' is a syllable by itself.
        case 'e':
            out += 'e';
            return scheme != kShuangPinScheme2;
        // Inside longer keys the final alone supplies the syllable: 'o','j' gives "an" in schemes
        // 0 and 2. A lone 'o' gives "o".
        case 'o':
            // A syllable without initial is typed as o plus its final key.
            if (isWholeKeys) {
                out += 'o';
            }
            return false;
        // Any other key, 'i', 'u' and 'v' included, writes its initial letters and waits for a
        // final key.
        default:
            out += ShuangPinInitial(scheme, key);
            return false;
    }
}

}  // namespace

// 'i' and 'u' swap between scheme 1 and the other schemes; every key other than 'i', 'u' and 'v'
// is its own initial letter.
AString ShuangPinInitial(int scheme, char initialKey) {
    const bool isScheme1 = NormalScheme(scheme) == kShuangPinScheme1;
    switch (initialKey) {
        case 'i':
            return isScheme1 ? "sh" : "ch";
        case 'u':
            return isScheme1 ? "ch" : "sh";
        case 'v':
            return "zh";
        default:
            return AString(initialKey, 1);
    }
}

// Scheme 2's rows for 'r' and 'y' are tried first, and any other scheme value reads scheme 0's
// rows; only after that are the shared rows searched.
void ShuangPinFinalsA(int scheme, char initialKey, char finalKey, AString& out) {
    const FinalRow* row = NormalScheme(scheme) == kShuangPinScheme2
                              ? FindRow(kFinalsScheme2, finalKey)
                              : FindRow(kFinalsScheme0, finalKey);
    if (row == nullptr) {
        row = FindRow(kFinalsA, finalKey);
    }
    if (row == nullptr) {
        out = kFinalsAOtherKey;
        return;
    }
    SetFinal(*row, initialKey, out);
}

void ShuangPinFinalsB(char initialKey, char finalKey, AString& out) {
    const FinalRow* row = FindRow(kFinalsB, finalKey);
    if (row == nullptr) {
        out = kFinalsBOtherKey;
        return;
    }
    SetFinal(*row, initialKey, out);
}

void ExpandShuangPin(AString& keys, int scheme) {
    const int n = keys.GetByteLength();
    // A lone key other than a, e and o is kept as typed, so "i" stays "i" rather than becoming
    // "ch".
    if (n == 1 && !IsKeyInSet(keys[0], "aeo")) {
        return;
    }
    // Input with a wildcard is only rewritten, never expanded.
    if (WildcardsToApostrophes(keys) > 0) {
        return;
    }
    scheme = NormalScheme(scheme);
    AString out(4 * n);
    // initialKey keeps the key as typed, because the tables' after lists name typed keys, not
    // initial letters.
    bool isExpectingFinal = false;
    char initialKey = '\0';
    for (int i = 0; i < n; ++i) {
        const char key = keys[i];
        bool isSyllableDone = false;
        // A typed apostrophe closes any open syllable, leaving its initial letters as they are. It
        // is dropped when the output already ends in an apostrophe: after 'n','i' the output is
        // "ni'", so a typed apostrophe there adds nothing.
        if (key == '\'') {
            if (!EndsWithApostrophe(out)) {
                out += '\'';
            }
            isExpectingFinal = false;
        } else if (isExpectingFinal) {
            AppendFinal(scheme, initialKey, key, out);
            isExpectingFinal = false;
            isSyllableDone = true;
        } else {
            initialKey = key;
            isSyllableDone = AppendInitial(scheme, key, n == 1, out);
            isExpectingFinal = !isSyllableDone;
        }
        // Trace in scheme 0 with keys "nihk": 'n' opens a syllable, 'i' adds "i" and a separator
        // ("ni'"), 'h' opens the next, and 'k' adds "ao" with no separator because it is the last
        // key, giving "ni'hao".
        if (isSyllableDone && i + 1 < n) {
            out += '\'';
        }
    }
    keys = out;
}
