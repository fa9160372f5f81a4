// Every data file the engine reads, each small but whole, held in memory and laid into a
// folder of its own for the fuzz targets: the dictionary of FuzzFixture.h plus one small
// file for each of the other readers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using FuzzFileSet = std::map<std::string, std::vector<uint8_t>>;

// The names of every file a reader of the engine takes, in a fixed order (a fuzz input
// selects one by its number).
const std::vector<std::string>& FuzzDataFileNames();

// The whole set, built once by the engine's own writers; exits the process when a writer
// fails (the fuzz target would test nothing).
const FuzzFileSet& FuzzBaseFiles();

// A fresh folder under the system's temporary folder, removed again with the object.
class FuzzDataFolder {
  public:
    FuzzDataFolder();
    ~FuzzDataFolder();
    FuzzDataFolder(const FuzzDataFolder&) = delete;
    FuzzDataFolder& operator=(const FuzzDataFolder&) = delete;

    // The folder with a trailing separator.
    const std::string& Path() const { return m_path; }
    // Empties the folder and writes the base set into it, so that what an earlier input
    // saved or damaged never reaches the next one.
    void Restore() const;
    void Write(const std::string& name, const uint8_t* data, size_t size) const;

  private:
    std::string m_path;
};
