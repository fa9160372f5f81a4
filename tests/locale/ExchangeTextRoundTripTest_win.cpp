// Committed text through the real exchange path: the server's writer of the exchange file
// (the system's profile functions) and the text service's read of it, under the system code
// page this run has. Every GBK character must arrive as the server sent it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "../common/TempFolder.h"
#include "ExchangeTextRead_win.h"
#include "ImeExchangeFile.h"

namespace {

constexpr int kFirstLead = 0x81;
constexpr int kLastLead = 0xFE;
constexpr int kFirstTrail = 0x40;
constexpr int kLastTrail = 0xFE;
constexpr int kNoTrail = 0x7F;

// Every two-byte GBK character with the lead byte `lead`.
std::string GbkRow(int lead) {
    std::string row;
    for (int trail = kFirstTrail; trail <= kLastTrail; ++trail) {
        if (trail != kNoTrail) {
            row += static_cast<char>(lead);
            row += static_cast<char>(trail);
        }
    }
    return row;
}

std::wstring FromGbk(const std::string& text) {
    const int units =
        MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(units > 0 ? units : 0), L'\0');
    MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
    return wide;
}

class ExchangeTextRoundTrip : public testing::Test {
  protected:
    ExchangeTextRoundTrip() { m_file.InitPath(m_folder.Folder()); }

    std::string RoundTrip(const std::string& text) {
        EXPECT_TRUE(m_file.WriteStr(text.data(), static_cast<int>(text.size())));
        return ReadExchangeText(m_file.Path().c_str());
    }

    TempFolder m_folder;
    ImeExchangeFile m_file;
};

TEST_F(ExchangeTextRoundTrip, EveryGbkCharacterArrivesUnchanged) {
    SCOPED_TRACE(testing::Message() << "system code page " << GetACP());
    for (int lead = kFirstLead; lead <= kLastLead; ++lead) {
        const std::string row = GbkRow(lead);
        const std::string fetched = RoundTrip(row);
        ASSERT_EQ(row, fetched) << "lead byte " << std::hex << lead;
    }
}

struct TextCase {
    const char* gbk;
    const wchar_t* shown;
};

// Texts that came out as other characters on Japanese and Korean systems, a blank at the ends,
// and ASCII beside Chinese.
const TextCase kTextCases[] = {
    {"\xBD\xF1\xCC\xEC", L"\x4ECA\x5929"},  // jin tian
    {"\xB1\xED\xCA\xBE", L"\x8868\x793A"},  // biao shi
    {"\x96\x7C\xCE\xF7", L"\x6771\x897F"},  // dong xi, traditional
    {"\xDF\x40\x82\x80", L"\x9019\x500B"},  // zhe ge, traditional
    {" ", L" "},
    {"a \xC4\xE3 ", L"a \x4F60 "},
    {"100%", L"100%"},
};

TEST_F(ExchangeTextRoundTrip, CommittedTextsReachTheTextServiceAsShown) {
    SCOPED_TRACE(testing::Message() << "system code page " << GetACP());
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.gbk);
        EXPECT_EQ(std::wstring(c.shown), FromGbk(RoundTrip(c.gbk)));
    }
}

}  // namespace
