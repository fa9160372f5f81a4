// Goes through the code-page layer, which picks the system conversion or iconv.
#include "WideCStringConvert.h"

#include "CodePage.h"

void WideCStringToNarrow(AString& out, const std::u16string& text, int codePage) {
    WideToMultiByte(text.data(), static_cast<int>(text.size()), out,
                    codePage < 0 ? kCodePageGbk : codePage);
}
