// What each interface language should show for the server's texts, read from the file the
// build works out from the table of interface texts in UTF-8 (tools/uitexts/expected-texts):
// never through the language files or a code page of the system, so that a text read in the
// wrong code page differs from it. Also the pixel checks the tests of drawn texts share.
#pragma once

#include <windows.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../paint/OffscreenBitmap.h"
#include "DictTop.h"
#include "UiTranslate.h"

// The Traditional interface reads its texts through the character data's Big5 converter, as
// the server's start-up makes it do, for as long as this lives.
class TraditionalUiConverterInUse {
  public:
    TraditionalUiConverterInUse() { SetTraditionalUiConverter(&CDictTop::Big5Converter); }
    ~TraditionalUiConverterInUse() { SetTraditionalUiConverter(nullptr); }
    TraditionalUiConverterInUse(const TraditionalUiConverterInUse&) = delete;
    TraditionalUiConverterInUse& operator=(const TraditionalUiConverterInUse&) = delete;
};

class ExpectedTexts {
  public:
    // Reads the file; Count() is 0 when it cannot be read.
    explicit ExpectedTexts(const char* path) {
        std::ifstream file(path, std::ios::binary);
        std::string line;
        while (std::getline(file, line)) {
            const std::vector<std::wstring> fields = Fields(line);
            if (fields.size() == 4 && fields[0] == L"t") {
                m_shown[Key(fields[1], fields[2])] = fields[3];
            } else if (fields.size() == 2 && fields[0] == L"m") {
                m_messages.push_back(fields[1]);
            }
        }
    }

    size_t Count() const { return m_shown.size(); }
    // What `column` ("en", "de", "zh", "ja", "ko") shows for `english`; with `traditional` the
    // Chinese text in the traditional characters the tests' Big5 table maps. False when the
    // table does not know the text (a text the program makes at run time).
    bool Find(const char* column,
              bool traditional,
              const std::wstring& english,
              std::wstring& shown) const {
        if (std::string(column) == "en") {
            shown = english;
            return m_shown.count(Key(L"zh", english)) != 0;
        }
        const auto found = m_shown.find(Key(Widen(column), english));
        if (found == m_shown.end())
            return false;
        shown = found->second;
        if (traditional)
            shown = InTraditionalOfTheTestTable(shown);
        return true;
    }
    // The English texts the server shows in its message box.
    const std::vector<std::wstring>& Messages() const { return m_messages; }

  private:
    static std::wstring Widen(const std::string& utf8) {
        std::wstring wide(utf8.size(), L'\0');
        const int length =
            MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                static_cast<int>(wide.size()));
        wide.resize(static_cast<size_t>(length > 0 ? length : 0));
        return wide;
    }
    static std::wstring Unescaped(const std::wstring& text) {
        std::wstring plain;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != L'\\' || i + 1 == text.size()) {
                plain += text[i];
                continue;
            }
            const wchar_t next = text[++i];
            plain += next == L'n' ? L'\n' : next == L't' ? L'\t' : next;
        }
        return plain;
    }
    static std::vector<std::wstring> Fields(const std::string& line) {
        std::vector<std::wstring> fields;
        size_t start = 0;
        for (size_t tab = line.find('\t');; tab = line.find('\t', start)) {
            fields.push_back(Unescaped(Widen(line.substr(start, tab - start))));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        return fields;
    }
    static std::wstring Key(const std::wstring& column, const std::wstring& english) {
        return column + L'\t' + english;
    }
    // The characters that tests/paint/Big5TableFixture.h maps, each to its traditional form;
    // the rest stay as they are.
    static std::wstring InTraditionalOfTheTestTable(std::wstring text) {
        static const std::map<wchar_t, wchar_t> kTraditional = {
            {L'国', L'國'},
            {L'动', L'動'},
            {L'栏', L'欄'},
            {L'关', L'關'},
            {L'闭', L'閉'},
            {L'泽', L'澤'},
            {L'输', L'輸'},
            {L'体', L'體'},
            // The converter's own rules: 後 and 裏 but in 皇后, 公里 and the like.
            {L'后', L'後'},
            {L'里', L'裏'},
        };
        for (wchar_t& c : text) {
            const auto found = kTraditional.find(c);
            if (found != kTraditional.end())
                c = found->second;
        }
        return text;
    }

    std::map<std::wstring, std::wstring> m_shown;
    std::vector<std::wstring> m_messages;
};

// The characters of `text` that `font` draws as it draws a code point no font has (the
// missing-glyph box, or nothing): those the reader sees as boxes. Blanks are skipped.
constexpr int kGlyphCell = 48;

inline std::wstring MissingGlyphs(HFONT font, const std::wstring& text) {
    const auto draw = [font](wchar_t c) {
        auto cell = std::make_unique<OffscreenBitmap>(kGlyphCell, kGlyphCell);
        const HGDIOBJ old = SelectObject(cell->Dc(), font);
        SetBkMode(cell->Dc(), TRANSPARENT);
        TextOutW(cell->Dc(), 4, 4, &c, 1);
        SelectObject(cell->Dc(), old);
        GdiFlush();
        return cell;
    };
    const auto missing = draw(L'\x0378');  // not assigned in Unicode
    std::wstring found;
    for (wchar_t c : text) {
        if (iswspace(c) || found.find(c) != std::wstring::npos)
            continue;
        const auto cell = draw(c);
        bool same = true;
        for (int y = 0; same && y < kGlyphCell; ++y)
            for (int x = 0; same && x < kGlyphCell; ++x)
                same = cell->Pixel(x, y) == missing->Pixel(x, y);
        if (same)
            found += c;
    }
    return found;
}

inline std::string Utf8(const std::wstring& text) {
    std::string utf8(text.size() * 3 + 1, '\0');
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(static_cast<size_t>(length > 0 ? length : 0));
    return utf8;
}
