#include "ServerFonts_win.h"

#include "DictTop.h"
#include "ServerState_win.h"

namespace {

UiFonts g_uiFonts;
bool g_uiFontsCreated = false;

}  // namespace

UiFonts& ServerUiFonts() {
    if (!g_uiFontsCreated) {
        g_uiFonts.CreateUiFonts(true);
        g_uiFontsCreated = true;
    }
    return g_uiFonts;
}

void DeleteServerUiFonts() {
    g_uiFonts.DeleteUiFonts(true);
    g_uiFontsCreated = false;
}

TextPaintContext ServerTextContext() {
    TextPaintContext context;
    context.uiFonts = &ServerUiFonts();
    context.ime = &g_imeSettings;
    context.language = &g_uiSettings.language;
    // Traditional output draws the GBK candidates as Big5; the converter exists once the
    // character data is loaded, and a context made before that converts nothing.
    context.converter = CDictTop::Big5Converter();
    return context;
}
