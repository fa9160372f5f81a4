// Chooses, for every GBK character, the traditional form that traditional output shows and
// that Big5 can encode.
#pragma once

#include <unordered_map>
#include <vector>

#include "ContentModel.h"
#include "DoubleByteCodePage.h"
#include "UnihanReader.h"

namespace zlt::datagen {

using CharacterMap = std::unordered_map<char32_t, std::vector<char32_t>>;

// Candidates in order: OpenCC's simplified-to-traditional forms (the usual one first, each
// put into its Taiwan variant before itself, since Big5 follows Taiwan usage), the character
// itself, then Unihan's traditional, semantic and z-variants. The first candidate Big5 can
// encode wins; characters without one are left out.
std::vector<TraditionalForm> ChooseTraditionalForms(const DoubleByteCodePage& gbk,
                                                    const DoubleByteCodePage& big5,
                                                    const CharacterMap& simplifiedToTraditional,
                                                    const CharacterMap& taiwanVariants,
                                                    const UnihanData& unihan);

}  // namespace zlt::datagen
