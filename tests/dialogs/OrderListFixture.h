// A small character order list: 60 records 0xB0A1 + i, so that each record tells its place.
#pragma once

#include <string>

inline std::string MakeOrderList() {
    std::string bytes;
    for (int i = 0; i < 60; ++i) {
        bytes += static_cast<char>(0xB0);
        bytes += static_cast<char>(0xA1 + i);
    }
    return bytes;
}
