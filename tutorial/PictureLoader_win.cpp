// Each picture is inflated into the shared picture buffer, written to the one temporary file
// and loaded from there, because LoadImage reads BMP files only from disk. The program's
// folder may be read-only (a per-machine install), so the user's temporary folder serves as
// the fallback place for that file.
#include "PictureLoader_win.h"

#include <zlib.h>

#include <cstdio>

#include "PathFiles.h"
#include "PathFiles_win.h"
#include "ShowState_win.h"

namespace tutorial {
namespace {

struct ResourceBytes {
    const void* data = nullptr;
    DWORD size = 0;
};

ResourceBytes FindTextResource(int id) {
    HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(id), "TEXT");
    HGLOBAL handle = resource ? LoadResource(nullptr, resource) : nullptr;
    const void* data = handle ? LockResource(handle) : nullptr;
    if (data == nullptr) {
        return {};
    }
    return {data, SizeofResource(nullptr, resource)};
}

// The picture's file bytes: inflated into the buffer, or the raw resource when it is not a
// zlib stream.
ResourceBytes PictureFileBytes(const ResourceBytes& resource, std::vector<unsigned char>* buffer) {
    uLongf size = static_cast<uLongf>(buffer->size());
    if (uncompress(buffer->data(), &size, static_cast<const Bytef*>(resource.data), resource.size) == Z_OK) {
        return {buffer->data(), static_cast<DWORD>(size)};
    }
    return resource;
}

}  // namespace

bool WriteTempFile(const char* path, const void* data, size_t size) {
    const std::wstring wide = WidePath(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        SetFileAttributesW(wide.c_str(),
                           attributes & ~DWORD{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN});
    }
    FILE* file = OpenFile(path, "wb");
    if (file == nullptr) {
        return false;
    }
    const size_t written = std::fwrite(data, 1, size, file);
    const bool closed = std::fclose(file) == 0;  // a failed flush loses the tail of the file
    return written == size && closed;
}

HBITMAP LoadPictureResource(int id) {
    ShowState& show = Show();
    const ResourceBytes resource = FindTextResource(id);
    if (resource.data == nullptr || resource.size == 0) {
        return nullptr;
    }
    const ResourceBytes file = PictureFileBytes(resource, &show.pictureBuffer);
    const std::string& path = show.tempPicturePath;
    if (path.empty() || !WriteTempFile(path.c_str(), file.data, file.size)) {
        return nullptr;
    }
    show.usedPicturePath = path;
    return static_cast<HBITMAP>(
        LoadImageW(nullptr, WidePath(path).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

bool LoadOlePicture(int id, IPicture** picture) {
    *picture = nullptr;
    const ResourceBytes resource = FindTextResource(id);
    if (resource.data == nullptr || resource.size == 0) {
        return false;
    }
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, resource.size);
    void* target = memory ? GlobalLock(memory) : nullptr;
    if (target == nullptr) {
        if (memory) {
            GlobalFree(memory);
        }
        return false;
    }
    CopyMemory(target, resource.data, resource.size);
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return false;
    }
    const HRESULT hr = OleLoadPicture(stream, static_cast<LONG>(resource.size), FALSE, IID_IPicture,
                                      reinterpret_cast<void**>(picture));
    stream->Release();
    return SUCCEEDED(hr) && *picture != nullptr;
}

}  // namespace tutorial
