// Saving a file so that a crash at any moment leaves either its old or its new contents:
// the bytes go to a temporary name of this process, are flushed to the disk, and only then
// take the file's place in one step. Where the system refuses the one-step replace (on
// Windows a reader may hold the file), the old file is set aside as "<file>.old" first and
// RestoreSetAside puts it back should the process die before the new one is in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The steps of a save that change the folder, as seen by a step hook.
enum class FileStep { Replace, Remove };

// Called before every rename and removal made here (fault-injection tests stop the process
// there). Null: none.
using FileStepHook = void (*)(FileStep step, const std::string& path);
void SetFileStepHook(FileStepHook hook);
// Makes the one-step replace refuse an existing target, as Windows does when the file is
// held open, so that the set-aside path is taken (tests only).
void SetOneStepReplaceRefused(bool refused);

// The most a replace pauses, summed, before it gives up; the first pause and the longest
// (each is twice the one before).
constexpr int kReplaceRetryMs = 1500;
constexpr int kFirstReplacePauseMs = 10;
constexpr int kLongestReplacePauseMs = 200;
// Stands in for the pause between two tries of a replace (tests: lets a holder go, or counts
// the pauses); null: the process sleeps.
using ReplacePause = void (*)(int milliseconds);
void SetReplacePause(ReplacePause pause);

// "<path>.<process id>.tmp".
std::string TemporaryPathFor(const std::string& path);
// The name a replaced file is set aside under while the new one moves in.
std::string SetAsidePathFor(const std::string& path);

// Writes the bytes to a new or truncated file and flushes them to the disk; on any failure
// the file is removed again and false returned.
bool WriteFlushedFile(const std::string& path, const uint8_t* data, size_t size);
// Puts a finished temporary file in the place of `path` (which may be missing). False, with
// `path` as it was (or restorable from its set-aside copy), when it cannot. While the system
// refuses and the temporary file is still there, the file is held (on Windows by a reader:
// the load of another server, the tutorial or a dialog's engine holds a file only while it
// reads it), so the replace is tried again after growing pauses, within kReplaceRetryMs.
bool ReplaceWithTemporary(const std::string& temporary, const std::string& path);
// A finished temporary file and the file it is to take the place of.
struct FileReplacement {
    std::string temporary;
    std::string path;
};
// Puts every temporary file in its place, or none: files that must change together (a word
// base's texts and the indexes that point into them) are never left half of one set, half of
// another while the process runs. Each existing file is first set aside; when one cannot be
// (a reader holds it for longer than a replace waits), those set aside go back and false is
// returned with every file and temporary as it was. After a crash, RestoreSetAside of each
// file and a record of the set (the caller's) finish the work.
bool ReplaceAllWithTemporaries(const std::vector<FileReplacement>& files);
// WriteFlushedFile to TemporaryPathFor(path), then ReplaceWithTemporary.
bool SaveFileAtomically(const std::string& path, const uint8_t* data, size_t size);
// Saves a copy of the file `from` as `to` the same way, streamed rather than read whole. False,
// with `to` as it was, when `from` cannot be read or holds more than maxBytes.
bool CopyFileAtomically(const std::string& from, const std::string& to, size_t maxBytes);
// Removes a file through the step hook; false when it is not there or cannot be removed.
bool RemoveFileStep(const std::string& path);

// After a crash: a file found missing beside its set-aside copy gets the copy back; a
// set-aside copy beside its file is removed. True when `path` exists afterwards.
bool RestoreSetAside(const std::string& path);
// Removes the temporary files ("<name>.<id>.tmp", "<name>_<id>.tmp") in the folder that
// belong to no running process; returns how many were removed.
int RemoveStaleTemporaries(const std::string& folder);
