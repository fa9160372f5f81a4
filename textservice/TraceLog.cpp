// The trace log "ZltImeLog.txt": one numbered line per event, appended; skipped when the log
// cannot be opened. It never holds typed or committed text, and it starts over when it has
// grown past its bound.
#include <cstdarg>
#include <cstdio>

#include "PathFiles.h"
#include "ServerLink.h"

namespace {
constexpr size_t kTraceMessageSize = 620;
constexpr long kMaxTraceLogBytes = 64 * 1024;
int g_traceSequence = 0;  // per process: each process numbers its own lines
}  // namespace

void TraceLine(const char* format, ...) {
    char message[kTraceMessageSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);  // a longer message is cut
    va_end(args);
    const char* path = TraceLogPathOfProcess();
    if (path[0] == '\0') {
        return;
    }
    FILE* log = OpenFile(path, "a");
    if (log != nullptr && std::fseek(log, 0, SEEK_END) == 0 && std::ftell(log) > kMaxTraceLogBytes) {
        std::fclose(log);
        log = OpenFile(path, "w");
    }
    if (log == nullptr) {
        return;
    }
    std::fprintf(log, "[%d]%s\n", g_traceSequence, message);
    ++g_traceSequence;
    std::fclose(log);
}
