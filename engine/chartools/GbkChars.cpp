// Character steps over GBK text for the item change and the output.
#include "GbkChars.h"

#include <cstdint>

#include "CodePage.h"

int GbkCharBytesAt(const AString& text, int pos) {
    const int length = text.GetByteLength();
    const auto lead = static_cast<uint8_t>(text.GetString()[pos]);
    // A lead byte in the last position counts as one byte, so a character never reaches past the
    // end; pos must be below the byte length.
    return pos + 1 < length && IsGbkOrBig5Byte(lead, 1, 0) ? 2 : 1;
}

int CountGbkChars(const AString& text) {
    int count = 0;
    // Stepping by whole characters keeps a trail byte from being counted, so one ASCII letter
    // followed by one two-byte character counts 2.
    for (int pos = 0; pos < text.GetByteLength(); pos += GbkCharBytesAt(text, pos)) {
        ++count;
    }
    return count;
}

AString GbkCharAt(const AString& text, int index) {
    int pos = 0;
    for (int i = 0; pos < text.GetByteLength(); ++i) {
        const int bytes = GbkCharBytesAt(text, pos);
        if (i == index) {
            return text.Mid(pos, bytes);
        }
        pos += bytes;
    }
    // An index past the last character, or a negative one, which i never equals, gives an empty
    // string.
    return AString();
}
