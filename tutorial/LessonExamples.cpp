// The lessons' examples (see LessonExamples.h). GBK text: compiled with a GBK execution
// character set like the lesson tables. The candidates are those of the data the build ships,
// in the order a new user meets them: the examples run in table order on one engine.
#include "LessonExamples.h"

#include "PictureIds.h"

namespace tutorial {
namespace {

// One row per example, with the page that quotes it and the picture drawn from it. Each row lists
// its whole key sequence from the start, so a row that continues an earlier one repeats its keys:
// "n i . ," is "n i ." plus the comma and shows the first page "你 拟 尼 呢 泥" again. quoted holds
// only what a page writes, so both Shift rows quote "Shift" and "A+2" is quoted "Alt+2". Rows that
// show candidates enter empty text, while rows that enter text list none and leave the pane
// unchecked. The pane keeps tone, stroke and divider keys: "m a Tab Caps" shows "ma3" because the
// second tone key replaces the first, and "x i a n Left Left '" shows "xi'an".
const LessonExample kExamples[] = {
    // page  keys                        quoted      pane        shown                  text     picture
    {300, "z h o n g w e n", nullptr, "zhongwen", "中文 中 种 重 钟", "", kPictureTitlePane},
    {400, "n i", "ni", "ni", "你 拟 尼 呢 泥", "", kPictureCharInput},
    {400, "n i Space", "ni", nullptr, nullptr, "你", kPictureCharChosen},
    {401, "n i .", ".", "ni", "匿 霓 溺 睨 铌", "", kPicturePageForward},
    {401, "n i . ,", ",", "ni", "你 拟 尼 呢 泥", "", kPicturePageBack},
    {500, "w o m e n", "women", "women", "我们 我 窝 握 卧", "", kPictureWordInput},
    {500, "w o m e n Space", "women", nullptr, nullptr, "我们", kPictureWordChosen},
    {600, "z g r e n", "zgren", "zgren", "中国人 这个人 撰稿人", "", kPictureShortened},
    {700, "w o m e n s h i", "womenshi", "womenshi", "我们是 我们是朋友 我们", "",
     kPictureSegmented},
    {700, "w o m e n s h i 3", "womenshi", "shi", "是 时 事 使 市", "", kPictureSegmentRest},
    {701, "w o m e n s h i 3 1", "1", nullptr, nullptr, "我们是", kPictureSegmentsJoined},
    {800, "b j", "bj", "bj", "比较 北京 编辑 不仅", "", kPictureInitials},
    {800, "b j 2", "bj", nullptr, nullptr, "北京", kPictureInitialsChosen},
    {802, "b j i n g", "bjing", "bjing", "北京 背景 毕竟", "", kPictureInitialsLastFull},
    {900, "x i a n Left Left '", "xian", "xi'an", "西安 西岸 锡安", "", kPictureEditedKeys},
    {1100, "m a Caps", "ma", "ma3", "吗 马 码 玛 蚂", "", kPictureTone},
    {1101, "m a `", "`", "ma1", "妈 麻 抹", "", kPictureToneFirst},
    {1101, "m a Tab", "Tab", "ma2", "吗 麻 蟆", "", kPictureToneSecond},
    {1101, "m a LShift", "Shift", "ma4", "骂 杩 蚂", "", kPictureToneFourth},
    {1101, "m a RShift", "Shift", "ma5", "吗 嘛 么", "", kPictureToneLight},
    {1102, "m a Tab Caps", "ma", "ma3", "吗 马 码", "", kPictureToneReplaced},
    {1103, "s h i LShift -", "shi", "shi4-", "事 式 世", "", kPictureToneAndStroke},
    {1401, "s h i =", "=", "shi=", "是 时 师", "", kPictureStrokeVertical},
    {1402, "s h i [", "[", "shi[", "使 食 氏", "", kPictureStrokeLeftFalling},
    {1402, "s h i ]", "]", "shi]", "市 试 室", "", kPictureStrokeDot},
    {1403, "s h i ;", ";", "shi;", "始 屎 尸", "", kPictureStrokeTurning},
    {1404, "s h i -", "shi-", "shi-", "事 式 石 十 世", "", kPictureStrokes},
    {1405, "s h i - -", "shi--", "shi--", "式 示", "", kPictureStrokesTwo},
    {1500, "g u o j i a", "guojia", "guojia", "国家 郭嘉 国际", "", kPicturePrefixSeek},
    {1500, "g u o j i a Space", "guojia", nullptr, nullptr, "国家", kPicturePrefixWordChosen},
    {1501, "g u o j i a Space A+2", "Alt+2", nullptr, nullptr, "国家家", kPictureAltDigit},
    {1600, "w", "w", "w", "我 为 玩 问 无", "", kPictureOneKey},
    {1601, "u 1 0 2", "u102", nullptr, nullptr, "一十二", kPictureChineseNumerals},
    {2200, "v", "v", "v", "， 。 、 ： ；", "", kPictureVMode},
    {2200, "v g l", "vgl", "vgl", "公里 km ㎞", "", kPictureVModeUnits},
    {2300, "x i a n", "xian", "xian", "先 线 县", "", kPictureOneSyllable},
    {2300, "x i ' a n", "xi'an", "xi'an", "西安 西岸 锡安", "", kPictureDivider},
    {2500, "z i x i n Space F9", "zixin", nullptr, nullptr, "自信不疑", kPictureForecast},
    {2600, "z h o n g ` F8", "zhong", nullptr, nullptr, "zhōng", kPictureTonedPinyin},
    {2601, "a ` F8", "a", nullptr, nullptr, "ā", kPictureToneMarkVowel},
    {1000, "l i a n x i Space A+i", "Alt+I", nullptr, nullptr, "练习", kPictureReselect},
    {1001, "l i a n x i Space A+i A+i", "Alt+I", nullptr, nullptr, "怜惜",
     kPictureReselectAgain},
};

}  // namespace

// Gives callers the table in row order without copying it; the rows and the string literals they
// point to have static storage, so the span stays valid for the whole run.
std::span<const LessonExample> LessonExamples() {
    // The span's length comes from the array's type, so a row added to kExamples needs no count
    // updated anywhere.
    return kExamples;
}

}  // namespace tutorial
