// Short text descriptions of dictionary content, for test fixtures and hand-made data:
//   phrases, one a line:    银行 yin hang / yin xing 20   (text, readings split by '/',
//                                                          an optional frequency last)
//   syllables, one a line:  zhang 张章长                   (full spelling, characters in order)
// Text is UTF-8 and becomes GBK; blank lines and lines starting with '#' are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "DictWriter.h"

// GBK bytes of UTF-8 text; false when a character has no GBK form.
bool Utf8ToGbk(std::string_view utf8, std::string& gbk);

bool ParsePhraseDescription(std::string_view text, std::vector<PhraseRecord>& phrases,
                            std::string& error);
bool ParseSyllableDescription(std::string_view text, std::vector<SyllableRecord>& syllables,
                              std::string& error);
