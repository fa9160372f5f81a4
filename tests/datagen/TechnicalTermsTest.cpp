// Technical vocabulary: counting Han strings and labels in interface texts and manuals, and
// the weights and terms the phrase dictionary takes from those counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DataSources.h"
#include "PhraseReadings.h"
#include "TechnicalTerms.h"
#include "TechnicalTextCounts.h"

namespace zlt::datagen {
namespace {

using Kind = TechnicalFileKind;

TEST(TechnicalTextCounts, CountsStringsInsideRunsAndTheFilesHoldingThem) {
    TechnicalTextCounts counts;
    counts.AddText("清除 清除数据", 0, Kind::kInterface);
    counts.AddText("<p>清除</p>", 1, Kind::kManual);
    EXPECT_EQ(3u, counts.Inside(U"清除").occurrences);
    EXPECT_EQ(2u, counts.Inside(U"清除").files);
    EXPECT_EQ(1u, counts.Inside(U"除数").occurrences);
    EXPECT_EQ(1u, counts.Inside(U"清除数据").occurrences);
    EXPECT_EQ(0u, counts.Inside(U"清").occurrences);  // too short to count
    EXPECT_EQ(0u, counts.Inside(U"数据清除").occurrences);
    // A malformed or non-Han byte ends a run; a sequence cut at the end of the text is dropped.
    TechnicalTextCounts broken;
    broken.AddText("首选\xFF项 首选\xE9\xA1", 0, Kind::kInterface);
    EXPECT_EQ(2u, broken.Inside(U"首选").occurrences);
    EXPECT_EQ(0u, broken.Inside(U"首选项").occurrences);
}

// A label is the only Han run of an interface message and holds no other letter or digit than
// an accelerator key's.
TEST(TechnicalTextCounts, TellsLabelsFromPiecesOfSentences) {
    struct Case {
        const char* text;
        Kind kind;
        std::uint32_t labels;  // of 首选项
    };
    const Case kCases[] = {
        {"首选项", Kind::kInterface, 1},
        {"首选项(_P)", Kind::kInterface, 1},
        {"&首选项...", Kind::kInterface, 1},
        {"<value xml:lang=\"zh-CN\">首选项(~P)</value>", Kind::kInterface, 1},
        {"preferences-title = 首选项\nother = 打开", Kind::kInterface, 1},
        {"<!ENTITY prefs.label \"首选项\">", Kind::kInterface, 1},
        {"首选项 首选项", Kind::kInterface, 0},        // two runs: a phrase, not a label
        {"%s 首选项", Kind::kInterface, 0},            // a letter of a placeholder
        {"首选项2", Kind::kInterface, 0},              // a digit
        {"<p>首选项</p>", Kind::kManual, 0},           // running text of a help page
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        TechnicalTextCounts counts;
        counts.AddText(c.text, 0, c.kind);
        EXPECT_EQ(c.labels, counts.Label(U"首选项").occurrences);
    }
    TechnicalTextCounts nul;
    nul.AddText(std::string_view("\0首选项\0", 11), 0, Kind::kInterface);
    EXPECT_EQ(1u, nul.Label(U"首选项").occurrences);
}

TEST(TechnicalTextCounts, MeasuresHowMuchOneNeighbourDominatesAString) {
    TechnicalTextCounts counts;
    counts.AddText("页眉页脚 插入页眉页脚 页眉页脚设置 数据点缺失 新数据点缺失", 0, Kind::kManual);
    EXPECT_EQ((std::vector<std::uint32_t>{33, 100, 0}),
              counts.NeighbourDominance({U"页眉页脚", U"据点缺失", U"从未出现"}));
}

TEST(TechnicalTextCounts, ReadsTheTextFilesOfAFolderAndRefusesAnEmptyOne) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "zlt-technical-texts-test";
    fs::remove_all(folder);
    fs::create_directories(folder / "pack");
    std::ofstream(folder / "pack" / "a.ftl") << "menu = 首选项\n";
    std::ofstream(folder / "b.html") << "<p>首选项</p>";
    std::ofstream(folder / "c.png") << "首选项";  // not a text file
    TechnicalTextCounts counts;
    std::size_t files = 0;
    std::string error;
    ASSERT_TRUE(ReadTechnicalTexts(folder.string(), &counts, &files, &error)) << error;
    EXPECT_EQ(2u, files);
    EXPECT_EQ(2u, counts.Inside(U"首选项").occurrences);
    EXPECT_EQ(1u, counts.Label(U"首选项").occurrences);  // the help page holds no labels

    fs::remove(folder / "pack" / "a.ftl");
    fs::remove(folder / "b.html");
    EXPECT_FALSE(ReadTechnicalTexts(folder.string(), &counts, &files, &error));
    EXPECT_NE(std::string::npos, error.find("scripts/setup")) << error;
    fs::remove_all(folder);
    EXPECT_FALSE(ReadTechnicalTexts(folder.string(), &counts, &files, &error));
}

// A source fetched from outside the fixed package places that is not given or not there stops
// the build at once with its name, instead of data silently lacking its words.
TEST(DataSources, RefuseAMissingFetchedSourceByName) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "zlt-fetched-sources-test";
    fs::create_directories(folder);
    const std::string module = (folder / "cedict.js").string();
    std::ofstream(module) << "module.exports = ``;";
    struct Case {
        std::string cedictModule;
        std::string technicalDir;
        const char* named;
    };
    const Case kCases[] = {
        {"", folder.string(), "--hanzi"},
        {(folder / "none.js").string(), folder.string(), "none.js is missing"},
        {module, "", "--technical"},
        {module, (folder / "none").string(), "none is missing"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.named);
        SourcePaths paths;
        paths.cedictModule = c.cedictModule;
        paths.technicalDir = c.technicalDir;
        SourceData data;
        std::string error;
        EXPECT_FALSE(LoadSources(paths, &data, &error));
        EXPECT_NE(std::string::npos, error.find(c.named)) << error;
        EXPECT_NE(std::string::npos, error.find("scripts/setup")) << error;
    }
    fs::remove_all(folder);
}

class TechnicalWeights : public testing::Test {
protected:
    void SetUp() override {
        m_known = KnownWordsOf({
            {"清除", "qing chu", 100, true, 1},
            {"清楚", "qing chu", 800, true, 2},
            {"退出", "tui chu", 400, true, 3},
            {"页眉", "ye mei", 10, true, 4},
            {"页脚", "ye jiao", 10, true, 5},
            {"设置", "she zhi", 300, true, 6},
        });
    }
    ReadingSources Words() const { return ReadingSourcesOf(m_known, m_listed); }

    KnownWords m_known;
    ListedWords m_listed = {{U"页面", {{"ye", "mian"}}}};
    // Median of the texts of two characters or more: 300.
    TextWeights m_corpus = {{U"清除", 100}, {U"清楚", 800}, {U"退出", 400}, {U"设置", 300},
                            {U"页面", 200}, {U"清", 9000}};
};

// Counts map onto corpus weights by rank among the corpus words met in the texts: 清除 (met
// most) takes 1/8 of the heaviest of those weights, 退出 1/8 of the next, 设置 1/8 of the
// lightest; 清楚, never met, gains nothing.
TEST_F(TechnicalWeights, DictionaryWordsGainAShareOfTheCorpusWeightOfTheirRank) {
    TechnicalTextCounts counts;
    counts.AddText("清除 清除 清除 清除 退出 退出 设置 页面 页面 页面", 0, Kind::kInterface);
    TextWeights gains = TechnicalWeightsOf(counts, m_corpus, Words());
    EXPECT_EQ(400u / 8, gains.at(U"清除"));
    EXPECT_EQ(300u / 8, gains.at(U"页面"));
    EXPECT_EQ(200u / 8, gains.at(U"退出"));
    EXPECT_EQ(100u / 8, gains.at(U"设置"));
    EXPECT_EQ(0u, gains.count(U"清楚"));
    EXPECT_TRUE(TechnicalWeightsOf({}, m_corpus, Words()).empty());
}

// Strings no dictionary lists enter only as attested terms, each with a share of the weight of
// its rank, at most the corpus median.
TEST_F(TechnicalWeights, OnlyAttestedTermsEnter) {
    std::string thirty;
    for (int i = 0; i < 30; ++i)
        thirty += "设置 退出 ";
    const char* kThirtyEach = thirty.c_str();
    struct Case {
        const char* name;
        std::vector<const char*> files;
        const char32_t* term;
        bool enters;
    };
    const Case kCases[] = {
        {"a label in two files", {"a = 页面设置\nb = 页面设置", "页面设置"}, U"页面设置", true},
        {"a label in one file", {"a = 页面设置\nb = 页面设置\nc = 页面设置"}, U"页面设置", false},
        {"met only twice", {"a = 页面设置", "页面设置"}, U"页面设置", false},
        {"a compound in varied company",
         {"插入页眉页脚，页眉页脚。", "编辑页眉页脚的设置"}, U"页眉页脚", true},
        {"a compound always after the same character",
         {"插入页眉页脚，插入页眉页脚。", "插入页眉页脚的设置"}, U"页眉页脚", false},
        {"a compound with no word as its half",
         {"插入页眉，插入页眉。", "插入页眉的设置"}, U"插入页眉", false},
        {"a compound rarer than a tenth of its rarer word",
         {"设置退出，设置退出。", "设置退出的", kThirtyEach}, U"设置退出", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TechnicalTextCounts counts;
        for (std::size_t file = 0; file < c.files.size(); ++file)
            counts.AddText(c.files[file], static_cast<std::uint32_t>(file), Kind::kInterface);
        TextWeights gains = TechnicalWeightsOf(counts, m_corpus, Words());
        EXPECT_EQ(c.enters, gains.count(c.term) != 0);
    }
    TechnicalTextCounts heavy;
    for (std::uint32_t file = 0; file < 2; ++file)
        heavy.AddText("a = 页面设置\nb = 页面设置\nc = 页面设置\nd = 页面设置 设置", file,
                      Kind::kInterface);
    // 页面设置 (8 times) ranks with 页面 (8 times, 200), below 设置 (10 times, 300).
    EXPECT_EQ(200u / 8, TechnicalWeightsOf(heavy, m_corpus, Words()).at(U"页面设置"));
    TextWeights light = {{U"设置", 16000}, {U"清楚", 1}, {U"退出", 1}};
    // The heaviest weight's share (2,000) is capped at the median (1).
    EXPECT_EQ(1u, TechnicalWeightsOf(heavy, light, Words()).at(U"页面设置"));
}

}  // namespace
}  // namespace zlt::datagen
