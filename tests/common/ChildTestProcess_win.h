// A test of this program run again in a process of its own, for tests that need a second
// process (two engines on one folder, a second writer of a file). The child's output goes to a
// file: a child that fails or does not end is reported with that output, so that a failure
// seen once can be read afterwards.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

class ChildTestProcess {
  public:
    // Runs `<this program> --gtest_brief=1 --gtest_filter=<filter>` with `variable` set to
    // `task` in its environment, its standard output and error written to `outputPath`.
    ChildTestProcess(const std::string& filter,
                     const char* variable,
                     const std::string& task,
                     const std::string& outputPath)
        : m_outputPath(outputPath) {
        char program[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, program, MAX_PATH);
        std::string commandLine =
            "\"" + std::string(program) + "\" --gtest_brief=1 --gtest_filter=" + filter;
        SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
        HANDLE output =
            CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = output;
        startup.hStdError = output;
        SetEnvironmentVariableA(variable, task.c_str());
        const BOOL created = CreateProcessA(program, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                            nullptr, nullptr, &startup, &m_process);
        const DWORD error = GetLastError();
        SetEnvironmentVariableA(variable, nullptr);
        if (output != INVALID_HANDLE_VALUE) {
            CloseHandle(output);
        }
        EXPECT_TRUE(created) << "CreateProcess failed: " << error;
        if (!created) {
            m_process = {};
        }
    }
    // A child still running (its test failed before it was told to end) is ended.
    ~ChildTestProcess() {
        if (m_process.hProcess != nullptr) {
            if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(m_process.hProcess, 1);
            }
            CloseHandle(m_process.hProcess);
            CloseHandle(m_process.hThread);
        }
    }
    ChildTestProcess(const ChildTestProcess&) = delete;
    ChildTestProcess& operator=(const ChildTestProcess&) = delete;

    bool IsStarted() const { return m_process.hProcess != nullptr; }
    HANDLE Process() const { return m_process.hProcess; }

    // Waits for the end; a child that fails, or has not ended within `waitMs`, is a failure
    // of the calling test, reported with the child's output.
    void ExpectPassed(DWORD waitMs) const {
        if (!IsStarted()) {
            return;
        }
        const bool ended = WaitForSingleObject(m_process.hProcess, waitMs) == WAIT_OBJECT_0;
        DWORD code = 1;
        GetExitCodeProcess(m_process.hProcess, &code);
        if (ended && code == 0) {
            return;
        }
        std::ifstream in(m_outputPath, std::ios::binary);
        const std::string output((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        ADD_FAILURE() << (ended ? "the child failed, exit code " + std::to_string(code)
                                : std::string("the child did not end"))
                      << "; its output (" << m_outputPath << "):\n"
                      << output;
    }

  private:
    std::string m_outputPath;
    PROCESS_INFORMATION m_process = {};
};
