// The decoder is lenient by design: the dictionary text is mostly ASCII with UTF-8 Chinese,
// and a damaged byte should cost one odd character, not the rest of the line.
#include "Utf8.h"

#include <cstdint>

#include "AString.h"
#include "ByteOrder.h"

namespace {

constexpr uint32_t kFirstSupplementary = 0x10000;
constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr char16_t kHighSurrogateBase = 0xD800;
constexpr char16_t kLowSurrogateBase = 0xDC00;

// Continuation bytes after a lead byte, or -1 for a byte that starts no sequence.
int ContinuationCount(uint8_t lead) {
    if (lead >= 0xC0 && lead <= 0xDF) {
        return 1;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 2;
    }
    if (lead >= 0xF0 && lead <= 0xF7) {
        return 3;
    }
    return -1;
}

// Keeps the payload bits of a lead byte; continuations is 1 to 3 here, since DecodeUtf8ToUtf16
// handles the -1 case first. Example: lead 0xE4 with 2 continuations gives 0x04.
uint32_t LeadBits(uint8_t lead, int continuations) {
    constexpr uint8_t kLeadMasks[] = {0x7F, 0x1F, 0x0F, 0x07};
    return lead & kLeadMasks[continuations];
}

bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

void AppendCodePoint(std::u16string& out, uint32_t cp) {
    if (cp < kFirstSupplementary) {
        out += static_cast<char16_t>(cp);
        return;
    }
    // Example: U+1F600 less 0x10000 is 0xF600; its top ten bits 0x3D give 0xD83D, its low ten
    // 0x200 give 0xDE00.
    cp -= kFirstSupplementary;
    out += static_cast<char16_t>(kHighSurrogateBase + (cp >> 10));
    out += static_cast<char16_t>(kLowSurrogateBase + (cp & 0x3FF));
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= kHighSurrogateBase && unit < kLowSurrogateBase;
}

bool IsLowSurrogate(char16_t unit) {
    // The low range is 0xDC00 up to, not including, 0xE000, the same width (0x400) as the high
    // range.
    return unit >= kLowSurrogateBase &&
           unit < kLowSurrogateBase + (kLowSurrogateBase - kHighSurrogateBase);
}

// The UTF-8 bytes of a code point into `bytes`; returns their number.
int Utf8BytesOf(uint32_t cp, uint8_t bytes[4]) {
    if (cp < 0x80) {
        bytes[0] = static_cast<uint8_t>(cp);
        return 1;
    }
    if (cp < 0x800) {
        bytes[0] = static_cast<uint8_t>(0xC0 | cp >> 6);
        bytes[1] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < kFirstSupplementary) {
        bytes[0] = static_cast<uint8_t>(0xE0 | cp >> 12);
        bytes[1] = static_cast<uint8_t>(0x80 | (cp >> 6 & 0x3F));
        bytes[2] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
        return 3;
    }
    bytes[0] = static_cast<uint8_t>(0xF0 | cp >> 18);
    bytes[1] = static_cast<uint8_t>(0x80 | (cp >> 12 & 0x3F));
    bytes[2] = static_cast<uint8_t>(0x80 | (cp >> 6 & 0x3F));
    bytes[3] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
    return 4;
}

}  // namespace

int EncodeUtf16ToUtf8(const char16_t* units, int count, char* out, int outBytes) {
    if (!units || count <= 0 || !out || outBytes <= 0) {
        return 0;
    }
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        uint8_t bytes[4];
        int length = 0;
        // A pair counts only when both halves lie within count. Example: D83D DE00 gives 0x1F600,
        // written as the four bytes F0 9F 98 80.
        if (IsHighSurrogate(unit) && i + 1 < count && IsLowSurrogate(units[i + 1])) {
            const uint32_t cp = kFirstSupplementary + ((unit - kHighSurrogateBase) << 10) +
                                (units[i + 1] - kLowSurrogateBase);
            length = Utf8BytesOf(cp, bytes);
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            bytes[0] = '?';
            length = 1;
        } else {
            length = Utf8BytesOf(unit, bytes);
        }
        // A character goes out whole or not at all: the loop stops at the first one that does not
        // fit, and the return tells how many bytes were filled.
        if (written + length > outBytes) {
            break;
        }
        for (int k = 0; k < length; ++k) {
            out[written++] = static_cast<char>(bytes[k]);
        }
    }
    return written;
}

std::u16string DecodeUtf8ToUtf16(const char* text, size_t length) {
    std::u16string out;
    out.reserve(length);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    size_t i = 0;
    while (i < length) {
        const uint8_t lead = bytes[i];
        const int count = ContinuationCount(lead);
        if (count < 0) {
            // Covers ASCII, stray continuation bytes (80-BF) and F8-FF: each becomes one unit
            // equal to its byte value.
            out += static_cast<char16_t>(lead);  // ASCII, or a byte that starts nothing
            ++i;
            continue;
        }
        uint32_t cp = LeadBits(lead, count);
        int k = 1;
        // Stops at the first byte that is no continuation, at the end of the text, or after count
        // bytes; k is count + 1 only when all of them were there.
        for (; k <= count && i + k < length && IsContinuation(bytes[i + k]); ++k) {
            cp = cp << 6 | (bytes[i + k] & 0x3F);
        }
        // Example: text ending in E4 B8 leaves k at 3 with i + k equal to length, so the two bytes
        // give nothing.
        if (k <= count && i + k >= length) {
            break;  // a sequence cut off by the end of the text
        }
        // A short sequence inside the text, or a value above 0x10FFFF (possible with leads F5-F7),
        // costs only its lead byte; the bytes after it are read again from i + 1, each as its own
        // unit or lead.
        if (k <= count || cp > kLastCodePoint) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        AppendCodePoint(out, cp);
        i += count + 1;
    }
    return out;
}

AString Utf8ToUtf16(const AString& text, bool addTerminator) {
    std::u16string units = DecodeUtf8ToUtf16(text.GetString(), text.GetByteLength());
    if (addTerminator) {
        units += u'\0';
    }
    // Each unit becomes two bytes, low byte first. Example: 0x4E2D becomes 2D 4E; with the
    // terminator the length grows by 2.
    std::string bytes(units.size() * 2, '\0');
    for (size_t i = 0; i < units.size(); ++i) {
        WriteLE16(reinterpret_cast<uint8_t*>(&bytes[2 * i]), units[i]);
    }
    return AString(static_cast<int>(bytes.size()), bytes.data());
}
