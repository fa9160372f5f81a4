// Every example the engine's own tips and the user guide give ("rmb->...", "<code>vgl</code>
// gives ..."), read out of the texts themselves and typed through the whole key path into
// the engine over the data the build ships: what the text promises is what the keys bring.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "LessonExampleTyping.h"
#include "RebuildTips.h"

namespace {

// One promise of a help text: these keys (letters only) bring these words first.
struct Promise {
    std::string source;
    std::string keys;
    std::vector<std::string> words;  // UTF-8
    bool anyOrder = false;           // "lists": the first words, in any order
};

std::vector<std::string> SplitWords(std::string text) {
    for (const char* separator : {"\xE3\x80\x81", ","}) {  // 、 and ,
        for (size_t at; (at = text.find(separator)) != std::string::npos;) {
            text.replace(at, std::string(separator).size(), " ");
        }
    }
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// "keys->text" pairs, and "如keys得text", of a tip (GBK), the keys after a v typed in v-mode.
std::vector<Promise> TipPromises(const std::string& name, const char* tipGbk) {
    const std::string tip = LessonExampleTyping::Utf8OfGbk(tipGbk);
    std::vector<Promise> promises;
    // The word ends at a comma, a semicolon, a blank or the closing ellipsis.
    static const std::regex arrow("([a-z]+)->([^,;\\s]+?)(?=,|;|\\s|\xE2\x80\xA6|$)");
    static const std::regex gives("\xE5\xA6\x82([a-z]+)\xE5\xBE\x97([^;,\\s]+?)(?=;|,|\\s|$)");
    for (const std::regex* pattern : {&arrow, &gives}) {
        for (std::sregex_iterator it(tip.begin(), tip.end(), *pattern), end; it != end; ++it) {
            promises.push_back({name, (*it)[1], {(*it)[2]}});
        }
    }
    return promises;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "<code>keys</code> gives text" and "... lists a, b, c", in the guide's three languages; a
// key named between ("followed by Caps Lock") is typed after the letters.
std::vector<Promise> GuidePromises(const std::string& file) {
    const std::string guide = ReadFile(std::string(ZLT_GUIDE_FOLDER) + file);
    EXPECT_FALSE(guide.empty()) << file;
    static const std::regex example(
        "<code>([a-z']+)</code>\\s*"
        "(?:(?:followed by|\xE5\x90\x8E\xE6\x8C\x89|\xE5\xBE\x8C\xE6\x8C\x89)\\s*(Caps "
        "Lock),?\\s*)?"
        "(gives|lists|\xE5\xBE\x97\xE5\x88\xB0|\xE5\x88\x97\xE5\x87\xBA)?\\s*([^.;)<]*)");
    std::vector<Promise> promises;
    for (std::sregex_iterator it(guide.begin(), guide.end(), example), end; it != end; ++it) {
        const std::string verb = (*it)[3];
        const std::string key = (*it)[2];
        if (verb.empty() && key.empty()) {
            continue;  // a key string named without a result
        }
        std::string text = (*it)[4];
        // The Chinese sentences go on after the words: "。", "，", " 等排在前面".
        for (const char* end : {"\xE3\x80\x82", "\xEF\xBC\x8C", " \xE7\xAD\x89"}) {
            text = text.substr(0, text.find(end));
        }
        std::string keys = (*it)[1];
        Promise promise{file, keys, SplitWords(text),
                        verb == "lists" || verb == "\xE5\x88\x97\xE5\x87\xBA" || !key.empty()};
        if (!key.empty()) {
            promise.keys += " Caps";
        }
        promises.push_back(promise);
    }
    return promises;
}

// The letters of a key string as key names ("xi'an" -> "x i ' a n"); named keys stay whole.
std::string KeyNames(const std::string& keys) {
    std::istringstream in(keys);
    std::string names;
    for (std::string word; in >> word;) {
        const bool named = word.size() > 1 && word[0] >= 'A' && word[0] <= 'Z';
        for (size_t i = 0; i < word.size(); i += named ? word.size() : 1) {
            names += (names.empty() ? "" : " ") + (named ? word : word.substr(i, 1));
        }
    }
    return names;
}

// ShuangPin's v-mode letter 'V' (v itself is a key of the scheme), which right Alt+F gives on
// a fresh input through the server.
const std::string kShuangPinVMode = "A+f";

class HelpTextExamples : public LessonExampleTyping {
  protected:
    // What the application gets for the keys and then `pick` ("Space", a digit), of a fresh
    // input; `lead` is typed first, as key names.
    std::string Committed(const std::string& keys,
                          const std::string& pick,
                          const std::string& lead = "") {
        script.Type("Esc");
        script.ClearText();
        script.Type(lead);
        script.Type(KeyNames(keys) + " " + pick);
        const std::string text = script.Text();
        script.Type("Esc");
        return text;
    }

    // A word promised first is what Space enters; the words of a list are those the first
    // digits enter, in any order.
    void ExpectKept(const Promise& promise, const std::string& lead = "") {
        SCOPED_TRACE(promise.source + ": " + lead + " " + promise.keys);
        ASSERT_FALSE(promise.words.empty());
        if (!promise.anyOrder) {
            ASSERT_EQ(1u, promise.words.size());
            EXPECT_EQ(promise.words[0], Committed(promise.keys, "Space", lead));
            return;
        }
        std::vector<std::string> entered;
        for (size_t digit = 1; digit <= promise.words.size(); ++digit) {
            entered.push_back(Committed(promise.keys, std::to_string(digit), lead));
        }
        std::vector<std::string> promised = promise.words;
        std::sort(entered.begin(), entered.end());
        std::sort(promised.begin(), promised.end());
        EXPECT_EQ(promised, entered);
    }
};

TEST_F(HelpTextExamples, TheVModeTipsBringWhatTheyName) {
    struct Setting {
        const char* name;
        bool shuangPin;
        int scheme;
    };
    const Setting kSettings[] = {{"full pinyin", false, 0},
                                 {"ShuangPin scheme 0", true, 0},
                                 {"ShuangPin scheme 1", true, 1}};
    int checked = 0;
    for (const Setting& setting : kSettings) {
        settings[ImeIndex::ShuangPin] = setting.shuangPin ? 1 : 0;
        settings[ImeIndex::ShuangPinScheme] = setting.scheme;
        for (bool chinese : {false, true}) {
            for (bool single : {false, true}) {
                const char* tip = VModeTipText(setting.shuangPin, setting.scheme, chinese, single);
                for (const Promise& promise : TipPromises(setting.name, tip)) {
                    ExpectKept(promise, setting.shuangPin ? kShuangPinVMode : "v");
                    ++checked;
                }
            }
        }
    }
    EXPECT_GE(checked, 20) << "the tips' examples were not found";
}

// "simplify: lang->lag": the short form brings what the full spelling brings.
TEST_F(HelpTextExamples, TheShortenedFinalsOfTheTipsBringTheFullSpellingsWords) {
    RebuildTipCounters counters;
    std::vector<std::string> tips;
    for (int turn = 0; turn < 2 * kRotatingTipCount; ++turn) {
        if (const char* tip = NextRotatingTip(counters)) {
            if (std::string(tip).rfind("simplify:", 0) == 0 &&
                std::find(tips.begin(), tips.end(), tip) == tips.end()) {
                tips.push_back(tip);
            }
        }
    }
    ASSERT_EQ(2u, tips.size());
    static const std::regex pair("([a-z]+)->([a-z]+)");
    for (const std::string& tip : tips) {
        for (std::sregex_iterator it(tip.begin(), tip.end(), pair), end; it != end; ++it) {
            const std::string full = (*it)[1];
            const std::string shortened = (*it)[2];
            if (std::string("aeiou").find(full[0]) != std::string::npos || full.size() < 3) {
                continue;  // "ng->g", "iao->io": rules for an ending, not syllables
            }
            SCOPED_TRACE(full + "->" + shortened);
            EXPECT_EQ(Committed(full, "Space"), Committed(shortened, "Space"));
        }
    }
}

TEST_F(HelpTextExamples, TheGuidesExamplesBringWhatTheyName) {
    const struct {
        const char* file;
        bool traditional;
    } kGuides[] = {{"zltguide_en.htm", false}, {"zltguide.htm", false}, {"zltguide_b5.htm", true}};
    for (const auto& guide : kGuides) {
        settings[ImeIndex::FanTi] = guide.traditional ? 1 : 0;
        const std::vector<Promise> promises = GuidePromises(guide.file);
        EXPECT_GE(promises.size(), 6u) << guide.file << ": the examples were not found";
        for (const Promise& promise : promises) {
            ExpectKept(promise);
        }
    }
    settings[ImeIndex::FanTi] = 0;
}

}  // namespace
