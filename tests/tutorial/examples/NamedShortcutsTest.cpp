// Every shortcut a person is told about, read out of the texts that tell it (the menus, the
// three guides, the README, the lessons in both languages, the tips the engine shows) and typed
// through the whole key path, preserved keys included, over the data the build ships: the key
// does what the text says, once, and the application never gets it. A chord the text service
// does not preserve is the engine's, which leaves it to the application after the left Alt,
// so a text that names it must say the right Alt.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KeymapLayout.h"
#include "LessonExampleTyping.h"
#include "LessonPages.h"
#include "PreservedKeyTable.h"
#include "RebuildTips.h"
#include "ServerProtocol.h"
#include "UiHints.h"

namespace {

// A passage of text (a menu item, a list item, a lesson's text block, a tip) and where it is.
struct Passage {
    std::string source;
    std::string text;  // UTF-8
};

struct NamedKey {
    std::string source;
    std::string passage;
    std::string name;  // "Alt+B", "Right Alt+E", "Ctrl+;", "F9", "Esc", "v"
    bool plainAlt = false;
    std::string key;  // "B", "Space", ";"
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits a text into passages at list items, paragraphs and blank lines.
void AddPassages(std::vector<Passage>& out, const std::string& source, const std::string& text) {
    static const std::regex breaks("<li>|<p>|\n\n|\n- ");
    for (std::sregex_token_iterator it(text.begin(), text.end(), breaks, -1), end; it != end;
         ++it) {
        out.push_back({source, *it});
    }
}

std::vector<Passage> MenuPassages() {
    const std::string rc = ReadFile(std::string(ZLT_SOURCE_ROOT) + "server/resources/ZLTd.rc");
    static const std::regex item("MENUITEM \"[^\"\\\\]*\\\\t([^\"]+)\"");
    std::vector<Passage> passages;
    for (std::sregex_iterator it(rc.begin(), rc.end(), item), end; it != end; ++it) {
        // "Alt+O,F12", "F9  Ctrl+;": each key of an item on its own.
        static const std::regex keys("[^, ]+");
        const std::string all = (*it)[1];
        for (std::sregex_iterator k(all.begin(), all.end(), keys); k != end; ++k) {
            passages.push_back({"ZLTd.rc", "MENUKEY " + k->str()});
        }
    }
    return passages;
}

std::vector<Passage> LessonPassages() {
    std::vector<Passage> passages;
    for (bool chinese : {false, true}) {
        for (const tutorial::TutorialPage& page :
             chinese ? tutorial::ChinesePages() : tutorial::EnglishPages()) {
            for (const tutorial::PageText& block : page.texts) {
                if (block.text != nullptr) {
                    passages.push_back({"lesson page " + std::to_string(page.pageId),
                                        LessonExampleTyping::Utf8OfGbk(block.text)});
                }
            }
        }
    }
    return passages;
}

std::vector<Passage> TipPassages() {
    std::vector<Passage> passages;
    RebuildTipCounters counters;
    for (int turn = 0; turn < 2 * kRotatingTipCount; ++turn) {
        if (const char* tip = NextRotatingTip(counters)) {
            passages.push_back({"rotating tip", tip});
        }
        if (const char* tip = NextToneTip(counters, true)) {
            passages.push_back({"tone tip", tip});
        }
    }
    for (int chinese : {0, 1}) {
        passages.push_back({"keymap window", Utf8Of(KeymapCaption(chinese != 0))});
        passages.push_back({"Alt+I hint", LessonExampleTyping::Utf8OfGbk(AltIHint(chinese))});
        passages.push_back({"repeat hint", LessonExampleTyping::Utf8OfGbk(RepeatHint(chinese))});
    }
    return passages;
}

std::string KeyName(std::string key) {
    if (key == "<Space>" || key == "<空格>" || key == "空格" || key == "Space") {
        return "Space";
    }
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') {
        key[0] = static_cast<char>(key[0] - 'a' + 'A');
    }
    return key;
}

// The shortcuts a passage names: chords with Alt, Ctrl or Shift, function keys, and the keys
// of the menus.
std::vector<NamedKey> NamedKeys(const Passage& passage) {
    std::vector<NamedKey> named;
    const std::string& text = passage.text;
    if (text.rfind("MENUKEY ", 0) == 0) {
        const std::string key = text.substr(8);
        if (key.find('+') == std::string::npos) {
            named.push_back({passage.source, text, key, false, key});
            return named;
        }
    }
    // "Alt+B", "right Alt+R", "Right Alt+E", "<Right-Alt>+E", "<右Alt>+I", "Ctrl+<Space>",
    // and the keymap window's "Alt-k".
    static const std::regex chord(
        "(<?(?:[Rr]ight[ -]Alt|右 ?Alt)>?|Alt|Ctrl|Shift)(?:\\+|-(?=[a-z]\\b))"
        "(<[^>]+>|[A-Za-z0-9]+|空格|[!-~])");
    for (std::sregex_iterator it(text.begin(), text.end(), chord), end; it != end; ++it) {
        std::string modifier = (*it)[1];
        const bool right = modifier != "Alt" && modifier != "Ctrl" && modifier != "Shift";
        if (right) {
            modifier = "Right Alt";
        }
        const std::string key = KeyName((*it)[2]);
        named.push_back({passage.source, text, modifier + "+" + key, modifier == "Alt", key});
    }
    static const std::regex functionKey("\\bF([1-9][0-9]?)\\b");
    for (std::sregex_iterator it(text.begin(), text.end(), functionKey), end; it != end; ++it) {
        named.push_back({passage.source, text, it->str(), false, it->str()});
    }
    return named;
}

// The chords the text service preserves with Alt: the framework takes them with either Alt.
std::set<std::string> PreservedAltKeys() {
    PreservedKeySlots slots;
    slots.Fill();
    std::set<std::string> keys;
    for (const auto& entry : slots.Registrations()) {
        if (entry.key.modifiers == PreservedKeyMod::Alt) {
            const uint32_t vk = entry.key.vk;
            keys.insert(vk == 0xBA   ? ";"
                        : vk == 0xBC ? ","
                                     : std::string(1, static_cast<char>(vk)));
        }
    }
    return keys;
}

bool SaysRightAlt(const std::string& text) {
    return text.find("right Alt") != std::string::npos ||
           text.find("Right Alt") != std::string::npos || text.find("右Alt") != std::string::npos ||
           text.find("右 Alt") != std::string::npos;
}

class NamedShortcuts : public LessonExampleTyping {
  protected:
    // The keys as typed: Alt is the left Alt a person presses unless the text names the right
    // one, or the chord is the engine's, whose text must name the right one.
    std::string Typed(const NamedKey& named, const std::set<std::string>& preserved) const {
        std::string key = named.key;
        if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') {
            key[0] = static_cast<char>(key[0] - 'A' + 'a');
        }
        const std::string name = named.name;
        if (name.rfind("Right Alt+", 0) == 0) {
            return "A+" + key;
        }
        if (name.rfind("Alt+", 0) == 0) {
            return (preserved.count(named.key) != 0 ? "L+" : "A+") + key;
        }
        if (name.rfind("Ctrl+", 0) == 0) {
            return "C+" + key;
        }
        if (name.rfind("Shift+", 0) == 0) {
            return "S+" + key;
        }
        return key;
    }

    int CommandCount(int command) {
        int count = 0;
        for (int run : script.Path().PostedCommands()) {
            count += run == command ? 1 : 0;
        }
        return count;
    }

    // The forecast after 自信 has one word; F8 and F7 take the second and the third of a
    // longer one, given here.
    void ShowThreeForecastWords() {
        for (const char* gbk : {"\xBC\xD7\xD2\xD2", "\xB1\xFB\xB6\xA1"}) {  // 甲乙 丙丁
            if (engine.m_forecastItems.GetSize() < 3) {
                engine.m_forecastItems.Add(gbk);
            }
        }
    }

    std::string ForecastAfterZixin(int index) {
        EXPECT_GT(engine.m_forecastItems.GetSize(), index);
        if (engine.m_forecastItems.GetSize() <= index) {
            return "";
        }
        return "自信" + Utf8Of(engine.m_forecastItems[index]);
    }

    // Keys the application received, but the Backspaces an item change sends to delete the
    // text it replaces.
    size_t KeysReceived() {
        const std::vector<int>& keys = script.Path().ReceivedKeys(script.Path().Focus());
        return static_cast<size_t>(
            std::count_if(keys.begin(), keys.end(), [](int vk) { return vk != Vk::Back; }));
    }

    void Fresh(const std::string& lead) {
        script.Type("Esc");
        script.ClearText();
        script.Type(lead);
    }
};

TEST_F(NamedShortcuts, EveryShortcutTheTextsNameDoesWhatTheySay) {
    std::vector<Passage> passages = MenuPassages();
    for (const char* guide : {"zltguide_en.htm", "zltguide.htm", "zltguide_b5.htm"}) {
        AddPassages(passages, guide, ReadFile(std::string(ZLT_GUIDE_FOLDER) + guide));
    }
    AddPassages(passages, "README.md", ReadFile(std::string(ZLT_SOURCE_ROOT) + "README.md"));
    for (const std::vector<Passage>& more : {LessonPassages(), TipPassages()}) {
        passages.insert(passages.end(), more.begin(), more.end());
    }
    // The forecast's own tip, as the engine shows it after a word with a forecast.
    Fresh("z i x i n Space");
    ASSERT_GT(engine.m_forecastItems.GetSize(), 0);
    passages.push_back({"forecast tip", Utf8Of(engine.m_tip)});

    const std::set<std::string> preserved = PreservedAltKeys();
    const std::string zixin = "z i x i n Space";
    const auto flips = [this](ImeIndex index) { return settings[index]; };
    struct Expectation {
        std::string lead;
        bool threeForecastWords;
        // The state the key changes (read before and after; typing the key again puts it
        // back), or, without one, the text the application holds afterwards (made before the
        // key is typed).
        std::function<int()> state;
        std::function<std::string()> text;
    };
    const auto text = [](std::string expected) { return [expected] { return expected; }; };
    std::map<std::string, std::vector<Expectation>> expected;
    for (const char* mode : {"Alt+O", "F12", "Ctrl+Space"}) {
        expected[mode] = {{"", false, [=] { return flips(ImeIndex::WesternMode); }, nullptr}};
    }
    expected["Alt+B"] = {{"", false, [=] { return flips(ImeIndex::FullSize); }, nullptr}};
    expected["Alt+,"] = {{"", false, [=] { return flips(ImeIndex::UseChnPunctMark); }, nullptr}};
    expected["Ctrl+J"] = {{"", false, [=] { return flips(ImeIndex::FanTi); }, nullptr}};
    expected["Alt+0"] = {{"", false, [this] { return engine.m_uMode[0]; }, nullptr}};
    expected["Alt+9"] = {{"", false, [this] { return engine.m_uMode[1]; }, nullptr}};
    expected["Alt+;"] = {
        {"", false, [this] { return script.Path().IsSymbolPaneVisible() ? 1 : 0; }, nullptr}};
    expected["Alt+X"] = {{"", false, [this] { return CommandCount(ID_FIND_BY_PARTS); }, nullptr}};
    expected["Alt+S"] = {{"", false, [this] { return CommandCount(ID_FIND_SAYING); }, nullptr}};
    expected["Alt+K"] = {{"", false, [this] { return CommandCount(ID_SHOW_KEYMAP); }, nullptr}};
    expected["Ctrl+;"] = {
        {"w o Space", false, nullptr, text("我我")},
        {zixin, false, nullptr, [this] { return ForecastAfterZixin(0); }},
    };
    expected["Alt+R"] = expected["Right Alt+R"] = {{"w o Space", false, nullptr, text("我我")}};
    expected["Alt+I"] =
        expected["Right Alt+I"] = {{"l i a n x i Space", false, nullptr, text("练习")}};
    expected["Alt+1"] = {{"g u o j i a Space", false, nullptr, text("国家国")}};
    expected["Alt+2"] = {{"g u o j i a Space", false, nullptr, text("国家家")}};
    expected["F8"] = {{"z h o n g `", false, nullptr, text("zhōng")},
                      {zixin, true, nullptr, [this] { return ForecastAfterZixin(1); }}};
    expected["F9"] = {{zixin, false, nullptr, [this] { return ForecastAfterZixin(0); }}};
    expected["F7"] = {{zixin, true, nullptr, [this] { return ForecastAfterZixin(2); }}};
    expected["Shift+Space"] = {{"n i", false, nullptr, text("ni ")}};
    expected["Esc"] = {{"n i", false, nullptr, text("")}};
    expected["v"] = {{"", false, nullptr, text("")}};

    std::set<std::string> checked;
    int found = 0;
    for (const Passage& passage : passages) {
        for (const NamedKey& named : NamedKeys(passage)) {
            ++found;
            SCOPED_TRACE(named.source + ": " + named.name + " in \"" + named.passage + "\"");
            if (named.plainAlt && preserved.count(named.key) == 0) {
                EXPECT_TRUE(SaysRightAlt(named.passage))
                    << "the engine's Alt chords act only after the right Alt";
            }
            const auto entry = expected.find(named.name);
            if (entry == expected.end()) {
                ADD_FAILURE() << "no check for " << named.name;
                continue;
            }
            if (!checked.insert(named.name).second) {
                continue;
            }
            const std::string keys = Typed(named, preserved);
            for (const Expectation& e : entry->second) {
                SCOPED_TRACE(e.lead + " " + keys);
                Fresh(e.lead);
                if (e.threeForecastWords) {
                    ShowThreeForecastWords();
                }
                const std::string want = e.text ? e.text() : "";
                const size_t received = KeysReceived();
                const int before = e.state ? e.state() : 0;
                script.Type(keys);
                EXPECT_EQ(received, KeysReceived()) << "the application got the key";
                if (!e.state) {
                    EXPECT_EQ(want, script.Text());
                    continue;
                }
                EXPECT_NE(before, e.state());
                script.Type(keys);
                const int after = e.state();
                EXPECT_TRUE(after == before || (after == before + 2))  // a command posted again
                    << before << " -> " << after;
            }
        }
    }
    EXPECT_GE(found, 40) << "the texts' shortcuts were not found";
    EXPECT_GE(checked.size(), 20u);
}

}  // namespace
