// u-mode, the Chinese-numeral input state: switched by the key processor and by a menu
// command. Switching it on starts from a clean input.
#include "ChnChars.h"
#include "ImeSettings.h"

namespace {

constexpr const char* kDigitModeTipEnglish = " u-Digit-Mode. Input numbers directly.";
// " u-中数模式. 请敲数字键.字母 O 输 Ｏ；数字 0 输 十。" in GBK.
constexpr const char* kDigitModeTipChinese =
    " u-\xD6\xD0\xCA\xFD\xC4\xA3\xCA\xBD. \xC7\xEB\xC7\xC3\xCA\xFD\xD7\xD6\xBC\xFC."
    "\xD7\xD6\xC4\xB8 O \xCA\xE4 \xA3\xCF\xA3\xBB\xCA\xFD\xD7\xD6 0 \xCA\xE4 \xCA\xAE\xA1\xA3";

}  // namespace

int CChnChars::ToggleDigitMode() {
    if (IsWesternMode()) {
        return 1;
    }
    const bool wasOn = m_uMode[0] != 0;
    m_uMode[0] = wasOn ? 0 : 1;
    if (!wasOn) {
        m_uMode[1] = 0;
        ResetInput(1, 0, 0);
        m_lastChoice = MakeCandidateRecord(CAND_NONE);
    }
    m_tip.Empty();
    if (m_uMode[0] != 0) {
        m_tip = m_settings[ImeIndex::ChnUI] != 0 ? kDigitModeTipChinese : kDigitModeTipEnglish;
    }
    m_host.ShowStatusText(m_tip.GetString());
    return 1;
}
