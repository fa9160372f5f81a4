// A fresh folder per test under the system's temporary folder, removed afterwards. Tests write
// their small fixture files into it. The name carries a random part so that two test runs at
// once (say the plain and the sanitizer build) never share a folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TempFolder {
  public:
    TempFolder() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::random_device random;
        std::string name = "zlt_";
        if (test != nullptr) {
            name += std::string(test->test_suite_name()) + "_" + test->name() + "_";
        }
        name += std::to_string(random()) + std::to_string(random());
        m_path = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder with a trailing separator, as data folders are passed.
    std::string Folder() const { return (m_path / "").string(); }
    // Full path of a file in the folder, as narrow text.
    std::string File(const std::string& name) const { return (m_path / name).string(); }

    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(File(name), std::ios::binary) << bytes;
        return File(name);
    }

    // Writes a file of its own name: one fixture per table row.
    std::string WriteNext(const std::string& bytes) {
        return Write("case" + std::to_string(m_fileCount++) + ".ini", bytes);
    }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    std::filesystem::path m_path;
    int m_fileCount = 0;
};
