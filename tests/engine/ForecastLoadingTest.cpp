// The engine loads "fccdic.bin" when the forecast setting is on and frees it when it is off;
// a damaged file leaves the forecast unloaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ForecastFixture.h"

namespace {

// Each test writes fccdic.bin into the fixture's folder and checks what the engine holds as the
// forecast setting changes.
class ForecastLoading : public EngineFixture {
  protected:
    void WriteForecastFile(const std::vector<uint8_t>& bytes) {
        folder.Write(kForecastFileName, std::string(bytes.begin(), bytes.end()));
    }

    // A one-rule file: a cyclic saying of two literals indexed under 'a', plus one word class in
    // table 0.
    std::vector<uint8_t> SmallFile() {
        ForecastFileContent content;
        AddWordClass(content, 0, "c", {"w"});
        ForecastRuleNode* saying = AddRule(content.sections[0].rules, kRuleCyclic);
        AddRule(saying->children, kRuleLiteral, "ab", "-");
        AddRule(saying->children, kRuleLiteral, "cd", ",");
        content.sections[0].index.push_back({'a', {0}});
        std::vector<uint8_t> bytes;
        ::WriteForecastFile(content, bytes);
        return bytes;
    }
};

TEST_F(ForecastLoading, FollowsTheSettingAndProducesFromTheLoadedRules) {
    WriteForecastFile(SmallFile());
    settings[ImeIndex::useZiCiForecast] = 1;
    Open();
    ASSERT_NE(nullptr, engine.m_forecast);
    const ForecastRule* saying = engine.m_forecast->RuleAt(0, 0);
    AStringArray items;
    // Asking for part 1 of the saying gives the second literal "cd", followed by the bytes the
    // engine writes for its end character ','.
    ASSERT_TRUE(engine.GetForecastResult(saying, 1, items, 0));
    EXPECT_EQ(AString("cd\xA3\xAC"), items[0]);

    // UpdateForecastLoad frees the data when the setting is off and reads the file again when it
    // is back on. Close frees it as well.
    settings[ImeIndex::useZiCiForecast] = 0;
    engine.UpdateForecastLoad();
    EXPECT_EQ(nullptr, engine.m_forecast);
    settings[ImeIndex::useZiCiForecast] = 1;
    engine.UpdateForecastLoad();
    EXPECT_NE(nullptr, engine.m_forecast);
    engine.Close();
    EXPECT_EQ(nullptr, engine.m_forecast);
}

TEST_F(ForecastLoading, DamagedOrMissingFileLeavesTheForecastUnloaded) {
    settings[ImeIndex::useZiCiForecast] = 1;
    Open();
    EXPECT_EQ(nullptr, engine.m_forecast);
    std::vector<uint8_t> bytes = SmallFile();
    // Dropping the last three bytes cuts into the final empty section, so the read fails.
    bytes.resize(bytes.size() - 3);
    WriteForecastFile(bytes);
    engine.UpdateForecastLoad();
    EXPECT_EQ(nullptr, engine.m_forecast);
    const DataLoadProblem* problem = engine.LoadReport().Find(kForecastFileName);
    ASSERT_NE(nullptr, problem);
    EXPECT_EQ(DataFileNeed::Optional, problem->need);
    AStringArray items;
    // With no data loaded, a request fails and returns false even when given a null rule.
    EXPECT_FALSE(engine.GetForecastResult(nullptr, 0, items, 0));
}

// At start-up the rules are read on a thread of their own: a damaged file is still reported,
// after the optional files loaded before it (the one-key strings, missing here).
TEST_F(ForecastLoading, ADamagedFileAtStartUpIsReportedInItsPlace) {
    std::vector<uint8_t> bytes = SmallFile();
    bytes.resize(bytes.size() - 3);
    WriteForecastFile(bytes);
    settings[ImeIndex::useZiCiForecast] = 1;
    Open();
    EXPECT_EQ(nullptr, engine.m_forecast);
    std::vector<std::string> optional;
    // Problems are collected in report order, so comparing iterator positions below compares the
    // order in which they were reported.
    for (const DataLoadProblem& problem : engine.LoadReport().Problems()) {
        if (problem.need == DataFileNeed::Optional) {
            optional.push_back(problem.fileName);
        }
    }
    const auto oneKey = std::find(optional.begin(), optional.end(), "py_1key.dic");
    const auto forecast = std::find(optional.begin(), optional.end(), kForecastFileName);
    ASSERT_NE(optional.end(), forecast);
    ASSERT_NE(optional.end(), oneKey);
    EXPECT_LT(oneKey, forecast);
}

}  // namespace
