// The trace log "ZltImeLog.txt": one numbered line per event, appended; skipped when the log
// cannot be opened.
#include <cstdarg>
#include <cstdio>

#include "ServerLink.h"
#include "SharedLinkData.h"

namespace {
constexpr size_t kTraceMessageSize = 620;
int g_traceSequence = 0;  // per process: each process numbers its own lines
}  // namespace

void TraceLine(const char* format, ...) {
    char message[kTraceMessageSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);  // a longer message is cut
    va_end(args);
    SetupLinkPaths();
    const char* path = LinkData().logPath;
    if (path[0] == '\0') {
        return;
    }
    FILE* log = std::fopen(path, "a");
    if (log == nullptr) {
        return;
    }
    std::fprintf(log, "[%d]%s\n", g_traceSequence, message);
    ++g_traceSequence;
    std::fclose(log);
}
