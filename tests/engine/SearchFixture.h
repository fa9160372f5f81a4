// An engine loaded with a small dictionary written by our own writers: a few syllables with
// their characters (each character reads as the syllables it is listed under) and a few
// dozen phrases, enough for every source of the candidate search to answer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "CodePage.h"
#include "DictFixture.h"
#include "EngineFixture.h"

constexpr const char* kSearchSyllables = R"(
a 啊
ai 爱
an 安
bei 北被
bu 不
chang 长常场
cheng 城成
de 的
gong 共工
guo 国过果
hang 行航
hao 好号
he 和
hua 华花
hui 会回
jian 见件间
jin 进金
jing 京经
la 拉啦
lan 蓝兰
lv 绿
ma 吗妈马
men 们门
min 民敏
ming 明名
na 那拿
nan 南难
ni 你泥
nian 年
nv 女
ping 平
qiao 桥
qing 情
ran 然染
ren 人认任
se 色
shi 是时事
shu 数书
shuo 说
si 四思
tian 天
wo 我
xian 鲜先
xiao 小
xin 新心
xing 行星性
yin 银因音
zan 咱赞
zhan 站战
zhang 张章长
zhong 中种重
)";

constexpr const char* kSearchPhrases = R"(
中国 zhong guo 30
中国人 zhong guo ren 25
中国人民 zhong guo ren min 20
中华人民共和国 zhong hua ren min gong he guo 10
人民 ren min 20
银行 yin hang / yin xing 20
你好 ni hao 25
北京 bei jing 25
长城 chang cheng 20
新年 xin nian 20
心情 xin qing 15
数见不鲜 shu jian bu xian 5
说明 shuo ming 20
我们 wo men 28
天安门 tian an men 15
和平 he ping 15
南京 nan jing 18
蓝天 lan tian 12
时间 shi jian 22
事情 shi qing 20
小桥 xiao qiao 8
绿色 lv se 10
赞成 zan cheng 10
站长 zhan zhang 9
)";

// UTF-8 of GBK text, for readable expectations.
inline std::string Utf8Of(const AString& gbk) {
    const std::u16string wide = GbkToWideString(gbk.GetString(), gbk.GetByteLength());
    AString utf8;
    WideToMultiByte(wide.data(), static_cast<int>(wide.size()), utf8, kCodePageUtf8);
    return std::string(utf8.GetString(), utf8.GetByteLength());
}

// "ch2pypz1.bin" in which every character reads as each syllable it is listed under.
inline std::vector<uint8_t> ReadingsTableOf(const char* syllables) {
    std::vector<SyllableRecord> records;
    std::string error;
    EXPECT_TRUE(ParseSyllableDescription(syllables, records, error)) << error;
    std::map<std::string, std::vector<std::string>> readings;
    std::vector<std::string> order;
    for (const SyllableRecord& record : records) {
        for (size_t i = 0; i + 1 < record.chars.size(); i += 2) {
            const std::string ch = record.chars.substr(i, 2);
            if (readings.find(ch) == readings.end()) {
                order.push_back(ch);
            }
            readings[ch].push_back(record.syllable);
        }
    }
    std::vector<PinyinZiRecord> table;
    for (const std::string& ch : order) {
        PinyinZiRecord record;
        record.character = ReadGbkPairKey(ch.c_str());
        record.flags = 1;
        for (const std::string& pinyin : readings[ch]) {
            record.readings.push_back({pinyin, 1});
        }
        table.push_back(record);
    }
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(WritePinyinZiTable(table, PinyinZiTones::Mask8, bytes, error)) << error;
    return bytes;
}

class SearchFixture : public EngineFixture {
  protected:
    void SetUp() override { WriteDictionary(kSearchSyllables, kSearchPhrases); }

    void WriteDictionary(const char* syllables, const char* phrases) {
        std::string error;
        ASSERT_TRUE(SavePhraseDict(folder.Folder(), PhraseDictFrom(phrases), error)) << error;
        ASSERT_TRUE(SaveCharOrder(folder.Folder(), CharOrderFrom(syllables), error)) << error;
        WriteReadingsOf(syllables);
    }

    // Every character reads as each syllable it is listed under.
    void WriteReadingsOf(const char* syllables) {
        const std::vector<uint8_t> bytes = ReadingsTableOf(syllables);
        folder.Write("ch2pypz1.bin", std::string(bytes.begin(), bytes.end()));
    }
};
