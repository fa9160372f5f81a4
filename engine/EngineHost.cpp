// The variadic forms of the host's formatting calls.
#include "EngineHost.h"

// Collects the arguments after noLookup, the last named parameter, into a va_list for the host's
// FormatUIStringV, and ends the list before returning the formatted text.
AString EngineHost::FormatUIString(const char* format, int noLookup, ...) {
    va_list args;
    va_start(args, noLookup);
    AString result = FormatUIStringV(format, noLookup, args);
    va_end(args);
    return result;
}

// Does the same for the message box: format, type and noLookup stay named, and the button from
// ChnMessageBoxFmtV is returned unchanged.
int EngineHost::ChnMessageBoxFmt(const char* format, int type, int noLookup, ...) {
    va_list args;
    va_start(args, noLookup);
    const int result = ChnMessageBoxFmtV(format, type, noLookup, args);
    va_end(args);
    return result;
}
