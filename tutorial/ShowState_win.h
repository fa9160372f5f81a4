// Everything the slide show's one window keeps while it runs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Navigation.h"
#include "PageSet.h"

namespace tutorial {

constexpr int kPictureBufferBytes = 1024000;
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 430;
constexpr COLORREF kRedColor = RGB(255, 0, 0);
constexpr COLORREF kPageColor = 0xF0FAF0;

// The four glyph sheets, each selected into its own memory device context.
struct GlyphSheets {
    HDC dc[4] = {};
    HBITMAP bitmap[4] = {};
    HGDIOBJ previous[4] = {};
    bool loaded = false;
};

struct DragState {
    POINT start = {};
    POINT last = {};
    bool dragging = false;
    bool moved = false;
};

struct ShowState {
    PageSet pages;
    ShowPosition position;
    // The user's temporary folder + "chnshowtmp0.tmp": never the program's folder, which a
    // normal account cannot write and which stays as installed.
    std::string tempPicturePath;
    std::string usedPicturePath;  // set once the file was written; deleted at the end
    std::vector<unsigned char> pictureBuffer;
    GlyphSheets glyphs;
    HICON icon = nullptr;
    HCURSOR handCursor = nullptr;
    HBRUSH redBrush = nullptr;
    HBRUSH pageBrush = nullptr;
    HRGN nextArrowRegion = nullptr;
    HRGN prevArrowRegion = nullptr;
    HWND window = nullptr;
    DragState drag;
    bool buttonPressed[5] = {};  // buttons 3, 4, 5, 1001 and 1019
};

// The program has one window and so one state; window procedures reach it here.
ShowState& Show();

}  // namespace tutorial
