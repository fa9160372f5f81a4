#include "SharedLinkData.h"

namespace {
// Initialised, or the compiler would not place it in the named section; the section is
// read/write/shared, so every process that maps this DLL sees the same bytes.
SharedLinkData g_linkData __attribute__((section(".ZeltaIMEDATA"), shared)) = {};
}  // namespace

SharedLinkData& LinkData() {
    return g_linkData;
}
