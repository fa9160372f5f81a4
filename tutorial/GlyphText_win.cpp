// Single bytes are drawn with an Arial font sized to the cell; two-byte characters are copied
// from the monochrome glyph sheets, whose set bits take the background colour and clear bits
// the text colour of the target device context.
#include "GlyphText_win.h"

#include <zlib.h>

#include <vector>

#include "GlyphCell.h"
#include "PictureIds.h"

namespace tutorial {
namespace {

constexpr int kGlyphInflateBytes = 307200;

// Implements the painter callbacks that LayOutTextRun calls while it lays out a run. Single bytes
// go through GDI text output in the font the caller selected, and two-byte codes are blitted from
// the sheet device contexts.
class GdiTextPainter : public TextRunPainter {
public:
    GdiTextPainter(HDC dc, const GlyphSheets& sheets, bool transparent)
        : m_dc(dc), m_sheets(sheets), m_transparent(transparent) {}

    TextExtent MeasureByte(char c) override {
        SIZE size = {};
        GetTextExtentPoint32A(m_dc, &c, 1, &size);
        return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
    }

    void DrawByte(char c, int x, int y) override { TextOutA(m_dc, x, y, &c, 1); }

    void DrawGlyph(uint16_t code, int x, int y, int cellWidth, int cellHeight) override {
        int cellX = 0, cellY = 0, sheet = 0;
        // Drawing nothing when the sheets were never loaded lets text still lay out, with blank
        // cells where the glyphs would be.
        if (!m_sheets.loaded || !GlyphCell(code, &cellX, &cellY, &sheet)) {
            return;
        }
        // With SRCAND the sheet cell is ANDed into the existing pixels instead of replacing the
        // whole cell rectangle.
        const DWORD rop = m_transparent ? SRCAND : SRCCOPY;
        HDC source = m_sheets.dc[sheet];
        // A 16 x 16 target is copied one to one. Any other cell size stretches the 16 x 16 source
        // cell to cellWidth by cellHeight.
        if (cellWidth == kGlyphSize && cellHeight == kGlyphSize) {
            BitBlt(m_dc, x, y, cellWidth, cellHeight, source, cellX, cellY, rop);
        } else {
            StretchBlt(m_dc, x, y, cellWidth, cellHeight, source, cellX, cellY, kGlyphSize,
                       kGlyphSize, rop);
        }
    }

private:
    HDC m_dc;
    // Held by reference, so the GlyphSheets must outlive the painter. DrawTextRun creates the
    // painter on the stack for a single run.
    const GlyphSheets& m_sheets;
    bool m_transparent;
};

bool InflateGlyphFont(std::vector<unsigned char>* bytes) {
    HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(kGlyphFontId), "TEXT");
    HGLOBAL handle = resource ? LoadResource(nullptr, resource) : nullptr;
    const void* data = handle ? LockResource(handle) : nullptr;
    if (data == nullptr) {
        return false;
    }
    // On input this is the buffer capacity (kGlyphInflateBytes). On output it is the number of
    // bytes uncompress wrote, which is then checked against kGlyphFontBytes.
    uLongf size = static_cast<uLongf>(bytes->size());
    const int result = uncompress(bytes->data(), &size, static_cast<const Bytef*>(data),
                                  SizeofResource(nullptr, resource));
    // CreateBitmap reads four whole sheets: a shorter font must not be used.
    return result == Z_OK && size == static_cast<uLongf>(kGlyphFontBytes);
}

// Sheet i is built from the kSheetBytes-long slice that starts at i * kSheetBytes. Sheet 2, for
// example, starts at byte 120,832.
bool CreateSheets(const std::vector<unsigned char>& bytes, GlyphSheets* sheets) {
    HDC screen = GetDC(nullptr);
    bool ok = true;
    // The loop stops at the first failed bitmap or DC. The handles created up to that point stay
    // in `sheets` for the caller to free.
    for (int i = 0; i < kSheetCount && ok; ++i) {
        sheets->bitmap[i] = CreateBitmap(kSheetWidth, kSheetHeight, 1, 1, bytes.data() + i * kSheetBytes);
        sheets->dc[i] = CreateCompatibleDC(screen);
        ok = sheets->bitmap[i] && sheets->dc[i];
        if (ok) {
            // The DC's previous bitmap is kept so FreeGlyphFont can select it back before deleting
            // the DC.
            sheets->previous[i] = SelectObject(sheets->dc[i], sheets->bitmap[i]);
        }
    }
    ReleaseDC(nullptr, screen);
    return ok;
}

}  // namespace

bool LoadGlyphFont(GlyphSheets* sheets) {
    std::vector<unsigned char> bytes;
    try {
        bytes.resize(kGlyphInflateBytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // On failure the function still returns true, but `loaded` stays false, so DrawGlyph skips
    // every two-byte character.
    if (!InflateGlyphFont(&bytes)) {
        return true;  // runs on without Chinese glyphs
    }
    if (!CreateSheets(bytes, sheets)) {
        // This frees whatever CreateSheets managed to make before it failed.
        FreeGlyphFont(sheets);
        return false;
    }
    sheets->loaded = true;
    return true;
}

// Each handle is checked on its own, so partly built sheets can be freed. The final reset sets
// `loaded` back to false.
void FreeGlyphFont(GlyphSheets* sheets) {
    for (int i = 0; i < kSheetCount; ++i) {
        if (sheets->dc[i] && sheets->previous[i]) {
            SelectObject(sheets->dc[i], sheets->previous[i]);
        }
        if (sheets->dc[i]) {
            DeleteDC(sheets->dc[i]);
        }
        if (sheets->bitmap[i]) {
            DeleteObject(sheets->bitmap[i]);
        }
    }
    *sheets = GlyphSheets{};
}

TextExtent DrawTextRun(HDC dc, int x, int y, const char* text, const TextRunArgs& args) {
    // The font is three pixels taller than the cell, so a 16-pixel cell gets a height of 19.
    HFONT font = CreateFontA(args.cellHeight + 3, 0, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE,
                             ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                             ANTIALIASED_QUALITY, VARIABLE_PITCH, "Arial");
    HGDIOBJ oldFont = SelectObject(dc, font);
    // The old mode is read in both branches so the restore at the end has a value either way.
    const int oldMode = args.transparent ? SetBkMode(dc, TRANSPARENT) : GetBkMode(dc);
    const COLORREF oldText = SetTextColor(dc, args.color);
    // The background colour is set to kPageColor, and the set bits of a monochrome sheet take that
    // colour when blitted.
    const COLORREF oldBack = SetBkColor(dc, kPageColor);
    SIZE probe = {};
    // The probe string's measured height becomes options.fontHeight for the layout.
    GetTextExtentPoint32A(dc, "MjgL", 4, &probe);

    TextRunOptions options;
    options.scaled = args.scaled;
    options.cellWidth = args.cellWidth;
    options.cellHeight = args.cellHeight;
    options.chineseSpacing = Show().pages.IsChinese();
    options.wrap = args.wrapRect != nullptr;
    options.wrapRight = args.wrapRect ? args.wrapRect->right : 0;
    options.singleLine = args.singleLine;
    options.measureOnly = args.measureOnly;
    options.fontHeight = probe.cy;
    GdiTextPainter painter(dc, Show().glyphs, args.transparent);
    const TextExtent extent = LayOutTextRun(text, x, y, options, &painter);

    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    return extent;
}

// Measuring runs through DrawTextRun at (0, 0) with measureOnly set. The run is single-line
// exactly when no wrap rectangle is given.
TextExtent MeasureTextRun(HDC dc, const char* text, bool scaled, int cellWidth, int cellHeight,
                          const RECT* wrapRect) {
    TextRunArgs args;
    args.scaled = scaled;
    args.cellWidth = cellWidth;
    args.cellHeight = cellHeight;
    args.transparent = false;
    args.wrapRect = wrapRect;
    args.singleLine = wrapRect == nullptr;
    args.measureOnly = true;
    return DrawTextRun(dc, 0, 0, text, args);
}

}  // namespace tutorial
