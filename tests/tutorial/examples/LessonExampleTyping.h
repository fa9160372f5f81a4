// The engine over a copy of the data the build ships, with the settings a new user starts with
// and the server's navigation key classes, typed through the whole key path.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../engine/EngineFixture.h"
#include "../../engine/KeyScript.h"
#include "SettingsFile.h"

// The server folder laid out by scripts/build; ZLT_LESSON_DATA names another.
inline std::string ShippedDataFolder() {
    const char* chosen = std::getenv("ZLT_LESSON_DATA");
    return chosen != nullptr ? chosen : ZLT_SHIPPED_DATA;
}

// What the engine learns is saved into the copy.
class LessonExampleTyping : public EngineFixture {
  public:
    static std::string Utf8OfGbk(const char* gbk) { return Utf8Of(AString(gbk)); }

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
        // The character data and the traditional table are the process's: an earlier test's
        // copy is gone, so they are read again from this one.
        engine.Release();
        Open();
    }

    KeyScript script{engine, host};
};
