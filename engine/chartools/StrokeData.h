// The stroke table of "bihuaku.bin" at run time: per syllable, which characters begin with
// the stroke classes the user typed. The engine holds the map (m_strokeMap) and answers the
// candidate filter's stroke test with MatchStrokePrefix.
#pragma once

#include <string>

#include "AMap.h"
#include "AString.h"
#include "StrokeTable.h"

using StrokeMap = AMap<AString, StrokeRecord>;

// Empties the map and fills it from dataFolder + "bihuaku.bin" (dataFolder ends in a path
// separator); false, with the map left empty and the reason in error, when the file is
// missing or damaged.
bool LoadStrokeData(const char* dataFolder, StrokeMap& map, std::string& error);

// The stroke class 0-4 of a typed key, or -1: 'H' '-' 0, 'I' '=' 1, 'J' '[' 2, 'K' ']' 3,
// 'L' ';' 4, and '/' 4 when slashIsStroke (ShuangPin scheme 0, which takes ';' for itself).
int StrokeKeyToClass(char key, bool slashIsStroke);

// 1 when the strokes of the two-byte GBK character begin with the classes of the keys (the
// first three are used), 0 when they do not, -1 when the table cannot tell (no keys, no data
// for the syllable, the syllable not split by strokes, a key that is no stroke key).
int MatchStrokePrefix(StrokeMap& map,
                      const AString& syllable,
                      const char* gbkChar,
                      const char* strokeKeys,
                      bool slashIsStroke);
