#include "ServerFonts_win.h"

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
    return context;
}
