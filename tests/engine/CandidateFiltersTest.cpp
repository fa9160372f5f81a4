// The candidate filters over small character data: tones from "ch2pypz1.bin", strokes from
// "bihuaku.bin" and traditional forms from "gbk2b5.bin", each written by its own writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharDataFixture.h"
#include "EngineFixture.h"
#include "GbkBig5Table.h"
#include "StrokeTable.h"

namespace {

// GBK D1 59, the character that the key li brings to the front from far back.
constexpr const char kLiFront[] = "\xD1\x59";

class CandidateFilters : public EngineFixture {
  protected:
    void SetUp() override {
        folder.Write("ch2pypz1.bin",
                     AsText(PinyinZiFileBytes(
                         {"中 zhong1 zhong4 flags=1", "钟 zhong1 flags=1",
                          "种 zhong3 zhong4 flags=1", "众 zhong4 flags=1", "国 guo2 flags=1"},
                         PinyinZiTones::Mask8)));
        std::vector<uint8_t> strokes;
        WriteStrokeTable(StrokeEntries({{"zhong", "中", "140"},
                                        {"zhong", "钟", "200"},
                                        {"zhong", "种", "201"},
                                        {"zhong", "众", "234"}}),
                         strokes);
        folder.Write(kStrokeFileName, AsText(strokes));
        std::string error;
        ASSERT_TRUE(SaveGbkBig5TableFile(folder.File("gbk2b5.bin"),
                                         {{Code("中"), MakeBig5Code(0xA4, 0xA4)},
                                          {Code("钟"), MakeBig5Code(0xC4, 0xC1)},
                                          {Code("种"), MakeBig5Code(0xBA, 0xD8)},
                                          {ReadGbkCode(kLiFront), MakeBig5Code(0xC4, 0xA5)}},
                                         error))
            << error;
        // The converter is process-wide: let it take this folder's table.
        engine.CDictTop::Release();
        Open();
        HoldPhrases(Gbk("中国") + std::string(1, '\0'));
    }

    static GbkCode Code(const char* utf8) { return ReadGbkCode(Gbk(utf8).c_str()); }

    // "中 钟 中国" with every record spelled by key: characters, "中国" a phrase at offset 0.
    static CandidateArray Candidates(const char* texts, const char* key) {
        CandidateArray cands;
        std::istringstream in(texts);
        for (std::string text; in >> text;) {
            CandidateRecord record = MakeCandidateRecord(CAND_CHAR);
            const std::string gbk = text == "li" ? kLiFront : Gbk(text.c_str());
            if (gbk.size() > 2) {
                record = MakeCandidateRecord(CAND_PHRASE);
                record.payload[0] = 0x80;  // phrase at offset 0
            } else {
                record.payload[0] = static_cast<uint8_t>(gbk[0]);
                record.payload[1] = static_cast<uint8_t>(gbk[1]);
            }
            std::snprintf(record.pinyinKey, sizeof record.pinyinKey, "%s",
                          gbk.size() > 2 ? "zhongguo" : key);
            cands.Add(record);
        }
        return cands;
    }

    std::string Texts(const CandidateArray& cands) {
        std::string texts;
        for (int i = 0; i < cands.GetSize(); ++i) {
            AString text;
            engine.BuildCandidateText(cands[i], text);
            const std::string gbk = text.GetString();
            texts += (i ? " " : "") + (gbk == kLiFront ? std::string("li") : Utf8(gbk));
        }
        return texts;
    }

    static std::string Utf8(const std::string& gbk) {
        AString wide;
        AString utf8;
        MultiByteToWide(gbk.c_str(), 0, wide, kCodePageGbk);
        WideToMultiByte(wide.GetWide(), wide.GetLength(), utf8, kCodePageUtf8);
        return utf8.GetString();
    }
};

const char* const kZhong = "中 钟 种 众 中国";

struct ToneCase {
    char tone;
    bool fuzzy;
    int want;
    const char* wantTexts;
};

TEST_F(CandidateFilters, ToneDigitKeepsCandidatesWithThatTone) {
    const ToneCase cases[] = {
        {'1', false, 1, "中 钟"},
        {'4', false, 1, "中 种 众"},
        {'2', false, 1, "中国"},              // a phrase goes by its last character's tone
        {'6', false, 1, "中 钟 种 众 中国"},  // no tone digit: nothing to filter
        {'5', false, 0, "中 钟 种 众 中国"},  // none has it: the array stays
        {'3', true, 1, "种"},                 // fuzzy: every reading of the character
    };
    for (const ToneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tone << (c.fuzzy ? " fuzzy" : ""));
        settings[ImeIndex::fuzziPY] = c.fuzzy ? 1 : 0;
        CandidateArray cands = Candidates(kZhong, "zhong");
        EXPECT_EQ(c.want, engine.FilterCandidates(cands, "zhong3", c.tone));
        EXPECT_EQ(c.wantTexts, Texts(cands));
    }
}

struct StrokeCase {
    const char* keys;
    bool shuangPin0;
    int want;
    const char* wantTexts;
};

TEST_F(CandidateFilters, StrokeKeysKeepCandidatesWhoseStrokesBeginSo) {
    const StrokeCase cases[] = {
        {"J", false, 1, "钟 种 众"},
        {"[-", false, 1, "钟 种"},  // symbol keys select the same classes
        {"JHI", false, 1, "种"},
        {"JHIL", false, 1, "种"},          // a fourth key is not used
        {"JHK", false, 0, "钟 种"},        // retried without K: what JH keeps remains
        {"HHH", false, 0, "中 钟 种 众"},  // every retry fails: the array stays
        {"I/", true, 1, "中"},             // '/' is the turning stroke under scheme 0
        {"I/", false, 1, "中 钟 种 众"},   // elsewhere it is no stroke key: undecided
        {"", false, 1, "中 钟 种 众"},
    };
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.keys);
        settings[ImeIndex::ShuangPin] = c.shuangPin0 ? 1 : 0;
        settings[ImeIndex::ShuangPinScheme] = 0;
        CandidateArray cands = Candidates("中 钟 种 众", "zhong");
        EXPECT_EQ(c.want, engine.FilterCandidatesByStrokes(cands, "zhong", c.keys));
        EXPECT_EQ(c.wantTexts, Texts(cands));
    }
}

TEST_F(CandidateFilters, StrokesOfASyllableWithoutDataKeepTheCandidate) {
    CandidateArray cands = Candidates("国 钟", "guo");
    EXPECT_EQ(1, engine.FilterCandidatesByStrokes(cands, "guo", "H"));
    EXPECT_EQ("国 钟", Texts(cands));
}

struct TraditionalCase {
    const char* name;
    const char* texts;
    const char* key;
    bool want;
    const char* wantTexts;
};

TEST_F(CandidateFilters, TraditionalOutputDropsCharactersWithoutATraditionalForm) {
    const TraditionalCase cases[] = {
        {"no form dropped", "中 众 钟 中国", "zhong", true, "中 钟 中国"},
        {"none has a form", "众 众", "zhong", false, "众 众"},
        {"li from position 9", "中 中 中 中 中 中 中 中 中 li", "li", true,
         "li 中 中 中 中 中 中 中 中 中"},
        {"li at position 3 stays", "中 中 中 li 中", "li", true, "中 中 中 li 中"},
        {"other keys leave it", "中 中 中 中 中 中 中 中 中 li", "lie", true,
         "中 中 中 中 中 中 中 中 中 li"},
    };
    for (const TraditionalCase& c : cases) {
        SCOPED_TRACE(c.name);
        CandidateArray cands = Candidates(c.texts, c.key);
        EXPECT_EQ(c.want, engine.AdjustForTraditional(cands, c.key));
        EXPECT_EQ(c.wantTexts, Texts(cands));
    }
}

TEST_F(CandidateFilters, SpecialCandidateIsNoCharacterToConvert) {
    engine.m_specialText = "2026";
    CandidateArray cands = Candidates("众", "zhong");
    cands.Add(MakeCandidateRecord(CAND_SPECIAL));
    EXPECT_TRUE(engine.AdjustForTraditional(cands, "zhong"));
    EXPECT_EQ("2026", Texts(cands));
}

}  // namespace
