// The expansion walks the key string once from the left. At each letter that a switched-on
// pair applies to it adds the changed spelling and walks on in both spellings, so that
// every combination of changes is listed exactly once, depth first.
#include "FuzzyVariants.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <unordered_set>

#include "KeyChars.h"

namespace {

// The letter at i, or NUL past the letters looked at, so that a final n, z, c or s still
// gains its 'g' or 'h'.
char LetterAt(const AString& text, int i, int length) {
    return i < length ? text[i] : '\0';
}

class VariantWalk {
  public:
    VariantWalk(const FuzzyContext& context, AStringArray& list, std::vector<int>* changeCounts)
        : m_context(context), m_switches(context.switches), m_list(list), m_changeCounts(changeCounts) {}

    // s differs from the typed keys by `changes` fuzzy changes.
    void ExpandFrom(const AString& s, int p, int length, int changes) {
        if (p >= length || m_wasCut) {
            return;
        }
        const char c = s[p];
        if (c == 'r' && m_switches.lr) {
            ExpandR(s, p, length, changes);
        } else if (c == 'l' && (m_switches.lr || m_switches.ln)) {
            ExpandL(s, p, length, changes);
        } else if (c == 'n') {
            ExpandN(s, p, length, changes);
        } else {
            ExpandOther(s, p, length, changes);
        }
    }

    bool WasCut() const { return m_wasCut; }

  private:
    bool IsFull() const { return m_list.GetSize() >= kMaxFuzzyVariants; }

    // Returns false when the list is full and v was not added.
    bool Add(const AString& v, int changes) {
        if (IsFull()) {
            m_wasCut = true;
            return false;
        }
        m_list.Add(v);
        if (m_changeCounts != nullptr) {
            m_changeCounts->push_back(changes);
        }
        return true;
    }

    static AString WithLetter(const AString& s, int p, char letter) {
        AString v(s);
        v.SetAt(p, letter);
        return v;
    }

    static AString WithInserted(const AString& s, int p, char letter) {
        AString v(s);
        v.Insert(p, letter);
        return v;
    }

    static AString WithDeleted(const AString& s, int p) {
        AString v(s);
        v.Delete(p, 1);
        return v;
    }

    void ExpandR(const AString& s, int p, int length, int changes) {
        const AString v = WithLetter(s, p, 'l');
        if (!Add(v, changes + 1)) {
            return;
        }
        ExpandFrom(s, p + 1, length, changes);
        ExpandFrom(v, p + 1, length, changes + 1);
    }

    void ExpandL(const AString& s, int p, int length, int changes) {
        if (m_switches.lr) {
            const AString v = WithLetter(s, p, 'r');
            if (Add(v, changes + 1)) {
                ExpandFrom(v, p + 1, length, changes + 1);
            }
        }
        if (m_switches.ln) {
            const AString v = WithLetter(s, p, 'n');
            if (Add(v, changes + 1)) {
                ExpandFrom(v, p + 1, length, changes + 1);
            }
        }
        ExpandFrom(s, p + 1, length, changes);
    }

    bool MayTurnNIntoL(const AString& s, int p, int length) const {
        if (!m_switches.ln || (m_context.isWholeSyllable && p != 0)) {
            return false;
        }
        const int shape = m_context.shapeClass;
        return shape == kShapeIrregular || shape == kShapeRegular ||
               (p + 1 < length && IsKeyInSet(s[p + 1], "aeiouv"));
    }

    // The letter before the n is a vowel whose n/ng pair is on. An i, u or v right after
    // the n (isIuvAfter) starts the next syllable, which rules out en/eng and an/ang there
    // but not in/ing.
    bool NasalPairApplies(const AString& s, int p, bool isIuvAfter) const {
        if (p < 2) {
            return false;
        }
        const char before = s[p - 1];
        return (m_switches.in && before == 'i') ||
               (m_switches.en && !isIuvAfter && before == 'e') ||
               (m_switches.an && !isIuvAfter && before == 'a');
    }

    void ExpandN(const AString& s, int p, int length, int changes) {
        if (MayTurnNIntoL(s, p, length)) {
            const AString v = WithLetter(s, p, 'l');
            if (Add(v, changes + 1)) {
                ExpandFrom(v, p + 1, length, changes + 1);
            }
        }
        if (m_context.shapeClass != kShapeIrregular) {
            const bool isIuvNext = p + 1 < length && IsKeyInSet(s[p + 1], "iuv");
            const bool isIuvAfterG = p + 2 < length && IsKeyInSet(s[p + 2], "iuv");
            const bool isGNext = LetterAt(s, p + 1, length) == 'g';
            if ((!isGNext || isIuvAfterG) && NasalPairApplies(s, p, isIuvNext)) {
                const AString v = WithInserted(s, p + 1, 'g');
                if (Add(v, changes + 1)) {
                    ExpandFrom(v, p + 2, length + 1, changes + 1);
                }
            }
            // The letter right after the n is the g here, so it is no i, u or v.
            if (isGNext && !isIuvAfterG && NasalPairApplies(s, p, false)) {
                const AString v = WithDeleted(s, p + 1);
                if (Add(v, changes + 1)) {
                    ExpandFrom(v, p + 1, length - 1, changes + 1);
                }
            }
        }
        ExpandFrom(s, p + 1, length, changes);
    }

    void ExpandOther(const AString& s, int p, int length, int changes) {
        if (!IsFuzzyHLetter(s[p], m_switches) || m_context.shapeClass == kShapeIrregular) {
            ExpandFrom(s, p + 1, length, changes);
            return;
        }
        if (LetterAt(s, p + 1, length) == 'h') {
            const AString v = WithDeleted(s, p + 1);
            if (Add(v, changes + 1)) {
                ExpandFrom(v, p + 1, length - 1, changes + 1);
            }
            ExpandFrom(s, p + 2, length, changes);
        } else {
            const AString v = WithInserted(s, p + 1, 'h');
            if (Add(v, changes + 1)) {
                ExpandFrom(v, p + 2, length + 1, changes + 1);
            }
            ExpandFrom(s, p + 1, length, changes);
        }
    }

    const FuzzyContext& m_context;
    const FuzzySwitches& m_switches;
    AStringArray& m_list;
    std::vector<int>* m_changeCounts;  // parallel to m_list when not null
    bool m_wasCut = false;
};

// Returns false when the list filled up before every variant was added.
bool ExpandFrom(const AString& text,
                int position,
                int length,
                const FuzzyContext& context,
                AStringArray& list,
                std::vector<int>* changeCounts) {
    // The text may be an element of list, which moves when the list grows.
    const AString s(text);
    const int end = std::min({length, s.GetByteLength(), kMaxFuzzyKeys});
    VariantWalk walk(context, list, changeCounts);
    walk.ExpandFrom(s, std::max(position, 0), end, 0);
    return !walk.WasCut();
}

}  // namespace

bool IsFuzzyHLetter(char c, const FuzzySwitches& switches) {
    return (c == 'z' && switches.zhz) || (c == 'c' && switches.chc) || (c == 's' && switches.shs);
}

bool ExpandFuzzySpellings(const char* keys,
                          int length,
                          const FuzzyContext& context,
                          AStringArray& list,
                          std::vector<int>* changeCounts) {
    list.RemoveAll();
    if (changeCounts != nullptr) {
        changeCounts->assign(1, 0);
    }
    const int n = keys == nullptr ? 0 : BoundedKeyLength(keys, length);
    const AString typed(n, keys);
    list.Add(typed);
    if (n < 2) {
        return true;
    }
    return ExpandFrom(typed, 0, n, context, list, changeCounts);
}

void ExpandFuzzySpellingsFrom(const AString& text,
                              int position,
                              int length,
                              const FuzzyContext& context,
                              AStringArray& list) {
    ExpandFrom(text, position, length, context, list, nullptr);
}

std::vector<int> ChooseVariantsToConvert(const AStringArray& list,
                                         const std::vector<int>& changeCounts,
                                         int maxConverted) {
    std::vector<int> distinct;
    // Views into the list's own strings: up to kMaxFuzzyVariants of them at every key.
    std::unordered_set<std::string_view> seen;
    seen.reserve(static_cast<size_t>(list.GetSize()));
    for (int v = 0; v < list.GetSize(); ++v) {
        if (seen.insert(std::string_view(list[v].GetString(), list[v].GetByteLength())).second) {
            distinct.push_back(v);
        }
    }
    auto changesOf = [&](int v) {
        return static_cast<size_t>(v) < changeCounts.size() ? changeCounts[v] : INT_MAX;
    };
    std::vector<int> chosen = distinct;
    std::stable_sort(chosen.begin(), chosen.end(),
                     [&](int a, int b) { return changesOf(a) < changesOf(b); });
    chosen.resize(std::min(chosen.size(), static_cast<size_t>(std::max(maxConverted, 0))));
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}
