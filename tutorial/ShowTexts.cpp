// Compiled with a GBK execution character set, like the lesson tables.
#include "ShowTexts.h"

namespace tutorial {

const char kChineseLabel[] = "中文";
const char kEnglishLabel[] = "English";
const char kContentsHeadingEnglish[] = "INDEX";
const char kContentsHeadingChinese[] = "目录";
const char kEndPageEnglish[] = "-- END PAGE --";
const char kEndPageChinese[] = "-- 结束页 --";
const char kWebAddress[] = "www.zelta-pinyin.example";
const char kWindowCaption[] = "Lumdeck";
const char kHelpText[] = "<<== Backspace,  Enter ==>>          <<== Right Click,  Left Click ==>>";
const char kHelpCaption[] = "Help";

}  // namespace tutorial
