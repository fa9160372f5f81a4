// The text service's read of the committed text, key "str" of the exchange file at `path`:
// the value read whole (up to a bound no commit comes near) and unmarked (ExchangeText.h).
#pragma once

#include <string>

// The GBK text; empty when the path is null or empty, or the file holds no text.
std::string ReadExchangeText(const char* path);
