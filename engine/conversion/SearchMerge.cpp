// The merge of a search whose backward walk found syllables or typo-tolerant phrases: the
// first page mixes the best phrases with the characters of the syllables met, later pages
// get a few characters each, and the prefix groups follow by fixed thresholds.
#include <algorithm>
#include <cstring>

#include "ChnChars.h"
#include "SearchRun.h"
#include "TypoDistance.h"

namespace {

// Characters a list gives in its final pass.
constexpr int kMaxCharsPerList = 6;
// Inputs beginning with shuo put the phrases of this character last, except this phrase.
constexpr const char* kDemotedPrefix = "\xCA\xFD";                    // 数
constexpr const char* kDemoteException = "\xCA\xFD\xBC\xFB\xB2\xBB\xCF\xCA";  // 数见不鲜

// A typo-tolerant find for the whole input whose distance is that of neighbouring keys only,
// no letter missing, added or far off.
bool IsSlipOfWholeInput(const CandidateRecord& record, int n) {
    return record.matchedKeys == n && record.priority > 0 && record.priority < kTypoEditCost;
}

}  // namespace

bool CChnChars::IsDemoted(SearchRun& run, const CandidateRecord& record) {
    if (!run.isDemoteArmed) {
        return false;
    }
    const std::string text = CandidateText(record);
    return text.compare(0, 2, kDemotedPrefix) == 0 && text.compare(0, 8, kDemoteException) != 0;
}

void CChnChars::MoveToOut(SearchRun& run, const CandidateRecord& record) {
    if (IsDemoted(run, record)) {
        run.demoted.Add(record);
    } else {
        run.out.Add(record);
    }
}

bool CChnChars::ListCharHasSyllable(SyllableChars& list, int i) {
    int8_t& known = list.hasSyllable[i];
    if (known < 0) {
        const uint8_t* bytes = list.CharBytes(i);
        const char gbk[3] = {static_cast<char>(bytes[0]), static_cast<char>(bytes[1]), '\0'};
        known = HasReading(gbk, list.PinyinKeyOf(i)) ? 1 : 0;
    }
    return known != 0;
}

bool CChnChars::WasGivenWhole(const SyllableChars& list) const {
    return std::any_of(
        m_listsGivenWhole.begin(), m_listsGivenWhole.end(),
        [&](const std::shared_ptr<SyllableChars>& given) { return given.get() == &list; });
}

int CChnChars::AppendListChars(SearchRun& run, int perList, bool needReading) {
    // A syllable's list holds hundreds of characters: room for all of them at once.
    int room = 0;
    for (const SearchRun::CharList& list : run.charLists) {
        const int size = list.Chars().GetSize();
        room += perList < 0 ? (list.givenBefore ? 0 : size) : std::min(perList, size);
    }
    run.out.SetGrowBy(std::max(run.out.GetGrowBy(), room));
    int appended = 0;
    for (SearchRun::CharList& list : run.charLists) {
        // The passes that take every character left come last: what they append changes no
        // rule's count, so a list whose characters are all repeats of an earlier variant's is
        // passed over (the variants' merge would drop each of them).
        if (perList < 0 && list.givenBefore) {
            continue;
        }
        int taken = 0;
        for (int i = 0; i < list.Chars().GetSize() && (perList < 0 || taken < perList); ++i) {
            if (list.used[i] || (needReading && !ListCharHasSyllable(*list.source, i))) {
                continue;
            }
            list.used[i] = true;
            list.Chars().AppendTo(run.out, i);
            ++taken;
        }
        appended += taken;
    }
    return appended;
}

void CChnChars::InsertCharsOnPages(SearchRun& run) {
    const int perPage = m_perPage;
    const int reserved = perPage > 6 ? 3 : 2;
    const int laterReserved = m_keys.Find("shi") == 0 ? reserved + 1 : reserved;
    // Built into a new list rather than inserted in place: a long list takes characters on
    // every page, and each insertion would move all the records behind it.
    const CandidateArray& before = run.out;
    const int total = before.GetSize();
    CandidateArray merged;
    // The room the merge reserved for out, which merged becomes.
    merged.SetGrowBy(std::max(total + 1, before.GetGrowBy()));
    int taken = 0;  // records of `before` moved to `merged`
    int position = perPage - reserved;
    for (int page = 0; position < merged.GetSize() + total - taken; ++page) {
        while (merged.GetSize() < position) {
            merged.Add(before[taken++]);
        }
        int inserted = 0;
        for (int round = 0; round < reserved; ++round) {
            for (SearchRun::CharList& list : run.charLists) {
                if (list.stopped || list.next >= list.Chars().GetSize()) {
                    continue;
                }
                if (!ListCharHasSyllable(*list.source, list.next)) {
                    list.stopped = true;
                    continue;
                }
                list.used[list.next] = true;
                list.Chars().AppendTo(merged, list.next++);
                ++inserted;
            }
        }
        if (inserted == 0) {
            break;
        }
        position = perPage * (page + 2) - laterReserved;
    }
    while (taken < total) {
        merged.Add(before[taken++]);
    }
    run.out.Swap(merged);
}

void CChnChars::PickPriorityCandidates(SearchRun& run) {
    const int n = run.Keys();
    const int a = 3 * n / 7;
    const int b = std::max(a, n < 5 ? 1 : 3);
    for (int i = 0; i < run.prefixList.GetSize(); ++i) {
        if (run.prefixUsed[i]) {
            continue;
        }
        const CandidateRecord& record = run.prefixList[i];
        const int consumed = record.consumedKeys;
        const int share = consumed > 16 ? consumed * 3 / 5 : consumed * 2 / 3;
        const bool wanted =
            record.priority < b ||
            (record.priority == b && record.matchedKeys >= n - 1 &&
             run.out.GetSize() < 3 * m_perPage / 5) ||
            (consumed > n && consumed > 12 && share < n &&
             TypoEditDistance(record.pinyinKey, consumed, run.KeyText(), n, true) <= a - 1);
        if (wanted) {
            run.prefixUsed[i] = true;
            MoveToOut(run, record);
        }
    }
}

void CChnChars::MergeWalkResults(SearchRun& run) {
    const int n = run.Keys();
    CandidateArray& out = run.out;
    if (m_isConvertingVariants) {
        for (SearchRun::CharList& list : run.charLists) {
            list.givenBefore = WasGivenWhole(list.Chars());
        }
    }
    // Everything the merge may move to out, so that out grows at most once.
    int movable = out.GetSize() + run.prefixList.GetSize() + run.typoList.GetSize();
    for (const SearchRun::CharList& list : run.charLists) {
        movable += list.Chars().GetSize();
    }
    out.SetGrowBy(std::max(out.GetGrowBy(), movable));
    if (run.isDemoteArmed) {
        CandidateArray kept;
        for (int i = 0; i < out.GetSize(); ++i) {
            (IsDemoted(run, out[i]) ? run.demoted : kept).Add(out[i]);
        }
        out.Copy(kept);
    }
    auto movePrefix = [&](auto&& wanted, int maxMoves) {
        int moved = 0;
        for (int i = 0; i < run.prefixList.GetSize() && (maxMoves < 0 || moved < maxMoves); ++i) {
            if (!run.prefixUsed[i] && wanted(run.prefixList[i])) {
                run.prefixUsed[i] = true;
                MoveToOut(run, run.prefixList[i]);
                ++moved;
            }
        }
    };
    if (n > 6) {
        movePrefix([&](const CandidateRecord& r) {
            return r.matchedKeys >= n && static_cast<int>(std::strlen(r.pinyinKey)) < 2 * n;
        }, -1);
    }
    if (n > 9) {
        movePrefix([&](const CandidateRecord& r) { return r.priority < 3 * n / 8; }, -1);
    }

    // Typo phrases: each walk position's group by ascending distance.
    CandidateArray& typos = run.typoList;
    std::vector<CandidateRecord> sorted(typos.GetData(), typos.GetData() + typos.GetSize());
    for (size_t begin = 0; begin < sorted.size();) {
        size_t end = begin + 1;
        while (end < sorted.size() && sorted[end].matchedKeys == sorted[begin].matchedKeys) {
            ++end;
        }
        std::stable_sort(sorted.begin() + begin, sorted.begin() + end,
                         [](const CandidateRecord& x, const CandidateRecord& y) {
                             return x.priority < y.priority;
                         });
        begin = end;
    }
    m_isTypoOnly = out.GetSize() == 0 && !sorted.empty() ? 1 : 0;
    // A phrase that accounts for every typed key but a slip onto a neighbouring key is what
    // the person meant more likely than the phrases of the keys before the slip: it goes
    // ahead of them (zhongguorenmim: 中国人民 before 中国人 and 中国).
    std::vector<bool> moved(sorted.size(), false);
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (IsSlipOfWholeInput(sorted[i], n)) {
            moved[i] = true;
            MoveToOut(run, sorted[i]);
        }
    }
    CandidateArray restOfTypos;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const CandidateRecord& record = sorted[i];
        const size_t keyLength = std::strlen(record.pinyinKey);
        const bool beginsKeys =
            keyLength <= static_cast<size_t>(n) && std::strncmp(record.pinyinKey, run.KeyText(), keyLength) == 0;
        if (moved[i]) {
            continue;
        }
        if (beginsKeys) {
            MoveToOut(run, record);
        } else {
            restOfTypos.Add(record);
        }
    }

    const int perPage = m_perPage;
    const int reserved = perPage > 6 ? 3 : 2;
    if (out.GetSize() > perPage - reserved) {
        InsertCharsOnPages(run);
        PickPriorityCandidates(run);
        for (int i = 0; i < restOfTypos.GetSize(); ++i) {
            MoveToOut(run, restOfTypos[i]);
        }
        AppendListChars(run, kMaxCharsPerList, true);
    } else {
        AppendListChars(run, kMaxCharsPerList, true);
        PickPriorityCandidates(run);
        for (int i = 0; i < restOfTypos.GetSize(); ++i) {
            MoveToOut(run, restOfTypos[i]);
        }
    }

    const int y = std::max(n > 5 ? 3 : 1, n > 7 ? 3 * n / 7 + 2 : n > 4 ? 3 * n / 7 : 1);
    const int s = std::max(1, n / 5);
    movePrefix([&](const CandidateRecord& r) { return r.priority < y || r.matchedKeys >= n - s; },
               2 * perPage / 5);
    AppendListChars(run, -1, true);
    const int lastPriority = std::max(n > 5 ? 3 : 2, 3 * n / 7 + 2);
    movePrefix([&](const CandidateRecord& r) { return r.priority < lastPriority; }, -1);
    AppendListChars(run, -1, false);
    out.Append(run.demoted);
    // Every character of every list is in out now (those passed over were given before).
    if (m_isConvertingVariants) {
        for (const SearchRun::CharList& list : run.charLists) {
            if (!list.givenBefore) {
                m_listsGivenWhole.push_back(list.source);
            }
        }
    }
}
