// Pages are painted whole every time: background, pictures, then text blocks. Bitmaps are
// loaded once and cached in their page record; OLE pictures (ids of 5000 and above) too.
#include "PagePainter_win.h"

#include "ContentsLayout.h"
#include "GlyphText_win.h"
#include "PictureIds.h"
#include "PictureLoader_win.h"
#include "ShowState_win.h"
#include "ShowTexts.h"
#include "resources/TavorinResources.h"

namespace tutorial {
namespace {

// HIMETRIC units per inch, used to turn IPicture sizes into device pixels.
constexpr int kHimetricPerInch = 2540;
constexpr int kCentreShift = 30;  // centred one-line blocks sit this far left of the middle
constexpr COLORREF kFooterColor = RGB(120, 120, 125);
constexpr COLORREF kContentsHeadingColor = RGB(43, 134, 89);
constexpr COLORREF kContentsTitleColor = RGB(24, 116, 205);
// In the Chinese contents, the entry with this page id gets the contents mark instead of a bullet.
constexpr int kContentsTitleChapter = 300;

void FillPage(HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, Show().pageBrush);
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info = {};
    GetObject(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

// The bitmap is copied at its natural size. The memory DC gets its old object back before
// deletion, so the cached bitmap stays valid for later paints.
void BlitBitmap(HDC dc, HBITMAP bitmap, int x, int y) {
    const SIZE size = BitmapSize(bitmap);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

// An x of 0 means centred across kWindowWidth; any other value is used as given.
int CentredX(int x, int width) {
    return x == 0 ? (kWindowWidth - width) / 2 : x;
}

// The bitmap is loaded on first use and kept in pictureCache[k]. A failed load leaves the slot
// null, so that picture is skipped and retried on the next paint.
void DrawBitmapPicture(HDC dc, TutorialPage* page, int k) {
    HBITMAP bitmap = static_cast<HBITMAP>(page->pictureCache[k]);
    if (bitmap == nullptr) {
        bitmap = LoadPictureResource(page->pictures[k].id);
        page->pictureCache[k] = bitmap;
    }
    if (bitmap != nullptr) {
        BlitBitmap(dc, bitmap, CentredX(page->pictures[k].x, BitmapSize(bitmap).cx), page->pictures[k].y);
    }
}

// False when the picture cannot be loaded: that ends the page's picture list.
bool DrawOlePicture(HDC dc, TutorialPage* page, int k) {
    IPicture* picture = static_cast<IPicture*>(page->pictureCache[k]);
    if (picture == nullptr) {
        if (!LoadOlePicture(page->pictures[k].id, &picture)) {
            return false;
        }
        page->pictureCache[k] = picture;
    }
    OLE_XSIZE_HIMETRIC himetricWidth = 0;
    OLE_YSIZE_HIMETRIC himetricHeight = 0;
    picture->get_Width(&himetricWidth);
    picture->get_Height(&himetricHeight);
    // Converts HIMETRIC to pixels: 5080 units on a 96 dpi device give 5080*96/2540=192 pixels.
    const int width = MulDiv(himetricWidth, GetDeviceCaps(dc, LOGPIXELSX), kHimetricPerInch);
    const int height = MulDiv(himetricHeight, GetDeviceCaps(dc, LOGPIXELSY), kHimetricPerInch);
    // The source starts at himetricHeight with a negative height, mapping IPicture's upward y axis
    // onto the downward device axis.
    picture->Render(dc, CentredX(page->pictures[k].x, width), page->pictures[k].y, width, height, 0,
                    himetricHeight, himetricWidth, -himetricHeight, nullptr);
    return true;
}

void DrawPictures(HDC dc, TutorialPage* page) {
    // The list ends at kMaxPictures or at the first id of 0. Ids below kFirstOlePictureId are
    // bitmaps, and the rest go to the OLE loader.
    for (int k = 0; k < kMaxPictures && page->pictures[k].id != 0; ++k) {
        if (page->pictures[k].id < kFirstOlePictureId) {
            DrawBitmapPicture(dc, page, k);
        } else if (!DrawOlePicture(dc, page, k)) {
            return;
        }
    }
}

// A nonzero rightMargin wraps the text between x and the window width minus that margin. Otherwise
// the text is one line, and an x of 0 centres its measured width shifted left by kCentreShift.
void DrawTextBlock(HDC dc, const PageText& block) {
    TextRunArgs args;
    args.cellWidth = block.fontSize;
    args.cellHeight = block.fontSize;
    args.color = block.color;
    if (block.rightMargin != 0) {
        const RECT wrap = {block.x, block.y, kWindowWidth - block.rightMargin, kWindowHeight};
        args.wrapRect = &wrap;
        DrawTextRun(dc, block.x, block.y, block.text, args);
        return;
    }
    const TextExtent size = MeasureTextRun(dc, block.text, true, block.fontSize, block.fontSize, nullptr);
    const int x = block.x != 0 ? block.x : (kWindowWidth - size.width) / 2 - kCentreShift;
    args.singleLine = true;
    DrawTextRun(dc, x, block.y, block.text, args);
}

// Each slot is released by the kind its id was loaded as. Nulling the slot makes a later paint
// reload instead of using a freed object.
void ReleaseCache(TutorialPage* page) {
    for (int k = 0; k < kMaxPictures; ++k) {
        if (page->pictureCache[k] == nullptr) {
            continue;
        }
        if (page->pictures[k].id >= kFirstOlePictureId) {
            static_cast<IPicture*>(page->pictureCache[k])->Release();
        } else {
            DeleteObject(static_cast<HBITMAP>(page->pictureCache[k]));
        }
        page->pictureCache[k] = nullptr;
    }
}

void DrawContentsEntry(HDC dc, const ContentsEntry& entry, ContentsOrigin at, bool chinese) {
    if (chinese && entry.pageId == kContentsTitleChapter) {
        if (HBITMAP mark = LoadPictureResource(kPictureContentsMark)) {
            BlitBitmap(dc, mark, at.x - 2, at.y - 4);
            DeleteObject(mark);
        }
    } else {
        if (HBITMAP bullet = LoadPictureResource(kPictureBullet)) {
            BlitBitmap(dc, bullet, at.x, at.y);
            DeleteObject(bullet);
        }
        // Uses the white pen and null brush selected by DrawContentsPage, so the circle is an
        // outline only.
        Ellipse(dc, at.x, at.y, at.x + 10, at.y + 10);
    }
    // Measured at 16 by 16, the same size HitTestContents measures with, so the drawn box matches
    // the clickable area.
    const TextExtent title = MeasureTextRun(dc, entry.title, true, 16, 16, nullptr);
    TextRunArgs args;
    args.color = kContentsTitleColor;
    args.singleLine = true;
    DrawTextRun(dc, at.x + 23, at.y - 4, entry.title, args);
    Rectangle(dc, at.x + 19, at.y - 6, at.x + 25 + title.width, at.y - 3 + title.height);
}

}  // namespace

// Drawn in the order background, pictures, text, so text lies over pictures. Text blocks with a
// null text are skipped.
void DrawPage(HWND window, HDC dc, TutorialPage* page) {
    FillPage(window, dc);
    DrawPictures(dc, page);
    for (const PageText& block : page->texts) {
        if (block.text != nullptr) {
            DrawTextBlock(dc, block);
        }
    }
}

void DrawContentsPage(HWND window, HDC dc) {
    FillPage(window, dc);
    const bool chinese = Show().pages.IsChinese();
    TextRunArgs heading;
    heading.color = kContentsHeadingColor;
    heading.singleLine = true;
    DrawTextRun(dc, 258, 8, chinese ? kContentsHeadingChinese : kContentsHeadingEnglish, heading);
    // A white pen and hollow brush let the entries' Ellipse and Rectangle calls draw outlines
    // without covering the text. The old objects are put back at the end.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const auto entries = ContentsList(chinese);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        DrawContentsEntry(dc, entries[i], ContentsEntryOrigin(i), chinese);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

void DrawFooter(HDC dc, bool lastPage) {
    TextRunArgs args;
    args.color = kFooterColor;
    args.singleLine = true;
    // The last page shows the end text at size 14; other pages show kWebAddress at size 11 a
    // little lower.
    if (lastPage) {
        args.cellWidth = args.cellHeight = 14;
        DrawTextRun(dc, 230, 404, Show().pages.IsChinese() ? kEndPageChinese : kEndPageEnglish, args);
    } else {
        args.cellWidth = args.cellHeight = 11;
        DrawTextRun(dc, 230, 408, kWebAddress, args);
    }
}

void PaintShow(HWND window) {
    ShowState& show = Show();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const int current = show.position.currentPage;
    // Static pages and out-of-range positions draw nothing here, but BeginPaint/EndPaint still run
    // and validate the window.
    if (show.pages.Contains(current) && !show.pages.Pages()[current].isStatic) {
        TutorialPage* page = &show.pages.Pages()[current];
        // The language toggle appears only on page 0, and the contents button everywhere except
        // the contents page itself.
        ShowWindow(GetDlgItem(window, IDC_LANGUAGE), current == 0 ? SW_SHOW : SW_HIDE);
        ShowWindow(GetDlgItem(window, IDC_CONTENTS), page->pageId != kContentsPageId ? SW_SHOW : SW_HIDE);
        if (page->pageId == kContentsPageId) {
            DrawContentsPage(window, dc);
        } else {
            DrawPage(window, dc, page);
            // Page 0 gets no footer.
            if (current != 0) {
                DrawFooter(dc, current == show.pages.Count() - 1);
            }
        }
    }
    EndPaint(window, &paint);
}

void ReleasePictureCaches() {
    // Both language tables are walked, so pictures cached before a language switch are released as
    // well.
    for (auto pages : {EnglishPages(), ChinesePages()}) {
        for (TutorialPage& page : pages) {
            ReleaseCache(&page);
        }
    }
}

// Borrows the window's DC only to measure titles as DrawContentsEntry does, and releases it before
// returning.
int HitTestContents(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    const int page = tutorial::HitTestContents(Show().pages, x, y, [dc](const char* title) {
        return MeasureTextRun(dc, title, true, 16, 16, nullptr);
    });
    ReleaseDC(window, dc);
    return page;
}

}  // namespace tutorial
