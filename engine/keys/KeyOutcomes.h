// What the key processing answers for a key, from its single steps up to the key dispatch:
// the window side eats a used key, the application gets a passed one.
#pragma once

constexpr int kKeyPassed = 0;  // the application gets the key
constexpr int kKeyUsed = 1;    // the key is eaten
