// The Chinese lessons: the English pages' chapters, with one more page on tones (1105).
// Only GB2312 characters may be used: the glyph sheets hold no others.
#include "LessonPageStyle.h"

namespace tutorial {
namespace {

// Chinese headings sit at the body's x of 60, lined up with the paragraphs beside their bullets at
// 42, in the Chinese heading colour and at 16-pixel cells, the body size rather than
// kHeadingSize's 24. This Heading lives in the file's unnamed namespace, as the English one does
// in its own, so the two same-named functions have internal linkage and never clash when the files
// are linked.
constexpr PageText Heading(const char* text) {
    // Fields follow PageText's order: x, y, rightMargin, color, fontSize, text. A zero right
    // margin with a nonzero x leaves the heading neither wrapped nor centred, starting at (60,
    // 24), above the first paragraph at y 72.
    return {kBodyX, 24, 0, kChineseHeadingColor, kBodySize, text};
}

// The records are built by constexpr builders, but the array is not const: ChinesePages hands out
// a mutable span over it, and each record carries the run-time fields shown, startTime and
// pictureCache. The nesting order of the builders fixes the picture slots: on page 401 LessonPage
// puts the bullet in slot 0 at (42, 76), WithPictures adds the paging keys centred at y 170 in
// slot 1, and WithPair then fills slots 2 and 3 with the forward and back panes at x 40 and 340, y
// 292. Page 1101 uses five of the eight slots: its bullet and the four tone panes in two rows.
TutorialPage g_chinesePages[] = {
    TitlePage(kPictureTitleChinese, kPictureTitleKeysChinese, "点击开始"),
    WithPictures(LessonPage(101, Heading("如何使用本演示"),
               "本演示教您用泽塔拼音输入汉字。按回车键、右箭头、下箭头或单击鼠标左键看下一页；"
               "按退格键、左箭头、上箭头或单击鼠标右键回到上一页；按Esc键退出。",
               "每页显示两分钟后自动翻页。按暂停按钮可停止自动翻页，按带三条横线的按钮打开目录。"),
                 {{kPictureArrowBack, 40, 300}, Centred(kPictureMouseButtonsChinese, 284),
                  {kPictureArrowNext, 540, 300}}),
    ContentsPage(),
    LessonPage(300, Heading("泽塔拼音"),
               "泽塔拼音把您敲入的拼音变成汉字和词语。拼音框显示敲入的字母，候选框列出相应的字和词。"
               "按数字键选择候选，按空格键选第一个。",
               "它能记住您组成的新词，也能输出繁体字；菜单里还有符号框、查找成语等工具。",
               kPictureTitlePane),
    WithPair(LessonPage(400, Heading("字输入"),
               "用小写字母敲入一个字的完整拼音，例如ni，候选框列出读ni的字，常用字在前。"
               "按1或空格键输入“你”，按2输入第二个候选，依此类推。",
               "常选的字会往前移，下次更快找到。"),
             kPictureCharInput, kPictureCharChosen),
    WithPair(WithPictures(LessonPage(401, Heading("字输入"),
               "要找的字不在第一页时，按句号键 . 翻到下一页候选，按逗号键 , 翻回上一页。"),
                          {Centred(kPicturePagingKeys, 170)}),
             kPicturePageForward, kPicturePageBack),
    WithPair(LessonPage(500, Heading("词输入"),
               "连续敲入一个词的全部拼音，中间不加空格，例如women输入“我们”。"
               "候选框中词语排在单字前面。",
               "按空格键输入第一个候选，这里是“我们”。"),
             kPictureWordInput, kPictureWordChosen),
    LessonPage(501, Heading("词输入"),
               "较长的词语和短语也一样，一次敲入所有音节即可。",
               "用几段组成一个新词后，泽塔拼音会记住它，下次敲入它的拼音时作为一个候选出现。"),
    LessonPage(600, Heading("简化输入（可用可不用）"),
               "不必敲全每个字母：前面的音节只敲声母，最后一个音节敲全，例如zgren输入“中国人”。",
               "简化输入可用可不用，完整拼音总是可以的。", kPictureShortened),
    WithPictures(LessonPage(601, Heading("模糊音"),
               "分不清某些读音？在输入选项里打开容易混淆的音，例如zh和z、ch和c、sh和s、n和l、"
               "an和ang，泽塔拼音就会同时给出两种拼法的字。"),
                 {Centred(kPictureFuzzyPairs, 220)}),
    WithPictures(LessonPage(602, Heading("双拼"),
               "双拼每个音节最多敲两个键：一个键表示声母，一个键表示韵母。"
               "在输入选项里打开双拼，并从三种方案中选择一种。",
               "声调、笔划等其它功能和全拼一样使用。"),
                 {Centred(kPictureShuangPinKeys, 292)}),
    WithPictures(LessonPage(603, Heading("容错"),
               "敲错了相邻的键、少敲或多敲了一个字母？泽塔拼音仍会给出最接近的拼法的词，"
               "排在完全相符的词后面。"),
                 {Centred(kPictureNearbyKeys, 220)}),
    WithPair(LessonPage(700, Heading("分段输词"),
               "较长的输入可以一段一段地转换。敲入一个短语的拼音，例如womenshi，按3只选第一个词"
               "“我们”，候选框接着列出其余部分shi的候选。"),
             kPictureSegmented, kPictureSegmentRest),
    LessonPage(701, Heading("分段输词"),
               "继续选择，直到全部输入都转换完：这里按1选“是”，各段一起输入。",
               "这样组成的短语会被记住，下次作为一个候选出现。", kPictureSegmentsJoined),
    WithPair(LessonPage(800, Heading("按拼音首字母输入词"),
               "常用词只要敲每个音节的第一个字母：bj列出“比较”、“北京”以及其它音节以b和j开头的"
               "词，按2输入“北京”。"),
             kPictureInitials, kPictureInitialsChosen),
    LessonPage(801, Heading("按拼音首字母输入词"),
               "每个字母代表一个音节：两个字母找两字词，三个字母找三字词。",
               "敲的字母越多，候选越少。"),
    LessonPage(802, Heading("按拼音首字母输入词"),
               "候选太多时，把最后一个音节敲全，列表里只留下以它结尾的词：bjing让“北京”排在第一。",
               nullptr, kPictureInitialsLastFull),
    LessonPage(803, Heading("按拼音首字母输入词"),
               "您自己组成的词被记住以后，也可以用首字母输入。"),
    WithPictures(LessonPage(804, Heading("按拼音首字母输入词"),
               "小技巧：最可能的词总是第一个候选，按空格键就能输入。"),
                 {MarkBesideHeading(kMarkTip)}),
    WithPictures(LessonPage(900, Heading("修改敲入的拼音串"),
               "选择候选之前可以修改敲入的拼音：用左右箭头、Home和End键移动插入点，"
               "用退格键或Delete键删除。候选随每次修改而更新。",
               "敲xian，按两次左箭头，再敲'：拼音变成xi'an，“西安”排在第一。"),
                 {Centred(kPictureEditKeysChinese, kEditKeysY),
                  Centred(kPictureEditedKeys, kEditedKeysY)}),
    WithPictures(LessonPage(1100, Heading("使用声调缩小选项范围"),
               "很多字拼音相同。在拼音后面按声调键，只留下这个声调的字：敲ma再按Caps Lock只留下读"
               "第三声的字（拼音窗显示ma3）。"),
                 {{kPictureToneKeyboard, kLeftPictureX, 180},
                  {kPictureTone, kToneBesideKeyboardX, 230}}),
    WithPictures(LessonPage(1101, Heading("使用声调缩小选项范围"),
               "声调键在字母左边：`键第一声，Tab键第二声，Caps Lock键第三声，左Shift键第四声，"
               "右Shift键轻声。数字键用来选字。"),
                 {{kPictureToneFirst, kLeftPictureX, kUpperPictureY},
                  {kPictureToneSecond, kRightPictureX, kUpperPictureY},
                  {kPictureToneFourth, kLeftPictureX, kLowerPictureY},
                  {kPictureToneLight, kRightPictureX, kLowerPictureY}}),
    LessonPage(1102, Heading("使用声调缩小选项范围"),
               "按错了声调？再按正确的声调键，它会替换原来的声调：敲ma，按Tab再按Caps Lock，"
               "拼音窗显示ma3。",
               nullptr, kPictureToneReplaced),
    LessonPage(1103, Heading("使用声调缩小选项范围"),
               "声调和笔划可以一起用：声调紧跟拼音，笔划键在它后面。敲shi，按左Shift再按 - ，"
               "只留下读第四声、第一笔是横的字。",
               nullptr, kPictureToneAndStroke),
    LessonPage(1104, Heading("使用声调缩小选项范围"),
               "对字很多的音节，例如yi、shi、ji和li，声调最有用。"),
    LessonPage(1105, Heading("使用声调缩小选项范围"),
               "声调只用于单字的拼音时最准确；输入词语时一般不需要声调。"),
    LessonPage(1400, Heading("笔划限定"),
               "也可以用字的前几笔缩小候选范围：在拼音后面敲笔划键。",
               "五个键代表五种笔划。", kPictureStrokeKeyboard),
    LessonPage(1401, Heading("笔划限定"),
               "键 - 代表横，键 = 代表竖：shi= 只留下“是”、“时”、“师”等第一笔是竖的字。",
               nullptr, kPictureStrokeVertical),
    WithPair(LessonPage(1402, Heading("笔划限定"),
               "键 [ 代表撇，键 ] 代表捺或点。"),
             kPictureStrokeLeftFalling, kPictureStrokeDot),
    LessonPage(1403, Heading("笔划限定"),
               "键 ; 代表折，即改变方向的笔划。", nullptr, kPictureStrokeTurning),
    LessonPage(1404, Heading("笔划限定"),
               "例如：shi- 只留下读shi并且第一笔是横的字。",
               nullptr, kPictureStrokes),
    LessonPage(1405, Heading("笔划限定"),
               "多敲几个笔划键可以进一步缩小范围：每个键是这个字按笔顺的下一笔。shi-- 只留下前两笔"
               "都是横的字。",
               nullptr, kPictureStrokesTwo),
    LessonPage(1406, Heading("笔划限定"),
               "最多比较前三笔，这几乎总能让要找的字出现在第一页。"),
    LessonPage(1407, Heading("笔划限定"),
               "如果没有字符合敲入的全部笔划，就从最后一笔起逐个不算，直到有字符合。"),
    LessonPage(1408, Heading("笔划限定"),
               "使用占用 ; 键的双拼方案时，用 / 键代表折。"),
    WithPair(LessonPage(1500, Heading("小技巧：词中单字的寻找"),
               "单独不好找的字，在词里往往容易找到。先敲入并选择这个词，例如敲guojia再按空格键"
               "输入“国家”。"),
             kPicturePrefixSeek, kPicturePrefixWordChosen),
    LessonPage(1501, Heading("小技巧：词中单字的寻找"),
               "然后按住右Alt键再按这个字在词中位置的数字：Alt+1取第一个字，Alt+2取第二个字。",
               nullptr, kPictureAltDigit),
    WithPictures(LessonPage(1502, Heading("小技巧：词中单字的寻找"),
               "只有一个候选的词也可以这样：按右Alt加数字从中取出一个字。"),
                 {MarkBesideHeading(kMarkKey)}),
    LessonPage(1600, Heading("常用单键字快速输入"),
               "最常用的字只要一个键：敲一个字母，例如w，候选框列出归在这个字母下的常用字。",
               nullptr, kPictureOneKey),
    LessonPage(1601, Heading("中文数字（u状态）"),
               "没有敲入拼音时先按u键，再敲数字，就输入中文数字，0键得到“十”：u102输入“一十二”。",
               nullptr, kPictureChineseNumerals),
    LessonPage(1900, Heading("重复上次字词输入"),
               "还要输入同一个字或词？按Ctrl+;或右Alt+R再输入一次上次的选择。",
               nullptr, kPictureRepeatChinese),
    WithPair(LessonPage(2200, Heading("v-状态 (标点符号状态)"),
               "单独敲v得到标点和符号的列表。敲v再加一个简短的拼音，可以按名称找符号和单位："
               "vgl得到“公里”。"),
             kPictureVMode, kPictureVModeUnits),
    WithPair(LessonPage(2300, Heading("拼音分界符"),
               "有些拼音有两种分法：xian是一个音节，xi'an是两个。在音节之间敲分界符'，"
               "xi'an就得到“西安”。"),
             kPictureOneSyllable, kPictureDivider),
    LessonPage(2400, Heading("符号输入框"),
               "符号框列出全角标点和符号，单击即可输入。按Alt+;或从泽塔拼音的菜单打开它。",
               nullptr, kPictureSymbolPane),
    WithPictures(LessonPage(2401, Heading("工具"),
               "菜单里还有输入选项、候选排序、词库备份、查找成语和按部件查字等工具。"),
                 {Centred(kPictureToolsMenu, kTallPictureY)}),
    LessonPage(2500, Heading("词语预测"),
               "输入一个词以后，泽塔拼音可以预测接下来的词，显示在预测框里：敲zixin再按空格键输入"
               "“自信”，预测框给出“不疑”。",
               "用F9、F8或F7键选择预测的词，或用鼠标单击。", kPictureForecast),
    WithPictures(LessonPage(2501, Heading("词语预测"),
               "可以在输入选项里关闭预测。继续敲拼音时预测会被忽略。"),
                 {MarkBesideHeading(kMarkNote)}),
    LessonPage(2600, Heading("输入带调拼音"),
               "也可以输入带声调符号的拼音：敲入一个音节，按它的声调键，再按F8键：敲zhong，按`"
               "再按F8，输入带第一声符号的zhong。",
               nullptr, kPictureTonedPinyin),
    LessonPage(2601, Heading("输入带调拼音"),
               "单个元音加声调键也一样：敲a，按`再按F8。", nullptr, kPictureToneMarkVowel),
    LessonPage(2602, Heading("繁体字"),
               "打开繁体输出后，泽塔拼音输出繁体字；没有繁体形式的候选不再列出。",
               nullptr, kPictureTraditional),
    LessonPage(1000, Heading("改变刚输入的字词"),
               "刚输入的词选错了？马上按Alt+I改正：同一列候选中的下一个会替换它。敲lianxi再按"
               "空格键输入“联系”，按Alt+I变成“练习”。",
               nullptr, kPictureReselect),
    WithPictures(LessonPage(1001, Heading("改变刚输入的字词"),
               "再按Alt+I换成再下一个候选。这只适用于最后一次选择，并且要在敲入别的字之前。",
               "谢谢您使用泽塔拼音！"),
                 {{kPictureReselectAgain, kLeftPictureX, kLowerPictureY},
                  {kPictureThanks, kRightPictureX + 40, kLowerPictureY},
                  MarkBesideHeading(kMarkDone)}),
};

// The contents list for the Chinese pages, with chapter 1000 last as in the page table. Each
// pageId is a chapter's first page in hundreds, e.g. 1100 for the tone chapter whose pages run
// 1100 to 1105. Each title is copied into the entry's 128-byte array; GBK spends two bytes per
// Chinese character, so "笔划限定" takes 8 bytes plus the terminator, and a title over 127 bytes would
// not compile. The array is const, unlike the pages, as entries hold no run-time state.
const ContentsEntry kChineseContents[] = {
    {"泽塔拼音", 300},
    {"字输入", 400},
    {"词输入", 500},
    {"简化输入（可用可不用）", 600},
    {"分段输词", 700},
    {"按拼音首字母输入词", 800},
    {"修改敲入的拼音串", 900},
    {"使用声调缩小选项范围", 1100},
    {"笔划限定", 1400},
    {"小技巧：词中单字的寻找", 1500},
    {"常用单键字快速输入", 1600},
    {"重复上次字词输入", 1900},
    {"v-状态 (标点符号状态)", 2200},
    {"拼音分界符", 2300},
    {"符号输入框", 2400},
    {"词语预测", 2500},
    {"输入带调拼音", 2600},
    {"高级组词方法", 1200},
    {"组词过程中光标移动键的使用", 1300},
    {"改变刚输入的字词", 1000},
};

}  // namespace

// Hands out a mutable view of the single page array, so what a caller writes into a record's
// shown, startTime or pictureCache stays in that record for later calls and later visits to the
// page. PageCount(true) takes its count from this span's size.
std::span<TutorialPage> ChinesePages() {
    // The span covers every record of the array, the title and contents pages included, sized from
    // the array's type.
    return g_chinesePages;
}

// The list is read-only; ContentsList(true) returns this same span.
std::span<const ContentsEntry> ChineseContents() {
    // Converting the const array gives a span over its 20 entries with no copy.
    return kChineseContents;
}

}  // namespace tutorial
