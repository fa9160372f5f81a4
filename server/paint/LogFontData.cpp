// Face-name access of the portable font description.
#include "LogFontData.h"

#include <algorithm>

// Stops at the first null, or after all 32 units when none is found.
std::u16string FaceNameOf(const LogFontData& font) {
    const char16_t* end = std::find(font.lfFaceName, font.lfFaceName + kFaceNameUnits, u'\0');
    return std::u16string(font.lfFaceName, end);
}

void SetFaceName(LogFontData& font, std::u16string_view name) {
    const size_t units = std::min<size_t>(name.size(), kFaceNameUnits - 1);
    // Zeroing all 32 units first clears any longer old name and leaves unit 31 as the terminator.
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    std::copy_n(name.begin(), units, font.lfFaceName);
}
