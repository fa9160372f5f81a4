// The interface-language files read under the system code page this run has: each language's
// texts come out as written, whatever the system's code page, and the Traditional interface
// shows its texts in traditional characters.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "../common/TempFolder.h"
#include "GbkBig5Converter.h"
#include "GbkBig5Table.h"
#include "UiTranslate.h"

namespace {

// Each file in its own code page: GBK (Chinese), 932 (Japanese), 949 (Korean).
const char kChineseFile[] =
    "[UI_STR]\r\n"
    "Clear Chinese Input Buffer=\xC7\xE5\xB3\xFD\xD6\xD0\xCE\xC4\xCA\xE4\xC8\xEB\r\n"  // 清除中文输入
    "Move Panel Position=\xD2\xC6\xB6\xAF\xB9\xA4\xBE\xDF\xC0\xB8\r\n";  // 移动工具栏
const char kJapaneseFile[] =
    "[UI_STR]\r\n"
    "Cancel=\x83\x4C\x83\x83\x83\x93\x83\x5A\x83\x8B\r\n"  // キャンセル
    "Close=\x95\xC2\x82\xB6\x82\xE9\r\n";                  // 閉じる
const char kKoreanFile[] =
    "[UI_STR]\r\n"
    "Cancel=\xC3\xEB\xBC\xD2\r\n"  // 취소
    "Close=\xB4\xDD\xB1\xE2\r\n";  // 닫기

GbkBig5Converter* g_converter = nullptr;
GbkBig5Converter* FixtureConverter() {
    return g_converter;
}

class UiTextFiles : public testing::Test {
  protected:
    UiTextFiles() : m_converter(m_folder.Folder()) {
        m_folder.Write("vendrasi.ini", kChineseFile);
        m_folder.Write("vendrasi_Japanese.ini", kJapaneseFile);
        m_folder.Write("vendrasi_Korean.ini", kKoreanFile);
        // The traditional forms of 移动工具栏: 移動工具欄.
        const std::vector<GbkBig5Mapping> mappings = {
            {MakeGbkCode(0xB6, 0xAF), MakeBig5Code(0xB0, 0xCA)},  // 动 -> 動
            {MakeGbkCode(0xC0, 0xB8), MakeBig5Code(0xC4, 0xE6)},  // 栏 -> 欄
        };
        std::string error;
        m_isTableWritten = SaveGbkBig5TableFile(m_folder.File(kGbkBig5FileName), mappings, error);
        g_converter = &m_converter;
        SetTraditionalUiConverter(&FixtureConverter);
    }
    ~UiTextFiles() override {
        SetTraditionalUiConverter(nullptr);
        g_converter = nullptr;
    }

    UiLanguageState Language(int language) const {
        UiLanguageState state;
        state.dataFolder = m_folder.Folder().c_str();
        SetUiLanguage(state, language);
        return state;
    }

    TempFolder m_folder;
    GbkBig5Converter m_converter;
    bool m_isTableWritten = false;
};

struct UiTextCase {
    int language;
    const char16_t* english;
    const char16_t* shown;
};

const UiTextCase kUiTextCases[] = {
    {kUiChineseSimplified, u"Clear Chinese Input Buffer", u"\u6E05\u9664\u4E2D\u6587\u8F93\u5165"},
    {kUiChineseSimplified, u"Move Panel Position", u"\u79FB\u52A8\u5DE5\u5177\u680F"},
    {kUiChineseTraditional, u"Move Panel Position", u"\u79FB\u52D5\u5DE5\u5177\u6B04"},
    {kUiJapanese, u"&Cancel", u"\u30AD\u30E3\u30F3\u30BB\u30EB"},
    {kUiJapanese, u"Close", u"\u9589\u3058\u308B"},
    {kUiKorean, u"Cancel", u"\uCDE8\uC18C"},
    {kUiKorean, u"Close", u"\uB2EB\uAE30"},
};

// As the dialogs ask (the language's own file code page) and as the menus ask (the code page
// of the interface language).
TEST_F(UiTextFiles, EveryLanguageReadsAsWrittenUnderThisCodePage) {
    ASSERT_TRUE(m_isTableWritten);
    SCOPED_TRACE(testing::Message() << "system code page " << GetACP());
    for (const UiTextCase& c : kUiTextCases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language);
        const UiLanguageState language = Language(c.language);
        EXPECT_EQ(std::u16string(c.shown), TranslateUiTextW(language, c.english, 0, -1));
        EXPECT_EQ(std::u16string(c.shown),
                  TranslateUiTextW(language, c.english, 0, UiLanguageCodePage(c.language, 1)));
    }
}

}  // namespace
