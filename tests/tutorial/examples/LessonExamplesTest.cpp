// Every example a lesson gives, typed through the engine loaded with the data the build
// ships: the keys must bring what the page and its picture show.
#include <gtest/gtest.h>

#include <string>

#include "LessonExampleTyping.h"
#include "LessonExamples.h"

namespace {

using namespace tutorial;

int CountWords(const std::string& text) {
    int count = 0;
    bool inWord = false;
    for (char c : text) {
        count += !inWord && c != ' ' ? 1 : 0;
        inWord = c != ' ';
    }
    return count;
}

TEST_F(LessonExampleTyping, BringsWhatThePagesShow) {
    for (const LessonExample& example : LessonExamples()) {
        SCOPED_TRACE(testing::Message() << "page " << example.pageId << ": " << example.keys);
        script.Type("Esc");
        script.ClearText();
        script.Type(example.keys);
        EXPECT_EQ(Utf8OfGbk(example.text), script.Text());
        if (example.pane != nullptr) {
            EXPECT_STREQ(example.pane, engine.m_keys.GetString());
        }
        if (example.shown != nullptr) {
            const std::string shown = Utf8OfGbk(example.shown);
            EXPECT_EQ(shown, script.Shown(CountWords(shown)));
        }
    }
}

}  // namespace
