// Painting of the lesson pages, the contents page and the footer.
#pragma once

#include <windows.h>

#include "LessonPages.h"

namespace tutorial {

void DrawPage(HWND window, HDC dc, TutorialPage* page);
void DrawContentsPage(HWND window, HDC dc);
void DrawFooter(HDC dc, bool lastPage);

// WM_PAINT of the show window: the current page with the buttons that belong to it.
void PaintShow(HWND window);

// Releases every picture cached in the pages of both languages.
void ReleasePictureCaches();

// The page the contents entry at (x, y) leads to, 0 for none.
int HitTestContents(HWND window, int x, int y);

}  // namespace tutorial
