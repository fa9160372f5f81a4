// A few characters, syllables and phrases of every kind the data files hold, for the tests
// that write them and read them back.
#pragma once

#include <string>

#include "ContentModel.h"

namespace zlt::datagen {

inline const std::string kChang = "\xB3\xA4";  // 长
inline const std::string kCheng = "\xB3\xC7";  // 城
inline const std::string kZhang = "\xD5\xC5";  // 张
inline const std::string kKao = "\x81\x40";    // 丂, outside GB2312

inline CharEntry MakeTestChar(char32_t ch, const std::string& gbk, bool inGb2312,
                              std::vector<CharReading> readings, StrokeSequence strokes) {
    CharEntry entry;
    entry.ch = ch;
    entry.gbk = ReadGbkCode(gbk.c_str());
    entry.inGb2312 = inGb2312;
    entry.readings = std::move(readings);
    entry.strokes = std::move(strokes);
    return entry;
}

// 长 (chang, zhang), 张 (zhang) and 丂 (kao, two strokes), two phrases, one-key lists.
inline DataContent SmallContent() {
    DataContent content;
    content.chars[U'长'] = MakeTestChar(U'长', kChang, true, {{"chang", {2}, 9}, {"zhang", {3}, 5}},
                                   {2, 0, 4, 3});
    content.chars[U'长'].isCommon = true;
    content.chars[U'张'] = MakeTestChar(U'张', kZhang, true, {{"zhang", {1}, 7}}, {4, 0, 4, 2});
    content.chars[U'丂'] = MakeTestChar(U'丂', kKao, false, {{"kao", {3, 4}, 0}}, {0, 4});
    content.syllables = {{"chang", {U'长'}}, {"kao", {U'丂'}}, {"zhang", {U'张', U'长'}}};
    content.phrases = {{U"长城", kChang + kCheng, {{"chang", "cheng"}}, 900, 20},
                       {U"长长", kChang + kChang, {{"chang", "chang"}, {"zhang", "zhang"}}, 3, 5}};
    content.oneKeyChars['c' - 'a'] = U"长";
    content.oneKeyChars['z' - 'a'] = U"张长";
    content.oneKeyChars['a' - 'a'] = U"长";  // a has no list: not written
    content.traditionalForms = {
        {MakeGbkCode(0xBA, 0xF3), MakeBig5Code(0xAB, 0xE1), U'后', U'後'},
    };
    return content;
}

}  // namespace zlt::datagen
