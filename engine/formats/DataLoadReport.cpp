// Collecting, forgetting and describing the problems found while loading data files.
#include "DataLoadReport.h"

#include <algorithm>

// "C:\\data\\ch2py.bin" gives "ch2py.bin", and so does "a/b\\ch2py.bin"; a path with no separator
// is returned whole.
std::string FileNameOfPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void DataLoadReport::Add(const std::string& fileName, const std::string& reason,
                         DataFileNeed need) {
    DataLoadProblem problem{fileName, reason, need};
    // A reason that names the file anywhere is kept as it is; otherwise Add("ch2py.bin", "cannot
    // be read") stores "ch2py.bin: cannot be read".
    if (reason.find(fileName) == std::string::npos) {
        problem.reason = fileName + ": " + reason;
    }
    // Each file keeps at most one problem, the latest, which is the one Find returns.
    Forget(fileName);
    m_problems.push_back(problem);
    // The listener is given the stored copy, the one just appended, and only when one is set and
    // the report is not quiet.
    if (m_listener && !m_isQuiet) {
        m_listener(m_problems.back());
    }
}

void DataLoadReport::Forget(const std::string& fileName) {
    std::erase_if(m_problems,
                  [&fileName](const DataLoadProblem& p) { return p.fileName == fileName; });
}

bool DataLoadReport::HasRequiredProblem() const {
    return std::any_of(m_problems.begin(), m_problems.end(), [](const DataLoadProblem& p) {
        return p.need == DataFileNeed::Required;
    });
}

const DataLoadProblem* DataLoadReport::Find(const std::string& fileName) const {
    for (const DataLoadProblem& problem : m_problems) {
        if (problem.fileName == fileName) {
            return &problem;
        }
    }
    return nullptr;
}

std::string DataLoadReport::MessageText() const {
    const std::string required = Describe(DataFileNeed::Required);
    const std::string optional = Describe(DataFileNeed::Optional);
    std::string text;
    if (!required.empty()) {
        text += "These data files are missing or damaged and were not loaded; typing may offer "
                "fewer or no candidates:\n" + required;
    }
    // Required problems come first; the newline between the two parts appears only when both have
    // text.
    if (!optional.empty()) {
        text += (text.empty() ? "" : "\n") +
                std::string("These data files are missing or damaged; what needs them is off:\n") +
                optional;
    }
    return text;
}

std::string DataLoadReport::Describe(DataFileNeed need) const {
    std::string text;
    for (const DataLoadProblem& problem : m_problems) {
        if (problem.need == need) {
            text += problem.reason + "\n";
        }
    }
    return text;
}
