// A syllable's characters kept as their two bytes beside one shared record must read back as
// the very records the lookup gave, and a list whose records differ in more than their
// characters must be kept whole rather than lose what differs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "SyllableCharsCache.h"

namespace {

CandidateRecord CharRecord(const char* gbk, const char* key) {
    CandidateRecord record = MakeCharCandidate(gbk);
    std::strncpy(record.pinyinKey, key, sizeof(record.pinyinKey) - 1);
    return record;
}

CandidateArray RecordsOf(const std::vector<CandidateRecord>& records) {
    CandidateArray array;
    for (const CandidateRecord& record : records) {
        array.Add(record);
    }
    return array;
}

TEST(SyllableChars, ReadsBackTheRecordsTaken) {
    CandidateRecord marked = CharRecord("\xb0\xa2", "a");
    marked.priority = 7;
    const std::vector<std::vector<CandidateRecord>> lists = {
        {},
        {CharRecord("\xb0\xa1", "a")},
        {CharRecord("\xb0\xa1", "a"), CharRecord("\xb0\xa2", "a"), CharRecord("\xb0\xa1", "a")},
        // differing in more than the character: another key, another field
        {CharRecord("\xb0\xa1", "a"), CharRecord("\xb0\xa2", "ai")},
        {CharRecord("\xb0\xa1", "a"), marked},
    };
    SyllableChars chars;
    for (const std::vector<CandidateRecord>& list : lists) {
        SCOPED_TRACE(list.size());
        chars.Take(RecordsOf(list));
        ASSERT_EQ(static_cast<int>(list.size()), chars.GetSize());
        EXPECT_EQ(list.size(), chars.hasSyllable.size());
        CandidateArray appended;
        for (size_t i = 0; i < list.size(); ++i) {
            const CandidateRecord record = chars[static_cast<int>(i)];
            EXPECT_EQ(0, std::memcmp(&list[i], &record, sizeof record)) << i;
            EXPECT_EQ(0, std::memcmp(list[i].payload, chars.CharBytes(static_cast<int>(i)), 2))
                << i;
            EXPECT_STREQ(list[i].pinyinKey, chars.PinyinKeyOf(static_cast<int>(i))) << i;
            chars.AppendTo(appended, static_cast<int>(i));
            EXPECT_EQ(0, std::memcmp(&list[i], &appended[static_cast<int>(i)], sizeof record)) << i;
        }
    }
}

}  // namespace
