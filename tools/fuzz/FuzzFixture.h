// A small dictionary written by the engine's own writers into a folder, for the drivers and
// the fault-injection test that run the engine on something real but tiny.
#pragma once

#include <string>

// Every syllable the fixture knows with its characters (UTF-8), one "syllable chars" a line.
extern const char* const kFuzzSyllables;

// Writes the phrase dictionary and the character order lists; false (reason on stderr) when
// a writer fails.
bool WriteFuzzFixture(const std::string& folder);
