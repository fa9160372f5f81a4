// The GBK code page the generator's tests encode with, loaded once per test binary.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "DoubleByteCodePage.h"

namespace zlt::datagen {

inline const DoubleByteCodePage& Gbk() {
    static DoubleByteCodePage page;
    static std::string error;
    static const bool loaded = page.Load("CP936", &error);
    EXPECT_TRUE(loaded) << error;
    return page;
}

}  // namespace zlt::datagen
