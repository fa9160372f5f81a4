// V-mode through the engine: "vmodewords.dic" written by its writer, loaded with the
// dictionaries, and typed keys answered through the special-input lookup. Also the u-mode
// switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharDataFixture.h"
#include "EngineFixture.h"
#include "VModeWordTable.h"
#include "VModeWords.h"

namespace {

// Each test writes its word file with WriteWords before Open, because the engine reads the file
// along with the dictionaries when it opens.
class VModeLookup : public EngineFixture {
  protected:
    // Entries "full|keys;scheme0;scheme1;scheme2=text,text".
    void WriteWords(const std::vector<std::string>& lines) {
        // The part before '=' is split on ';' into kVModeKeyListCount fields, and each field is
        // split on '|'. For example, "jt|jiantou;jt|jmtb;jt|jjtp;jt|jmtb" gives keys[0] = {"jt",
        // "jiantou"}. A line with fewer ';' fields leaves an empty field for each one it lacks.
        std::vector<VModeWordEntry> entries;
        for (const std::string& line : lines) {
            VModeWordEntry entry;
            const size_t equals = line.find('=');
            std::string keys = line.substr(0, equals);
            for (int k = 0; k < kVModeKeyListCount; ++k) {
                const size_t end = keys.find(';');
                std::string field = keys.substr(0, end);
                keys = end == std::string::npos ? "" : keys.substr(end + 1);
                // Because of `<=`, an empty field still yields one empty key, and a trailing '|'
                // adds an empty key after the last one.
                for (size_t start = 0; start <= field.size();) {
                    size_t bar = field.find('|', start);
                    bar = bar == std::string::npos ? field.size() : bar;
                    entry.keys[k].push_back(field.substr(start, bar - start));
                    start = bar + 1;
                }
            }
            std::string texts = line.substr(equals + 1);
            // The texts after '=' are split on ',' the same way, so "<-,->" gives two texts in
            // file order.
            for (size_t start = 0; start <= texts.size();) {
                size_t comma = texts.find(',', start);
                comma = comma == std::string::npos ? texts.size() : comma;
                entry.texts.push_back(texts.substr(start, comma - start));
                start = comma + 1;
            }
            entries.push_back(entry);
        }
        std::string text;
        std::string error;
        // WriteVModeWords turns the entries into file text, and SaveVModeWords puts that text in
        // the dictionary folder. On failure, `error` holds the reason and is printed with the
        // assertion.
        ASSERT_TRUE(WriteVModeWords(entries, text, error)) << error;
        ASSERT_TRUE(SaveVModeWords(folder.Folder(), text, error)) << error;
    }

    // "text/key text/key" of what the typed keys find.
    std::string Lookup(const char* typed) {
        // Each candidate must be a V-mode one. The result is an empty string when nothing matches,
        // so an empty `want` checks that no candidate was found.
        PinyinBuffer buffer = MakePinyinBuffer();
        buffer.SetText(typed, -1);
        CandidateArray out;
        EXPECT_TRUE(engine.LookupSpecialInput(buffer, out, 0, nullptr));
        std::string found;
        for (int i = 0; i < out.GetSize(); ++i) {
            EXPECT_EQ(CAND_VMODE, out[i].kind);
            AString text;
            engine.BuildCandidateText(out[i], text);
            // For example, "vjt" gives "<-/jt ->/jt": each text followed by the key that found it.
            found += (i ? " " : "") + std::string(text.GetString()) + "/" + out[i].pinyinKey;
        }
        return found;
    }
};

// Each line lists the full-pinyin keys first, then the keys for ShuangPin schemes 0, 1 and 2.
const std::vector<std::string> kWords = {
    "jt|jiantou;jt|jmtb;jt|jjtp;jt|jmtb=<-,->",
    "a|b;a;a;a=ab",
    "fanghao|fh;fhkh;fhdh;fhkh=[],()",
    "fanwei;fjwz;ffww;fjwz=~",
    "xv;xv;xv;xv=x",
    "hg|hag;hh;hg;hh=row",  // hang as the data build files it
};

struct LookupCase {
    const char* typed;
    bool shuangPin;
    int scheme;
    const char* want;
};

TEST_F(VModeLookup, TypedKeysFindTheirLinesTexts) {
    WriteWords(kWords);
    settings[ImeIndex::NumberOfCandidatesShown] = 10;
    Open();
    const LookupCase cases[] = {
        {"vjt", false, 0, "<-/jt ->/jt"},  // two texts of one line, file order
        {"va", false, 0, "ab/a"},          // a|b: both keys name the line
        {"vb", false, 0, "ab/b"},
        {"vxu", false, 0, "x/xv"},                              // whole xu is spelled xv
        {"vhang", false, 0, "row/hag"},                         // a final ng is looked up as g
        {"vfanx", false, 0, "[]/fanghao ()/fanghao ~/fanwei"},  // fan shared with two lines
        {"vjiantou", false, 0, "<-/jiantou ->/jiantou"},
        {"vq", false, 0, ""},  // no key shares a first letter
        {"Vjmtb", true, 0, "<-/jmtb ->/jmtb"},
        {"Vjjtp", true, 1, "<-/jjtp ->/jjtp"},
        {"Vhh", true, 2, "row/hh"},
        {"Vxu", true, 0, "x/xv"},  // prefix x: ShuangPin keys are not respelled
        {"Vjt", true, 7, ""},      // a scheme that is none finds nothing
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // The settings change between lookups without reopening, so each lookup reads the
        // ShuangPin switch and scheme at the time of the call.
        settings[ImeIndex::ShuangPin] = c.shuangPin ? 1 : 0;
        settings[ImeIndex::ShuangPinScheme] = c.scheme;
        EXPECT_EQ(c.want, Lookup(c.typed));
    }
}

// The three lookups leave the engine holding three texts: "<-" and "->" from jt, and "~" from
// fanw. The repeated jt lookup adds no new texts.
TEST_F(VModeLookup, TextsOfAnEarlierLookupKeepTheirIndexes) {
    WriteWords(kWords);
    Open();
    PinyinBuffer buffer = MakePinyinBuffer();
    buffer.SetText("vjt", -1);
    CandidateArray first;
    engine.LookupSpecialInput(buffer, first, 0, nullptr);
    buffer.SetText("vfanw", -1);
    CandidateArray second;
    engine.LookupSpecialInput(buffer, second, 0, nullptr);
    buffer.SetText("vjt", -1);
    CandidateArray again;
    engine.LookupSpecialInput(buffer, again, 0, nullptr);
    ASSERT_EQ(2, first.GetSize());
    AString text;
    // `first` is built into text only after two later lookups, so the indexes it holds must still
    // name the same texts.
    engine.BuildCandidateText(first[1], text);
    EXPECT_STREQ("->", text.GetString());
    engine.BuildCandidateText(second[0], text);
    EXPECT_STREQ("~", text.GetString());
    EXPECT_EQ(VModeIndexOf(first[1]), VModeIndexOf(again[1]));  // a held text is reused
    EXPECT_EQ(3, engine.m_vmodeTexts.GetSize());
}

TEST_F(VModeLookup, MissingOrFaultyFileLeavesVModeWithoutWords) {
    // With no word file, V-mode finds nothing and nothing is traced.
    Open();  // no file
    EXPECT_EQ("", Lookup("vjt"));
    EXPECT_EQ(0, host.CountCalls("Trace(vmodewords"));

    // In this file, the first line and the 600-letter third line are refused, while "ab,a,a,a,ok"
    // loads with key ab and text ok. One trace reports both skipped lines and names the first.
    folder.Write(kVModeWordsFileName, "jt,jt,jt,jt\nab,a,a,a,ok\n" + std::string(600, 'z') + "\n");
    // The file is written after the engine opened, so only a fresh Open reads it.
    engine.Close();
    Open();
    EXPECT_EQ("", Lookup("vjt"));
    EXPECT_EQ("ok/ab", Lookup("vab"));
    EXPECT_EQ(1, host.CountCalls("Trace(vmodewords.dic: 2 faulty lines skipped (first: line 1)"));
}

// A final ng becomes g, and a whole ju or yu is respelled with v. Keys such as jun, xue and the
// empty key pass through unchanged.
TEST(VModeKeys, NormalisedAsTheKeyListFilesThem) {
    const struct {
        const char* key;
        const char* want;
    } cases[] = {
        {"hang", "hag"}, {"ng", "g"},  {"ju", "jv"}, {"yu", "yv"}, {"jun", "jun"},
        {"xue", "xue"},  {"jt", "jt"}, {"n", "n"},   {"", ""},     {"zhongguo", "zhongguo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_STREQ(c.want, NormalizeVModeKey(c.key).GetString());
    }
}

class DigitMode : public EngineFixture {};

// The first toggle turns mode 0 on, clears mode 1 and the last choice, and sets the tip. The
// second toggle turns it off, clears the tip and ends by showing the status text.
TEST_F(DigitMode, TogglesWithItsTipAndStartsClean) {
    Open();
    engine.m_uMode[1] = 1;
    engine.m_lastChoice = MakeCandidateRecord(CAND_CHAR);
    EXPECT_EQ(1, engine.ToggleDigitMode());
    EXPECT_EQ(1, engine.m_uMode[0]);
    EXPECT_EQ(0, engine.m_uMode[1]);
    EXPECT_EQ(CAND_NONE, engine.m_lastChoice.kind);
    EXPECT_STREQ(" u-Digit-Mode. Input numbers directly.", engine.m_tip.GetString());

    EXPECT_EQ(1, engine.ToggleDigitMode());
    EXPECT_EQ(0, engine.m_uMode[0]);
    EXPECT_STREQ("", engine.m_tip.GetString());
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ("ShowStatusText()", host.calls.back());

    settings[ImeIndex::ChnUI] = 1;
    // A third toggle turns the mode on again; with ChnUI set, the tip is the GBK Chinese one.
    engine.ToggleDigitMode();
    EXPECT_EQ(Gbk(" u-中数模式. 请敲数字键.字母 O 输 Ｏ；数字 0 输 十。"),
              engine.m_tip.GetString());
}

TEST_F(DigitMode, NothingInWesternMode) {
    Open();
    settings[ImeIndex::WesternMode] = 1;
    engine.m_tip = "kept";
    // In western mode the toggle still returns 1, but it changes neither the mode nor the tip.
    EXPECT_EQ(1, engine.ToggleDigitMode());
    EXPECT_EQ(0, engine.m_uMode[0]);
    EXPECT_STREQ("kept", engine.m_tip.GetString());
}

}  // namespace
