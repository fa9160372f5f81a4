// The word forecast's context: the recent committed text as two-byte characters, kept short,
// and the text the matcher sees (the same less blank symbol slots).
#include <algorithm>
#include <cstring>

#include "ChnChars.h"
#include "CodePage.h"
#include "ForecastText.h"
#include "GbkTextHelpers.h"

namespace {

// A commit longer than this is no typing the forecast can follow: it clears the forecast.
constexpr int kMaxForecastCommitBytes = 200;
constexpr int kForecastContextChars = 30;
constexpr int kForecastTextChars = 20;
constexpr char kBackspace = '\x08';
// The full-width full stop is kept as the ideographic one.
constexpr uint8_t kFullWidthStop[2] = {0xA3, 0xAE};
constexpr uint8_t kIdeographicStop[2] = {0xA1, 0xA3};

bool IsDoubleByteAt(const char* text, int pos, int length) {
    return pos + 1 < length && (static_cast<uint8_t>(text[pos]) & 0x80) != 0 && text[pos + 1] != 0;
}

// Drops whole chunks from the front until at most maxChars remain; returns the bytes dropped.
int KeepLastChars(AString& text, int maxChars) {
    const int chunk = maxChars * kForecastCharBytes;
    int dropped = 0;
    while (text.GetByteLength() > maxChars * kForecastCharBytes) {
        const int cut = std::min(chunk, text.GetByteLength() - kForecastCharBytes);
        text = text.Mid(cut);
        dropped += cut;
    }
    return dropped;
}

}  // namespace

uint16_t CChnChars::ForecastMarkOf(char c, int chineseMarks) {
    if (c == '"') {
        return static_cast<uint16_t>(kOpenDoubleQuote << 8 | kQuoteLead);
    }
    if (c == '\'') {
        return static_cast<uint16_t>(kOpenSingleQuote << 8 | kQuoteLead);
    }
    return ToFullWidthPunct(c, chineseMarks);
}

void CChnChars::AddForecastContext(const char* text, int length) {
    m_forecastLastAdded = 0;
    if (text == nullptr) {
        return;
    }
    if (length <= 0) {
        length = static_cast<int>(strnlen(text, kMaxForecastCommitBytes + 1));
    }
    if (length > kMaxForecastCommitBytes) {
        ResetForecastState();
        m_host.ShowForecastPane(0);
        return;
    }
    int pos = 0;
    for (; pos < length && text[pos] == kBackspace; ++pos) {
        RemoveLastForecastChar();
    }
    while (pos < length && text[pos] != 0) {
        uint8_t lead = static_cast<uint8_t>(text[pos]);
        uint8_t trail = 0;
        if (IsDoubleByteAt(text, pos, length)) {
            trail = static_cast<uint8_t>(text[pos + 1]);
            pos += kForecastCharBytes;
        } else {
            uint16_t wide = ForecastMarkOf(static_cast<char>(lead), -1);
            if (wide == 0) {
                wide = ValueOf(AsciiToFullWidthGbk(lead));
            }
            ++pos;
            if (wide == 0) {
                continue;  // a control byte has no place in the context
            }
            lead = static_cast<uint8_t>(wide & 0xFF);
            trail = static_cast<uint8_t>(wide >> 8);
        }
        AppendForecastChar(lead, trail);
    }
    KeepLastChars(m_forecastContext, kForecastContextChars);
    const int dropped = KeepLastChars(m_forecastText, kForecastTextChars);
    if (dropped > 0 && m_forecastMatchEnd >= 0) {
        m_forecastMatchEnd = m_forecastMatchEnd >= dropped ? m_forecastMatchEnd - dropped : -1;
    }
}

void CChnChars::AppendForecastChar(uint8_t lead, uint8_t trail) {
    if (lead == kFullWidthStop[0] && trail == kFullWidthStop[1]) {
        lead = kIdeographicStop[0];
        trail = kIdeographicStop[1];
    }
    const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    m_forecastContext.ConcatInPlace(bytes, kForecastCharBytes);
    if (!IsBlankDbcsSymbol(lead, trail, 0)) {
        m_forecastText.ConcatInPlace(bytes, kForecastCharBytes);
        m_forecastLastAdded += kForecastCharBytes;
    }
}

void CChnChars::RemoveLastForecastChar() {
    const int length = m_forecastContext.GetByteLength();
    if (length < kForecastCharBytes) {
        return;
    }
    const char* last = m_forecastContext.GetString() + length - kForecastCharBytes;
    const bool wasMatched =
        !IsBlankDbcsSymbol(static_cast<uint8_t>(last[0]), static_cast<uint8_t>(last[1]), 0);
    m_forecastContext = m_forecastContext.Left(length - kForecastCharBytes);
    const int textLength = m_forecastText.GetByteLength();
    if (!wasMatched || textLength < kForecastCharBytes) {
        return;
    }
    m_forecastText = m_forecastText.Left(textLength - kForecastCharBytes);
    if (m_forecastText.GetByteLength() < m_forecastMatchEnd) {
        m_forecastMatchEnd = -1;
        m_forecastState.End();
    }
}

void CChnChars::ClearForecast(int keepContext) {
    m_forecastShown = 0;
    if (!keepContext) {
        m_forecastItems.RemoveAll();
        m_forecastContext.Empty();
        m_forecastText.Empty();
        m_forecastMatchEnd = -1;
        FreeForecastTrees();
    }
    m_host.ShowForecastPane(0);
    if (!keepContext) {
        m_forecastState.End();
    }
}

// Nothing in this engine builds forecast state trees, so there is nothing to free; the step
// stays where the loading and closing orders name it.
void CChnChars::FreeForecastTrees() {}

void CChnChars::ResetForecastState() {
    m_forecastShown = 0;
    m_forecastItems.RemoveAll();
    m_forecastContext.Empty();
    m_forecastText.Empty();
    m_forecastMatchEnd = -1;
    m_forecastLastAdded = 0;
    m_forecastKeepRequest = 0;
    m_forecastRuleFlags = 0;
    m_forecastState.End();
    FreeForecastTrees();
}
