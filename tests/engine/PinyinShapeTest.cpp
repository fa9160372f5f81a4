// Shape classes of typed letter runs.
#include <gtest/gtest.h>

#include <string>

#include "PinyinShape.h"

namespace {

struct ShapeCase {
    const char* text;
    int len;
    bool consonantStart;
    bool countIuv;
    int want;
};

const ShapeCase kShapeCases[] = {
    {"", 0, true, true, kShapeRegular},
    {"bian", 0, true, true, kShapeOneIuv},
    {"liuyi", 0, true, true, kShapeSeveralIuv},
    {"bcd", 0, true, false, kShapeIrregular},
    {"zh", 0, true, false, kShapeRegular},
    {"b", 0, true, false, kShapeRegular},
    {"ba", 0, true, false, kShapeRegular},
    {"bada", 0, true, false, kShapeRegular},
    {"zhang", 0, true, false, kShapeRegular},
    {"bang", 0, true, false, kShapeRegular},
    {"ang", 0, false, false, kShapeRegular},
    {"an", 0, false, false, kShapeRegular},
    {"hen", 0, true, false, kShapeRegular},
    {"xbz", 0, true, false, kShapeIrregular},
    {"ti", 0, true, false, kShapeIrregular},
    {"ti", 0, true, true, kShapeOneIuv},
    {"b", 0, false, false, kShapeIrregular},
    {"ong", 0, false, false, kShapeRegular},
    {"onx", 0, false, false, kShapeIrregular},
    {"ox", 0, false, false, kShapeRegular},
    // Only the first len letters count.
    {"liuyi", 2, true, true, kShapeOneIuv},
    {"bcd", 1, true, false, kShapeRegular},
};

TEST(PinyinShape, ClassifiesLetterRuns) {
    for (const ShapeCase& c : kShapeCases) {
        SCOPED_TRACE(testing::Message() << c.text << " len=" << c.len);
        EXPECT_EQ(c.want, ClassifyPinyinShape(c.text, c.len, c.consonantStart, c.countIuv));
    }
}

TEST(PinyinShape, LongRunsOfAmbiguousTailsFinish) {
    // Each "n" may end its syllable or start the next, so both readings are tried; a run
    // as long as the typed keys allow must still be classified.
    std::string letters;
    for (int i = 0; i < 23; ++i) {
        letters += "nan";
    }
    EXPECT_EQ(kShapeRegular, ClassifyPinyinShape(letters.c_str(), 0, true, false));
}

}  // namespace
