// The slide show's own short texts (GBK), apart from the lessons.
#pragma once

namespace tutorial {

extern const char kChineseLabel[];     // the language toggle's Chinese box
extern const char kEnglishLabel[];
extern const char kContentsHeadingEnglish[];
extern const char kContentsHeadingChinese[];
extern const char kEndPageEnglish[];
extern const char kEndPageChinese[];
extern const char kWebAddress[];
extern const char kWindowCaption[];
extern const char kHelpText[];
extern const char kHelpCaption[];

}  // namespace tutorial
