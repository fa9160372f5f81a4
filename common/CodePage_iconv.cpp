// Native code-page backend: GBK, the engine's own text, by a table of its own (GbkUnicode.h)
// and UTF-8 output by its own encoder (Utf8.h), so that the programs that only show the
// engine's text never load iconv's modules; the other code pages and directions over glibc's
// iconv. Undecodable bytes and units a code page lacks
// become '?', as the Windows functions do without a default character, so both backends
// agree on what the system's texts contain.
#include <iconv.h>
#include <bit>
#include <cerrno>

#include "CodePage.h"
#include "CodePageBackend.h"
#include "CodePageIconv.h"
#include "GbkUnicode.h"
#include "Utf8.h"

static_assert(std::endian::native == std::endian::little, "UTF-16LE units are host units");

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);  // iconv_open's failure value
constexpr char kReplacementByte = '?';
constexpr char16_t kReplacementUnit = u'?';
constexpr const char* kUtf16 = "UTF-16LE";

// iconv names of a code page, tried in order.
struct CodePageNames {
    int codePage;
    const char* names[2];
};
constexpr CodePageNames kCodePageNames[] = {
    {kCodePageGbk, {"CP936", "GBK"}},
    {kCodePageBig5, {"CP950", "BIG5"}},
    {kCodePageShiftJis, {"CP932", "SHIFT_JIS"}},
    {kCodePageKorean, {"CP949", "UHC"}},
    {kCodePageWestern, {"CP1252", "WINDOWS-1252"}},
    {kCodePageUtf8, {"UTF-8", "UTF8"}},
};

iconv_t OpenConverter(int codePage, bool toUtf16) {
    for (const CodePageNames& entry : kCodePageNames) {
        if (entry.codePage != codePage)
            continue;
        for (const char* name : entry.names) {
            iconv_t cd = toUtf16 ? iconv_open(kUtf16, name) : iconv_open(name, kUtf16);
            if (cd != kNoConverter)
                return cd;
        }
    }
    return kNoConverter;
}

// One converter per code page and direction, opened on first use and kept for the thread:
// opening one costs far more than converting a short string.
class ConverterCache {
  public:
    ~ConverterCache() {
        for (Slot& slot : m_slots) {
            if (slot.converter != kNoConverter)
                iconv_close(slot.converter);
        }
    }
    iconv_t Get(int codePage, bool toUtf16) {
        for (Slot& slot : m_slots) {
            if (slot.codePage == codePage && slot.toUtf16 == toUtf16 &&
                slot.converter != kNoConverter) {
                iconv(slot.converter, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
                return slot.converter;
            }
        }
        iconv_t cd = OpenConverter(codePage, toUtf16);
        if (cd == kNoConverter)
            return cd;
        Slot& slot = m_slots[m_next++ % kSlots];
        if (slot.converter != kNoConverter)
            iconv_close(slot.converter);
        slot = {codePage, toUtf16, cd};
        return cd;
    }

  private:
    struct Slot {
        int codePage = 0;
        bool toUtf16 = false;
        iconv_t converter = reinterpret_cast<iconv_t>(-1);
    };
    static constexpr int kSlots = 8;
    Slot m_slots[kSlots];
    int m_next = 0;
};

ConverterCache& Converters() {
    thread_local ConverterCache cache;
    return cache;
}

}  // namespace

int DecodeToUtf16(int codePage, const char* bytes, int count, char16_t* out, int outUnits) {
    if (codePage == kCodePageGbk)
        return DecodeGbkToUtf16(bytes, count, out, outUnits);
    return IconvDecodeToUtf16(codePage, bytes, count, out, outUnits);
}

int EncodeFromUtf16(int codePage, const char16_t* units, int count, char* out, int outBytes) {
    if (codePage == kCodePageGbk)
        return EncodeUtf16ToGbk(units, count, out, outBytes);
    if (codePage == kCodePageUtf8)
        return EncodeUtf16ToUtf8(units, count, out, outBytes);
    return IconvEncodeFromUtf16(codePage, units, count, out, outBytes);
}

int IconvDecodeToUtf16(int codePage, const char* bytes, int count, char16_t* out, int outUnits) {
    if (!bytes || count <= 0 || !out || outUnits <= 0)
        return 0;
    iconv_t cd = Converters().Get(codePage, true);
    if (cd == kNoConverter)
        return 0;
    char* in = const_cast<char*>(bytes);
    size_t inLeft = static_cast<size_t>(count);
    char* dst = reinterpret_cast<char*>(out);
    size_t dstLeft = static_cast<size_t>(outUnits) * 2;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG || dstLeft < 2)
            break;
        // A byte that starts no valid character: one replacement unit, then carry on after it.
        *reinterpret_cast<char16_t*>(dst) = kReplacementUnit;
        dst += 2;
        dstLeft -= 2;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return static_cast<int>((dst - reinterpret_cast<char*>(out)) / 2);
}

int IconvEncodeFromUtf16(int codePage, const char16_t* units, int count, char* out, int outBytes) {
    if (!units || count <= 0 || !out || outBytes <= 0)
        return 0;
    iconv_t cd = Converters().Get(codePage, false);
    if (cd == kNoConverter)
        return 0;
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(units));
    size_t inLeft = static_cast<size_t>(count) * 2;
    char* dst = out;
    size_t dstLeft = static_cast<size_t>(outBytes);
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG || dstLeft < 1)
            break;
        // A unit the code page lacks (or half a surrogate pair): '?' in its place.
        *dst++ = kReplacementByte;
        --dstLeft;
        in += 2;
        inLeft = inLeft >= 2 ? inLeft - 2 : 0;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return static_cast<int>(dst - out);
}

bool SystemCodePageIsDbcs() {
    // Natively there is no system code page to ask: the system's narrow text is GBK, a
    // double-byte code page, whatever the host's locale.
    return true;
}
