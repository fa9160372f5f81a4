// Every example a lesson gives, typed through the engine loaded with the data the build
// ships: the keys must bring what the page and its picture show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../engine/EngineFixture.h"
#include "../../engine/KeyScript.h"
#include "LessonExamples.h"
#include "SettingsFile.h"

namespace {

using namespace tutorial;

// The server folder laid out by scripts/build; ZLT_LESSON_DATA names another.
std::string ShippedDataFolder() {
    const char* chosen = std::getenv("ZLT_LESSON_DATA");
    return chosen != nullptr ? chosen : ZLT_SHIPPED_DATA;
}

// The engine over a copy of the shipped data (what it learns is saved into the copy), with
// the settings a new user starts with and the server's navigation key classes.
class LessonExampleTyping : public EngineFixture {
  protected:
    void SetUp() override {
        const std::string data = ShippedDataFolder();
        if (!std::filesystem::exists(std::filesystem::path(data) / "pycizudic.idx")) {
            GTEST_SKIP() << "no shipped data in " << data << " (scripts/build lays it out)";
        }
        std::filesystem::copy(data, folder.Folder(), std::filesystem::copy_options::recursive);
        SettingsEnvironment environment;
        environment.dataFolder = folder.Folder().c_str();
        UiSettings ui;
        SettingsFile(ProfileFile(folder.File("ZeltaIME.ini"))).Load(environment, settings, ui);
        host.navClasses = {{Vk::Prior, 1}, {Vk::Home, 1}, {Vk::Left, 1},  {Vk::Up, 1},
                           {Vk::Next, 2},  {Vk::End, 2},  {Vk::Right, 2}, {Vk::Down, 2}};
        Open();
    }

    KeyScript script{engine, host};
};

std::string Utf8OfGbk(const char* gbk) {
    return Utf8Of(AString(gbk));
}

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
