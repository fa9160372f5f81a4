// The character tools' questions to the real engine - a definition, the characters holding
// given parts, and a syllable's character order edited as the order dialog edits it - keep
// their answers while phrases are learned, a backup is restored and the data is loaded again
// under them: each is asked afresh of the engine, so none may read tables that learning, the
// restore or the reload replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../engine/CharToolsFixture.h"
#include "CharOrderEditing.h"
#include "CharOrderList.h"
#include "PyKeyTable.h"
#include "WordBaseEngineFixture.h"

namespace {

class CharToolsOnEngine : public WordBaseEngineFixture {
  protected:
    void SetUp() override {
        folder.Write(kZiDefinitionFileName, ZiDefinitionFileText({{"城", "city wall"}}));
        folder.Write(kCharPartsFileName, CharPartsFileText({{"城", "土成"}, {"坛", "土云"}}));
        folder.Write(kCharPartsBaseFileName,
                     CharPartsFileText({{"土", "121"}, {"成", "1"}, {"云", "1"}}));
        settings[ImeIndex::candidateOrderChoice] = kAdjustedOrder;
        WordBaseEngineFixture::SetUp();
    }

    // As the order dialog's OK does: the syllable's group read from the adjusted list, the
    // character moved to the front, the list saved and handed to the engine.
    void PutFirst(const char* syllable, const char* utf8) {
        DataFileBuffer list;
        ASSERT_TRUE(LoadAdjustedOrder(engine.m_adjustedOrderPath.GetString(),
                                      engine.m_fixedOrderPath.GetString(), list));
        CharGroup group;
        ASSERT_TRUE(FindSyllableGroup(PyKeyBlocks(engine.m_pyKeys.Data(), engine.m_pyKeys.Size()),
                                      engine.m_pyKeyBuckets.get(), syllable, group));
        std::vector<GbkCode> chars = GroupChars(list, kPlainRecordWidth, group);
        const std::string gbk = Gbk(utf8);
        const GbkCode wanted =
            MakeGbkCode(static_cast<uint8_t>(gbk[0]), static_cast<uint8_t>(gbk[1]));
        const auto at = std::find(chars.begin(), chars.end(), wanted);
        ASSERT_NE(chars.end(), at) << utf8;
        ASSERT_TRUE(MoveCharInGroup(chars, static_cast<int>(at - chars.begin()), 0));
        ASSERT_TRUE(WriteGroupChars(list, group, chars));
        ASSERT_TRUE(SaveAdjustedOrder(engine.m_adjustedOrderPath.GetString(), list));
        engine.m_charList.Assign(list.Data(), list.Size());
        engine.m_charRecordWidth = kPlainRecordWidth;
        engine.m_charListSize = static_cast<int>(list.Size());
    }

    std::string Definition(const char* utf8) {
        return Utf8Of(engine.BuildCharInfoText(AString(Gbk(utf8).c_str())).text);
    }

    std::string CharsWithPart(const char* utf8) {
        AStringArray parts;
        parts.Add(Gbk(utf8).c_str());
        AString found;
        engine.FindZiByParts(found, parts, 0);
        return Utf8Of(found);
    }

    std::string FirstCandidate(const char* keys) {
        script.Type(std::string("Esc ") + keys);
        const std::string shown = script.Shown(1);
        script.Type("Esc");
        return shown;
    }

    void ExpectAnswersKept(const char* after) {
        EXPECT_NE(std::string::npos, Definition("城").find("city wall")) << after;
        const std::string found = CharsWithPart("土");
        EXPECT_NE(std::string::npos, found.find("城")) << after << ": " << found;
        EXPECT_NE(std::string::npos, found.find("坛")) << after << ": " << found;
        EXPECT_EQ("成", FirstCandidate("c h e n g")) << after;
    }
};

TEST_F(CharToolsOnEngine, AnswersStayThroughLearningRestoringAndReloading) {
    ASSERT_EQ("城", FirstCandidate("c h e n g"));
    PutFirst("cheng", "成");
    ExpectAnswersKept("the order edited");

    Teach(kBeforeBackup);
    ExpectAnswersKept("a phrase learned");
    const std::string backup = BackUp();
    Teach(kAfterBackup);
    Restore(backup);
    ExpectAnswersKept("a backup restored");
    Teach(kAfterRestore);
    engine.ReloadCharData(0);
    ExpectAnswersKept("the pinyin index loaded again");
    Restart();
    ExpectAnswersKept("a restart");
    ExpectOffered({{&kBeforeBackup, true}, {&kAfterBackup, false}, {&kAfterRestore, true}});
}

}  // namespace
