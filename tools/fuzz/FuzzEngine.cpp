/*
 * Turns fuzz bytes into engine settings and key messages. The option reader takes four bytes: the
 * first three form 24 bits, one bit per entry of kSwitches. The fourth byte supplies the ShuangPin
 * scheme, fuzzy degree and page size, and for the load variant also the candidate order and
 * forecast. Key messages set the host's held modifiers before each dispatch, so the engine's
 * IsKeyHeld queries see the same Shift, Ctrl and Alt that the flags describe.
 */
#include "FuzzEngine.h"

#include "ChnChars.h"

namespace {

constexpr ImeIndex kSwitches[] = {ImeIndex::ShuangPin,
                                  ImeIndex::fuzziPY,
                                  ImeIndex::zhz_fuzzy,
                                  ImeIndex::chc_fuzzy,
                                  ImeIndex::shs_fuzzy,
                                  ImeIndex::ln_fuzzy,
                                  ImeIndex::lr_fuzzy,
                                  ImeIndex::an_fuzzy,
                                  ImeIndex::en_fuzzy,
                                  ImeIndex::in_fuzzy,
                                  ImeIndex::UseChnPunctMark,
                                  ImeIndex::FullSize,
                                  ImeIndex::FanTi,
                                  ImeIndex::AddSpaceInOutput,
                                  ImeIndex::Allow_uMode,
                                  ImeIndex::PinYinSelectionNum1SameAsNum2,
                                  ImeIndex::PYSingleCharShowMultiRow,
                                  ImeIndex::PromptParallelSel,
                                  ImeIndex::ShowTip,
                                  ImeIndex::ChnEngSwitchKeyCtrlSpace,
                                  ImeIndex::ChnEnglshSwitchByShiftAlpha};
constexpr int kSwitchCount = static_cast<int>(sizeof(kSwitches) / sizeof(kSwitches[0]));
// The 21 switches use bits 0 to 20. The assert keeps the list inside the three bytes that
// OptionBits combines.
static_assert(kSwitchCount <= 24, "the switches take the first three option bytes");

constexpr int kShuangPinSchemes = 4;
constexpr int kMatchDegrees = 3;
constexpr int kMinPerPage = 2;
constexpr int kPerPageChoices = 9;
constexpr int kOrderChoices = 3;

uint32_t OptionBits(const uint8_t* options) {
    return static_cast<uint32_t>(options[0]) | static_cast<uint32_t>(options[1]) << 8 |
           static_cast<uint32_t>(options[2]) << 16;
}

}  // namespace

void SetFuzzOptions(const uint8_t* options, ImeSettings& settings) {
    const uint32_t bits = OptionBits(options);
    for (int i = 0; i < kSwitchCount; ++i) {
        settings[kSwitches[i]] = static_cast<int>((bits >> i) & 1u);
    }
    // All three fields come from the same byte, so they are not independent. For last = 23: scheme
    // 23 % 4 = 3, degree (23 / 4) % 3 = 2, and per page 2 + 23 % 9 = 7.
    const int last = options[3];
    settings[ImeIndex::ShuangPinScheme] = last % kShuangPinSchemes;
    settings[ImeIndex::generalFuzzyMatchDegree] = (last / kShuangPinSchemes) % kMatchDegrees;
    settings[ImeIndex::NumberOfCandidatesShown] = kMinPerPage + last % kPerPageChoices;
}

void SetFuzzLoadOptions(const uint8_t* options, ImeSettings& settings) {
    SetFuzzOptions(options, settings);
    const int last = options[3];
    // These fields use the high bits of the same byte. For last = 23: order (23 >> 4) % 3 = 1 and
    // forecast (23 >> 7) & 1 = 0.
    settings[ImeIndex::candidateOrderChoice] = (last >> 4) % kOrderChoices;
    settings[ImeIndex::useZiCiForecast] = (last >> 7) & 1;
}

namespace {

// The key messages of the engine's key dispatch.
constexpr int kKindAltReleased = 1;
constexpr int kKindAltChord = 2;
constexpr int kKindKeyDown = 3;
constexpr int kKindKeyUp = 4;
constexpr int kKinds[] = {kKindKeyDown, kKindKeyUp, kKindAltChord, kKindAltReleased};

constexpr uint8_t kFlagKind = 0x03;
constexpr uint8_t kFlagShift = 0x04;
constexpr uint8_t kFlagCtrl = 0x08;
constexpr uint8_t kFlagAlt = 0x10;
constexpr uint8_t kFlagExtended = 0x20;
constexpr uint8_t kFlagTest = 0x40;

constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;
constexpr int kVkMenu = 0x12;
constexpr int kVkSpace = 0x20;
constexpr intptr_t kExtendedKeyBit = intptr_t{1} << 24;
constexpr intptr_t kAltDownBit = intptr_t{1} << 29;

void Hold(FuzzHost& host, int vk, bool held) {
    if (held) {
        host.heldKeys.insert(vk);
    } else {
        host.heldKeys.erase(vk);
    }
}

}  // namespace

// All three modifiers are set or released on every message, so a modifier stays held only while
// consecutive messages keep its flag. For example, flags 0x26 gives kind index 2, an Alt chord,
// with Shift held. Its data carries both the extended bit 24 and the Alt-down bit 29.
void SendFuzzKeyMessage(CChnChars& engine, FuzzHost& host, uint8_t flags, uint8_t vk) {
    Hold(host, kVkShift, (flags & kFlagShift) != 0);
    Hold(host, kVkControl, (flags & kFlagCtrl) != 0);
    Hold(host, kVkMenu, (flags & kFlagAlt) != 0);
    const int kind = kKinds[flags & kFlagKind];
    intptr_t data = (flags & kFlagExtended) != 0 ? kExtendedKeyBit : 0;
    if (kind == kKindAltChord) {
        data |= kAltDownBit;
    }
    engine.ProcessKeyEvent(kind, vk, data, (flags & kFlagTest) != 0 ? 1 : 0);
}

void TypeFuzzKeys(CChnChars& engine, FuzzHost& host, const char* text) {
    // Clears modifiers left by earlier messages so the text is typed plain. Lowercase letters map
    // to their uppercase virtual key, so 'z' becomes 'Z', while digits and the blank already equal
    // their key codes.
    host.heldKeys.clear();
    for (const char* c = text; *c != '\0'; ++c) {
        const int vk = *c == ' ' ? kVkSpace : (*c >= 'a' && *c <= 'z') ? *c - 'a' + 'A' : *c;
        engine.ProcessKeyEvent(kKindKeyDown, vk, 0, 0);
        engine.ProcessKeyEvent(kKindKeyUp, vk, 0, 0);
    }
}
