// Showing the word forecast after a commit: the rule in progress goes on first, then every
// stretch of the context that ends with the commit is matched, oldest first.
#include "ChnChars.h"
#include "ForecastText.h"
#include "GbkChars.h"
#include "ImeSettings.h"

namespace {

// "Use F9,F8 or Ctrl+; to select forecasted item." and its two follow-ups, Chinese in GBK.
constexpr const char* kChooseHintChinese =
    "\xD3\xC3"
    "F9/F8"
    "\xBB\xF2"
    "Ctrl+;("
    "\xB7\xD6\xBA\xC5"
    ") "
    "\xD1\xA1\xD4\xA4\xB2\xE2\xB4\xCA\xD3\xEF.";
constexpr const char* kChooseHintEnglish = " *Use F9,F8 or Ctrl+; to select forecasted item.";
constexpr const char* kChangeHintChinese =
    " \xD3\xC3 <\xD3\xD2"
    "Alt>+I "
    "\xB8\xC4\xB1\xE4\xD1\xA1\xCF\xEE.";
constexpr const char* kChangeHintEnglish = " Use <right-Alt>+I to change selected item.";
constexpr const char* kGapHintChinese =
    " \xCA\xE4\xD4\xA4\xB2\xE2\xB4\xCA\xC7\xB0\xBF\xC9\xCA\xE4\xB6\xBA\xBA\xC5,"
    "\xBF\xD5\xB8\xF1\xBC\xB0\xBB\xD8\xB3\xB5.";
constexpr const char* kGapHintEnglish =
    " Can enter comma,space and carriage return before entering forecasted Ci.";

void AddHintOnce(AString& tip, const char* hint) {
    if (tip.Find(hint) < 0) {
        tip += hint;
    }
}

}  // namespace

int CChnChars::ShowForecastTip(const char* text) {
    m_forecastRuleFlags = 0;
    m_forecastItems.RemoveAll();
    if (m_forecastText.IsEmpty()) {
        if (text == nullptr) {
            if (!m_choosingForecast) {
                m_forecastState.End();
            }
            return HideForecast();
        }
        AddForecastContext(text, 0);
    }
    if (m_forecast == nullptr) {
        return HideForecast();
    }
    bool keep = false;
    if (text != nullptr && m_forecastState.IsOn() && m_forecastLastAdded > 0) {
        const int end = m_forecastText.GetByteLength();
        const int start = end - m_forecastLastAdded;
        const ForecastRule* rule = m_forecast->RuleAt(m_forecastState.section,
                                                      static_cast<uint32_t>(m_forecastState.rule));
        if (ApplyForecastRule(m_forecastText, start, end, m_forecastItems, m_forecastState.section,
                              m_forecastState.rule, 1)) {
            return ShowForecastItems();
        }
        keep = m_forecastKeepRequest != 0;
        const bool oneChar = CountGbkChars(AString(text)) == 1;
        if (!m_choosingForecast && oneChar && rule != nullptr && rule->IsCyclic() && !keep) {
            m_forecastState.End();
        }
    }
    const int end = m_forecastText.GetByteLength();
    for (int position = 0; position < end; position += kForecastCharBytes) {
        if (ForecastFromBuffer(m_forecastText, position, end)) {
            return ShowForecastItems();
        }
    }
    if (!m_choosingForecast && !keep) {
        m_forecastState.End();
    }
    return HideForecast();
}

// A matched part that yields no items shows nothing; the rule stays in progress.
int CChnChars::ShowForecastItems() {
    if (m_forecastItems.GetSize() == 0) {
        return HideForecast();
    }
    m_forecastShown = 1;
    m_host.ShowForecastPane(1);
    if (m_pickBusy) {
        return 1;  // a composition part is being emitted: its own tip stays
    }
    const bool chinese = m_settings[ImeIndex::ChnUI] != 0;
    AddHintOnce(m_tip, chinese ? kChooseHintChinese : kChooseHintEnglish);
    if (m_forecastItems.GetSize() > 1) {
        AddHintOnce(m_tip, chinese ? kChangeHintChinese : kChangeHintEnglish);
    } else if (m_forecastRuleFlags & kRuleForecastAfterGap) {
        AddHintOnce(m_tip, chinese ? kGapHintChinese : kGapHintEnglish);
    }
    m_host.ShowStatusText(m_tip);
    return 1;
}

int CChnChars::HideForecast() {
    m_forecastShown = 0;
    m_forecastItems.RemoveAll();
    m_host.ShowForecastPane(0);
    return 0;
}
