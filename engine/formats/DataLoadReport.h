// What went wrong while the engine loaded its data files: for each refused file its name and
// why, and whether the conversion needs it (a required file) or only one feature does (an
// optional file: glosses, parts, strokes, traditional output, ...). The engine traces every
// problem as it is found and keeps them for the caller to read (the server shows them at
// start-up, zltquery prints them and fails).
#pragma once

#include <functional>
#include <string>
#include <vector>

enum class DataFileNeed { Required, Optional };

struct DataLoadProblem {
    std::string fileName;  // the file's name without its folder, as shipped
    std::string reason;    // what the check found, with the file's path
    DataFileNeed need = DataFileNeed::Required;
};

// The file name of a path: what follows its last slash or backslash.
std::string FileNameOfPath(const std::string& path);

class DataLoadReport {
  public:
    using Listener = std::function<void(const DataLoadProblem&)>;

    // Told of every problem as it is added (the engine's trace).
    void SetListener(Listener listener) { m_listener = std::move(listener); }
    // While quiet, problems are kept but not told (a load that will be made again).
    void SetQuiet(bool quiet) { m_isQuiet = quiet; }
    // A reason that does not start with the file name gets it in front, so every text read
    // alone still says which file it is about.
    void Add(const std::string& fileName, const std::string& reason, DataFileNeed need);
    // Forgets the problems of the files named (they are loaded again).
    void Forget(const std::string& fileName);
    void Clear() { m_problems.clear(); }

    const std::vector<DataLoadProblem>& Problems() const { return m_problems; }
    bool HasRequiredProblem() const;
    // The problem of a file, or null.
    const DataLoadProblem* Find(const std::string& fileName) const;
    // One line per problem of that need (its reason); empty when there is none.
    std::string Describe(DataFileNeed need) const;
    // The text shown to the user: what the conversion lacks, then what features lack.
    std::string MessageText() const;

  private:
    std::vector<DataLoadProblem> m_problems;
    Listener m_listener;
    bool m_isQuiet = false;
};
