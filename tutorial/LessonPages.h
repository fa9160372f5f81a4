// The tutorial's lesson pages: one table per language, compiled into the program, and the
// contents lists. Text is GBK (the sources are compiled with a GBK execution character set).
#pragma once

#include <cstdint>
#include <span>

namespace tutorial {

constexpr int kMaxPictures = 8;
constexpr int kMaxTexts = 8;
constexpr int kDefaultMinutes = 5;
constexpr int kContentsPageId = 200;
constexpr int kTitleLength = 128;

struct PagePicture {
    int32_t id;  // resource id; 0 ends the list
    int32_t x;   // 0 centres the picture in the window
    int32_t y;
};

struct PageText {
    int32_t x;  // 0 with no margin: centred 30 pixels left of the middle
    int32_t y;
    int32_t rightMargin;  // nonzero: wrapped between x and 640 minus this
    uint32_t color;       // COLORREF: 0x00BBGGRR
    int32_t fontSize;     // cell size in pixels
    const char* text;     // null: no block
};

struct TutorialPage {
    int32_t pageId;  // chapter times 100 plus the page's number in it
    PagePicture pictures[kMaxPictures];
    PageText texts[kMaxTexts];
    uint16_t shown = 0;     // the display time has started
    uint16_t isStatic = 0;  // never advances, never painted
    uint16_t minutes = kDefaultMinutes;
    int32_t startTime = 0;
    void* pictureCache[kMaxPictures] = {};  // HBITMAP or IPicture* once loaded
};

struct ContentsEntry {
    char title[kTitleLength];
    int32_t pageId;  // the chapter's first page
};

std::span<TutorialPage> EnglishPages();
std::span<TutorialPage> ChinesePages();
std::span<const ContentsEntry> EnglishContents();
std::span<const ContentsEntry> ChineseContents();
std::span<const ContentsEntry> ContentsList(bool chinese);

int PageCount(bool chinese);

}  // namespace tutorial
