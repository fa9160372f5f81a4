// Pictures from "TEXT" resources: zlib-compressed BMP files loaded through a temporary file,
// and picture files for the OLE loader.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstddef>

namespace tutorial {

// True when every byte was written and the file closed cleanly.
bool WriteTempFile(const char* path, const void* data, size_t size);

// The bitmap of picture `id`, or null when it cannot be had.
HBITMAP LoadPictureResource(int id);

bool LoadOlePicture(int id, IPicture** picture);

}  // namespace tutorial
