// Idioms become sequence rules of two two-character literals, split after the first: typing
// the first half forecasts the second. Two-part sayings become cyclic rules of the riddle
// (closed by a dash) and the answer, whose alternatives form a choice.
#include "ForecastSayings.h"

#include <map>
#include <set>

#include "DataFileIo.h"
#include "ForecastRuleParts.h"
#include "SourceFile.h"
#include "Utf8CodePoints.h"

namespace zlt::datagen {
namespace {

// Idioms are kept only at exactly four characters, and each is split into halves of two.
constexpr std::size_t kIdiomChars = 4;
constexpr std::size_t kIdiomHalfChars = 2;
// In GBK text of double-byte characters, 255 bytes allow at most 127 characters.
constexpr std::size_t kMaxRuleTextBytes = 255;
constexpr char32_t kAnswerSeparator = U'；';
constexpr const char* kJsonLiteralStart = "JSON.parse('";
constexpr const char* kJsonLiteralEnd = "')";

// The GBK text of UTF-8 text made only of double-byte characters, or empty.
std::string ToGbk(const std::string& utf8, const DoubleByteCodePage& gbk, std::size_t* chars) {
    std::u32string text;
    std::string out;
    // Encode must give exactly two bytes per character, so any single-byte character such as an
    // ASCII letter or digit makes the result empty; chars is written only on success, so callers
    // start it at 0.
    if (!DecodeUtf8(utf8, &text) || text.empty() || !gbk.Encode(text, &out) ||
        out.size() != text.size() * 2)
        return {};
    *chars = text.size();
    return out;
}

std::vector<std::string> SplitAnswer(const std::string& answer, const DoubleByteCodePage& gbk) {
    std::u32string text;
    std::vector<std::string> parts;
    if (!DecodeUtf8(answer, &text))
        return parts;
    std::size_t start = 0;
    // Using <= lets a trailing separator or an empty answer produce an empty part, which rejects
    // the answer; for "甲；乙" the parts are [0,1) and [2,3), then start becomes 4 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find(kAnswerSeparator, start);
        if (end == std::u32string::npos)
            end = text.size();
        std::size_t chars = 0;
        // The part goes back to UTF-8 because ToGbk takes UTF-8.
        const std::string part = ToGbk(EncodeUtf8(text.substr(start, end - start)), gbk, &chars);
        // One empty, non-GBK or over-long alternative drops all of them, and the saying is then
        // counted as left out.
        if (part.empty() || part.size() > kMaxRuleTextBytes)
            return {};
        parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// Failures go to notes rather than to an error, so a missing or unreadable package leaves its
// section empty without stopping the build.
bool ReadGroups(const std::string& path, std::vector<std::vector<std::string>>* groups,
                std::vector<std::string>* notes) {
    std::string script, error;
    if (!ReadSourceFile(path, &script, &error)) {
        notes->push_back("left out " + path + ": " + error);
        return false;
    }
    if (!ReadJsonStringGroups(script, groups)) {
        notes->push_back("left out " + path + ": no JSON string literal");
        return false;
    }
    return true;
}

}  // namespace

bool ReadJsonStringGroups(const std::string& script, std::vector<std::vector<std::string>>* groups) {
    const std::size_t start = script.find(kJsonLiteralStart);
    if (start == std::string::npos)
        return false;
    // The literal runs from just after "JSON.parse('" to the first "')" after that.
    const std::size_t from = start + std::char_traits<char>::length(kJsonLiteralStart);
    const std::size_t end = script.find(kJsonLiteralEnd, from);
    if (end == std::string::npos)
        return false;
    std::vector<std::string> group;
    for (std::size_t i = from; i < end; ++i) {
        const char c = script[i];
        // Brackets count only outside strings, and an opening bracket drops the strings gathered
        // so far; for example, [["a","b"],["c"]] gives the groups {a,b} and {c}, and the outer
        // closing bracket finds the group empty.
        if (c == '[') {
            group.clear();
        } else if (c == ']') {
            if (!group.empty())
                groups->push_back(group);
            group.clear();
        } else if (c == '"') {
            // A string is taken raw up to the next quote, with no escapes decoded, and a string
            // that runs past the literal's end fails the whole read.
            const std::size_t close = script.find('"', i + 1);
            if (close == std::string::npos || close > end)
                return false;
            group.push_back(script.substr(i + 1, close - i - 1));
            i = close;
        }
    }
    // Returns true even when no group was found.
    return true;
}

void AddIdiomRules(const std::vector<std::string>& idioms, const DoubleByteCodePage& gbk,
                   ForecastFileContent* content, SayingCounts* counts) {
    ForecastSection& section = content->sections[kSectionSayings];
    RuleIndex index;
    std::set<std::string> seen;
    for (const std::string& idiom : idioms) {
        std::size_t chars = 0;
        const std::string text = ToGbk(idiom, gbk, &chars);
        // A text that is not GBK gives chars 0 and is left out, as is a repeat; seen is local to
        // this call, and each group is added by its own call.
        if (chars != kIdiomChars || !seen.insert(text).second) {
            ++counts->idiomsLeftOut;
            continue;
        }
        // The rule's number is the section's size before AddNew, so it is the place of the rule
        // about to be added.
        index[FirstCharKey(text)].push_back(static_cast<std::uint32_t>(section.rules.GetSize()));
        ForecastRuleNode* rule = section.rules.AddNew();
        rule->type = kRuleSequence;
        // A split of 1 marks the break after the first child, the first half of the idiom.
        rule->split = 1;
        // Two characters are four GBK bytes, so the halves are split by bytes.
        AddLiteral(rule->children, text.substr(0, kIdiomHalfChars * 2), "");
        AddLiteral(rule->children, text.substr(kIdiomHalfChars * 2), "");
        ++counts->idioms;
    }
    StoreIndex(index, section);
}

void AddTwoPartSayingRules(const std::vector<std::pair<std::string, std::string>>& sayings,
                           const DoubleByteCodePage& gbk, ForecastFileContent* content,
                           SayingCounts* counts) {
    ForecastSection& section = content->sections[kSectionTwoPartSayings];
    RuleIndex index;
    std::set<std::string> seen;
    for (const auto& [riddle, answer] : sayings) {
        std::size_t chars = 0;
        const std::string question = ToGbk(riddle, gbk, &chars);
        const std::vector<std::string> answers = SplitAnswer(answer, gbk);
        // Only the riddle is checked for repeats; answers may repeat across sayings.
        if (question.empty() || question.size() > kMaxRuleTextBytes || answers.empty() ||
            !seen.insert(question).second) {
            ++counts->twoPartSayingsLeftOut;
            continue;
        }
        index[FirstCharKey(question)].push_back(
            static_cast<std::uint32_t>(section.rules.GetSize()));
        ForecastRuleNode* rule = section.rules.AddNew();
        rule->type = kRuleCyclic;
        // The riddle's literal is closed by a dash, which leads to the answer.
        AddLiteral(rule->children, question, "-");
        // A single answer is a plain literal; several answers go under an alternatives node, one
        // literal each.
        if (answers.size() == 1) {
            AddLiteral(rule->children, answers[0], "");
        } else {
            ForecastRuleNode* choice = rule->children.AddNew();
            choice->type = kRuleAlternatives;
            for (const std::string& alternative : answers)
                AddLiteral(choice->children, alternative, "");
        }
        ++counts->twoPartSayings;
    }
    StoreIndex(index, section);
}

bool WriteForecastSayings(const std::string& sayingsDir, const std::string& outDir,
                          const DoubleByteCodePage& gbk, const ScriptConverter& toSimplified,
                          SayingCounts* counts,
                          std::vector<std::string>* notes, std::string* error) {
    ForecastFileContent content;
    std::vector<std::vector<std::string>> groups;
    // The idioms come in groups, and each group is added by its own AddIdiomRules call.
    if (ReadGroups(sayingsDir + "/" + kIdiomScript, &groups, notes)) {
        for (const std::vector<std::string>& group : groups)
            AddIdiomRules(group, gbk, &content, counts);
    }
    groups.clear();
    if (ReadGroups(sayingsDir + "/" + kTwoPartSayingScript, &groups, notes)) {
        std::vector<std::pair<std::string, std::string>> sayings;
        for (const std::vector<std::string>& group : groups) {
            // A two-part group must be exactly [riddle, answer]; a group of any other size counts
            // as left out.
            if (group.size() == 2)
                sayings.emplace_back(group[0], group[1]);
            else
                ++counts->twoPartSayingsLeftOut;
        }
        AddTwoPartSayingRules(sayings, gbk, &content, counts);
    }
    std::vector<PoemSource> poems;
    std::string poemError;
    // A poem failure is only noted, so the file is still written with the other sections.
    if (ReadWellKnownPoems(sayingsDir + "/" + kPoetryPackageDir, &poems, &poemError))
        AddPoemRules(poems, toSimplified, gbk, &content, &counts->poems);
    else
        notes->push_back("left out the poems: " + poemError);
    std::vector<std::uint8_t> bytes;
    // The file is written even when every section is empty; error is set only by SaveDataFile.
    WriteForecastFile(content, bytes);
    return SaveDataFile(outDir + "/" + kForecastFileName, bytes.data(), bytes.size(), *error);
}

}  // namespace zlt::datagen
