// "fccdic.bin": known bytes, a round trip through the writer and damaged files.
#include "ForecastFile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ForecastData.h"
#include "ForecastFixture.h"

namespace {

// A file whose first section holds one sequence rule of two literals, indexed under 'a'.
std::vector<uint8_t> OneSequenceFile() {
    // DamageCases patches and truncates copies of these bytes at fixed offsets, so inserting or
    // moving a byte here shifts every damage case.
    std::vector<uint8_t> bytes = {
        7,           // not interpreted
        1, 0, 0, 0,  // first class table: one class
        1, 'c', 2, 0, 1, 'x', 2, 'y', 'z',  // "c": "x", "yz"
        0, 0, 0, 0,  // second class table empty
        1, 0, 0, 0,  // section 0 index: one entry
        'a', 0, 1, 0, 0, 0, 0, 0,  // key 'a': rule 0
        1, 0, 0, 0,  // one rule
        2, 9, 0, 0, 0, 0x40, 0x01, 'N', 2, 8, 1,  // sequence, reference 9, flags, N, 2..8, split 1
        ',', 0, 0, 0, 0, 0, 0,                    // end characters
        0,                                        // text
        1, 2, 'n', 'o',                           // one stop text
        0,                                        // no not-after texts
        2,                                        // two children
        3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 'a', 'b', 0, 0, 5,  // literal
        0,                                        // a type-0 child ends at its type byte
    };
    // Five empty sections follow section 0. Each is eight zero bytes, an index count and a rule
    // count, so 40 bytes in all.
    AppendEmptySections(bytes, 5);
    return bytes;
}

TEST(ForecastFile, ReadsKnownBytesFieldByField) {
    const std::vector<uint8_t> bytes = OneSequenceFile();
    ForecastFileContent content;
    std::string error;
    ASSERT_TRUE(ReadForecastFile(bytes.data(), bytes.size(), content, error)) << error;

    ASSERT_EQ(1u, content.classes[0].size());
    EXPECT_EQ(AString("c"), content.classes[0][0].name);
    ASSERT_EQ(2u, content.classes[0][0].words.size());
    EXPECT_EQ(AString("yz"), content.classes[0][0].words[1]);
    const ForecastSection& section = content.sections[0];
    ASSERT_EQ(1u, section.index.size());
    EXPECT_EQ('a', section.index[0].key);
    EXPECT_EQ(std::vector<uint32_t>{0}, section.index[0].ruleNumbers);
    ASSERT_EQ(1, section.rules.GetSize());
    const ForecastRuleNode& rule = *section.rules[0];
    EXPECT_EQ(kRuleSequence, rule.type);
    EXPECT_EQ(9u, rule.reference);
    // The two flag bytes 0x40 and 0x01 are read low byte first, giving 0x0140.
    EXPECT_EQ(0x0140, rule.flags);
    EXPECT_EQ('N', rule.captureLetter);
    EXPECT_EQ(2, rule.minLength);
    EXPECT_EQ(8, rule.maxLength);
    EXPECT_EQ(1, rule.split);
    EXPECT_STREQ(",", rule.endChars);
    ASSERT_EQ(1, rule.stopTexts.GetSize());
    EXPECT_EQ(AString("no"), rule.stopTexts[0]);
    ASSERT_EQ(2, rule.children.GetSize());
    EXPECT_EQ(kRuleLiteral, rule.children[0]->type);
    EXPECT_EQ(AString("ab"), rule.children[0]->text);
    // The literal's child count byte (5) is read and ignored.
    EXPECT_EQ(0, rule.children[0]->children.GetSize());
    // The trailing type-0 child is kept as a node of its own, so the children list still holds two
    // entries.
    EXPECT_EQ(kRuleNone, rule.children[1]->type);

    std::vector<uint8_t> written;
    WriteForecastFile(content, written);
    std::vector<uint8_t> want = bytes;
    want[0] = 0;                      // the writer stores 0 in the uninterpreted byte
    // The last 40 bytes are the five empty sections, and the byte just before them is the type-0
    // child. So index size - 42 is the literal's child count 5, which the writer emits as 0.
    want[want.size() - 40 - 2] = 0;   // and no ignored child count
    EXPECT_EQ(want, written);
}

// Every section gets the same nested tree but with different flags, so a section read into the
// wrong slot shows in the flags check. Writing out what was read must reproduce the first write
// byte for byte.
TEST(ForecastFile, RoundTripKeepsEveryRuleFieldAndNesting) {
    ForecastFileContent content;
    AddWordClass(content, 0, "animal", {"cat", "dog"});
    AddWordClass(content, 1, "pair", {"up", "down", "left", "right"});
    for (int s = 0; s < kForecastSectionCount; ++s) {
        ForecastRuleNode* cyclic = AddRule(content.sections[s].rules, kRuleCyclic, "", "-");
        cyclic->flags = static_cast<uint16_t>(0x1000 | s);
        ForecastRuleNode* choice = AddRule(cyclic->children, kRuleAlternatives);
        choice->captureLetter = 'Z';
        AddRule(choice->children, kRuleLiteral, "one");
        AddRule(choice->children, kRuleWordClass, "animal");
        AddRule(cyclic->children, kRuleFreeStretch)->notAfterTexts.Add("zz");
        // The index lists rule 0 twice, and the byte comparison below requires the duplicate to
        // survive the read.
        content.sections[s].index.push_back({kIndexKeyAnyChar, {0, 0}});
    }
    std::vector<uint8_t> bytes;
    WriteForecastFile(content, bytes);
    ForecastFileContent read;
    std::string error;
    ASSERT_TRUE(ReadForecastFile(bytes.data(), bytes.size(), read, error)) << error;
    std::vector<uint8_t> again;
    WriteForecastFile(read, again);
    EXPECT_EQ(bytes, again);
    for (int s = 0; s < kForecastSectionCount; ++s) {
        SCOPED_TRACE(s);
        ASSERT_EQ(1, read.sections[s].rules.GetSize());
        const ForecastRuleNode& cyclic = *read.sections[s].rules[0];
        EXPECT_EQ(0x1000 | s, cyclic.flags);
        ASSERT_EQ(2, cyclic.children.GetSize());
        EXPECT_EQ('Z', cyclic.children[0]->captureLetter);
        EXPECT_EQ(AString("animal"), cyclic.children[0]->children[1]->text);
        EXPECT_EQ(AString("zz"), cyclic.children[1]->notAfterTexts[0]);
    }
    ASSERT_EQ(4u, read.classes[1][0].words.size());
}

TEST(ForecastFile, EngineLookupsFindEveryNameAndKeyAndKeepTheLaterListOfARepeatedOne) {
    ForecastFileContent content;
    // Names and keys out of order, so that a lookup depends on the engine's own ordering.
    AddWordClass(content, 0, "mm", {"m1"});
    AddWordClass(content, 0, "c", {"old"});
    AddWordClass(content, 0, "zz", {"z1", "z2", "z3"});
    AddWordClass(content, 0, "c", {"new", "newer"});
    AddWordClass(content, 0, "cc", {"c2"});
    // An empty name is stored and looked up like any other name.
    AddWordClass(content, 0, "", {"none"});
    for (int r = 0; r < 3; ++r) {
        AddRule(content.sections[2].rules, kRuleLiteral, "a");
    }
    content.sections[2].index = {{0xB0A1, {2}},
                                 {'a', {0}},
                                 {kIndexKeyAnyChar, {1, 2}},
                                 {'a', {1, 0}},
                                 {kIndexKeyNumeral, {0}}};
    ForecastData data;
    ASSERT_TRUE(data.LoadFrom(content));

    struct ClassCase {
        const char* name;
        std::vector<const char*> words;
    };
    // "b" sorts before every stored name, "z" between "mm" and "zz", and "zzz" after all of them.
    // This checks misses at each edge of the ordering, and "c" must give the later of its two
    // lists.
    const ClassCase classes[] = {
        {"c", {"new", "newer"}}, {"cc", {"c2"}}, {"mm", {"m1"}}, {"zz", {"z1", "z2", "z3"}},
        {"", {"none"}},          {"b", {}},      {"z", {}},      {"zzz", {}},
    };
    for (const ClassCase& c : classes) {
        SCOPED_TRACE(c.name);
        StoredTextList words;
        const int length = static_cast<int>(std::strlen(c.name));
        ASSERT_EQ(!c.words.empty(), data.abstracts[0].Lookup(c.name, length, words));
        ASSERT_EQ(static_cast<int>(c.words.size()), words.GetSize());
        for (int i = 0; i < words.GetSize(); ++i) {
            EXPECT_STREQ(c.words[static_cast<size_t>(i)], words[i]);
        }
    }
    StoredTextList none;
    // Table 1 holds no classes, so a name present in table 0 is not found there.
    EXPECT_FALSE(data.abstracts[1].Lookup("c", 1, none));

    struct KeyCase {
        uint16_t key;
        std::vector<uint32_t> numbers;
    };
    // Key 'a' appears twice and yields its later list {1, 0}. 'b' is absent, and 0 and 0xFFFF are
    // the lowest and highest key values.
    const KeyCase keys[] = {
        {'a', {1, 0}},
        {kIndexKeyAnyChar, {1, 2}},
        {kIndexKeyNumeral, {0}},
        {0xB0A1, {2}},
        {'b', {}},
        {0, {}},
        {0xFFFF, {}},
    };
    for (const KeyCase& c : keys) {
        SCOPED_TRACE(c.key);
        ForecastNumberList numbers;
        // Lookup must report success exactly when numbers come back, and the numbers must keep
        // their stored order.
        ASSERT_EQ(!c.numbers.empty(), data.index[2].Lookup(c.key, numbers));
        std::vector<uint32_t> got;
        for (int i = 0; i < numbers.GetSize(); ++i) {
            got.push_back(numbers[i]);
        }
        EXPECT_EQ(c.numbers, got);
    }
    EXPECT_EQ(3, data.rules[2].GetSize());
    // Section 2 holds three rules, so index 3 is one past the end, and section 1 holds none.
    EXPECT_EQ(nullptr, data.RuleAt(2, 3));
    EXPECT_EQ(nullptr, data.RuleAt(1, 0));
}

TEST(ForecastFile, FileWithoutClassesOrRulesReads) {
    // The head is the uninterpreted byte and two zero class counts. Every section then has zero
    // index entries and zero rules.
    std::vector<uint8_t> bytes = EmptyTablesHead();
    AppendEmptySections(bytes, kForecastSectionCount);
    ForecastData data;
    std::string error;
    ASSERT_TRUE(data.Read(bytes.data(), bytes.size(), error)) << error;
    for (int s = 0; s < kForecastSectionCount; ++s) {
        EXPECT_EQ(0, data.rules[s].GetSize());
    }
}

// A rule nested depth levels deep: a chain of sequence rules, each with one child.
std::vector<uint8_t> NestedFile(int depth) {
    std::vector<uint8_t> bytes = EmptyTablesHead();
    const std::vector<uint8_t> head = {0, 0, 0, 0, 1, 0, 0, 0};  // no index, one rule
    bytes.insert(bytes.end(), head.begin(), head.end());
    // The loop runs depth + 1 times: the top rule plus depth levels below it, each with a child
    // count of 1 except the last, which has 0. So NestedFile(kMaxForecastRuleDepth) nests exactly
    // to the bound, and one level more must be rejected.
    for (int i = 0; i <= depth; ++i) {
        // This is a sequence rule (type 2) with every field zero except its last byte, which is
        // the child count.
        const std::vector<uint8_t> rule = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                           0, 0, 0, static_cast<uint8_t>(i < depth ? 1 : 0)};
        bytes.insert(bytes.end(), rule.begin(), rule.end());
    }
    AppendEmptySections(bytes, 5);
    return bytes;
}

struct ForecastDamageCase {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;  // a part of the error text
};

std::vector<ForecastDamageCase> DamageCases() {
    std::vector<uint8_t> good = OneSequenceFile();
    // Returns a copy of good with the bytes of with written from offset at onward. good itself
    // stays untouched for the next case.
    auto patched = [&good](size_t at, std::vector<uint8_t> with) {
        std::vector<uint8_t> bytes = good;
        std::copy(with.begin(), with.end(), bytes.begin() + static_cast<long>(at));
        return bytes;
    };
    std::vector<ForecastDamageCase> cases = {
        {"empty file", {}, "first byte"},
        {"class count past the file", patched(1, {0xFF, 0xFF, 0xFF, 0x7F}), "larger than the file"},
        {"word count past the file", patched(7, {0xFF, 0xFF}), "larger than the file"},
        {"string length past the end", patched(11, {0xF0}), "class word"},
        {"index entry count past the file", patched(18, {0, 0, 0, 0x10}), "larger than the file"},
        {"index rule count past the file", patched(24, {0xFF, 0x7F}), "larger than the file"},
        {"index names a missing rule", patched(26, {1}), "index names rule 1 of 1"},
        {"rule count past the file", patched(30, {0, 0, 0, 1}), "larger than the file"},
        {"unknown capture letter", patched(41, {'Q'}), "capture letter"},
        {"child count past the file", patched(58, {200}), "larger than the file"},
        {"rules nested too deep", NestedFile(kMaxForecastRuleDepth + 1), "nested deeper"},
    };
    // The cut at 30 stops right before the rule count that is patched above. The cut at size - 41
    // drops the type-0 child byte and all the sections after it, and size - 1 drops the last byte
    // of the last section.
    for (size_t cut : {size_t{1}, size_t{30}, size_t{50}, good.size() - 41, good.size() - 1}) {
        cases.push_back({"truncated", std::vector<uint8_t>(good.begin(),
                                                           good.begin() + static_cast<long>(cut)),
                         "expected"});
    }
    return cases;
}

TEST(ForecastFile, DamagedFilesGiveAnEmptyResultWithAReason) {
    const std::vector<uint8_t> good = OneSequenceFile();
    for (const ForecastDamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.what);
        ForecastFileContent content;
        // A stale class is added first, so the checks below prove that a failed read empties
        // content rather than leaving old entries.
        AddWordClass(content, 0, "stale", {"x"});
        std::string error;
        EXPECT_FALSE(ReadForecastFile(c.bytes.data(), c.bytes.size(), content, error));
        EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
        EXPECT_TRUE(content.classes[0].empty());
        for (const ForecastSection& section : content.sections) {
            EXPECT_EQ(0, section.rules.GetSize());
            EXPECT_TRUE(section.index.empty());
        }

        // The engine's data read before is dropped, not kept in part.
        ForecastData data;
        ASSERT_TRUE(data.Read(good.data(), good.size(), error)) << error;
        std::string again;
        EXPECT_FALSE(data.Read(c.bytes.data(), c.bytes.size(), again));
        EXPECT_EQ(nullptr, data.RuleAt(0, 0));
        StoredTextList words;
        EXPECT_FALSE(data.abstracts[0].Lookup("c", 1, words));
        ForecastNumberList numbers;
        EXPECT_FALSE(data.index[0].Lookup('a', numbers));
    }
}

TEST(ForecastFile, NestingUpToTheBoundIsRead) {
    const std::vector<uint8_t> bytes = NestedFile(kMaxForecastRuleDepth);
    ForecastFileContent content;
    std::string error;
    ASSERT_TRUE(ReadForecastFile(bytes.data(), bytes.size(), content, error)) << error;
    const ForecastRuleNode* rule = content.sections[0].rules[0];
    int depth = 0;
    // Walks down the single-child chain until it reaches the innermost rule, which has no
    // children; the depth counts the steps taken.
    while (rule->children.GetSize() == 1) {
        rule = rule->children[0];
        ++depth;
    }
    EXPECT_EQ(kMaxForecastRuleDepth, depth);
}

}  // namespace
