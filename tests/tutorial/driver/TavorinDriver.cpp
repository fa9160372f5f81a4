// Drives a running Tavorin for the smoke test: finds its window, sends keys, closes it.
// Usage: tavorin_driver find | key VK | close
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kCaption[] = "Lumdeck";

HWND WaitForWindow(int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 100) {
        if (HWND window = FindWindowA(nullptr, kCaption)) {
            return window;
        }
        Sleep(100);
    }
    return nullptr;
}

// Prints the client area's screen position and size, for the screenshot's crop.
int Find() {
    HWND window = WaitForWindow(30000);
    if (window == nullptr) {
        std::fprintf(stderr, "tavorin_driver: no window titled %s\n", kCaption);
        return 1;
    }
    Sleep(500);  // let the first page paint
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    RECT client;
    GetClientRect(window, &client);
    std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    return 0;
}

int Key(int vk) {
    HWND window = WaitForWindow(5000);
    if (window == nullptr) {
        return 1;
    }
    PostMessageA(window, WM_KEYDOWN, vk, 1);
    Sleep(700);
    return 0;
}

int Close() {
    HWND window = WaitForWindow(5000);
    if (window == nullptr) {
        return 1;
    }
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 1);
    for (int waited = 0; waited < 10000; waited += 100) {
        if (!IsWindow(window)) {
            return 0;
        }
        Sleep(100);
    }
    std::fprintf(stderr, "tavorin_driver: the window did not close\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "find") == 0) {
        return Find();
    }
    if (argc >= 3 && std::strcmp(argv[1], "key") == 0) {
        return Key(std::atoi(argv[2]));
    }
    if (argc >= 2 && std::strcmp(argv[1], "close") == 0) {
        return Close();
    }
    std::fprintf(stderr, "usage: tavorin_driver find | key VK | close\n");
    return 2;
}
