/*
 * Writes a file's new bytes under a temporary name tagged with this process id, flushes them, and
 * swaps them in for the target, falling back to a set-aside copy when the one-step replace is
 * refused. A single save runs WriteFlushedFileWith and then ReplaceWithTemporary, which retries
 * ReplaceOnce within the budget of one RetryPauses. ReplaceAllWithTemporaries sets every existing
 * target aside before it moves any temporary in, and it undoes its own moves on failure. The step
 * hook, the forced refusal and the pause function are process-wide globals read by every save.
 */
#include "AtomicSave.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "FileReplace.h"
#include "PathFiles.h"

namespace {

constexpr const char* kTemporaryExtension = ".tmp";
constexpr const char* kSetAsideExtension = ".old";

// These three globals are read by every save without locking. Null means no hook and a real sleep;
// false means the one-step replace is never forced to refuse.
FileStepHook g_stepHook = nullptr;
bool g_oneStepRefused = false;
ReplacePause g_replacePause = nullptr;

// Deleter for unique_ptr, so an opened file is closed on every return path.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

void BeforeStep(FileStep step, const std::string& path) {
    if (g_stepHook != nullptr) {
        g_stepHook(step, path);
    }
}

bool Exists(const std::string& path) {
    return PathExists(path);
}

// The forced refusal only applies to an existing target, so a save to a missing file still takes
// the one-step path, as on Windows.
bool OneStepReplace(const std::string& from, const std::string& to) {
    if (g_oneStepRefused && Exists(to)) {
        return false;
    }
    return ReplaceInOneStep(from, to);
}

// The process id a temporary name carries: "<stem>.<digits>.tmp" or "<stem>_<digits>.tmp". A
// number no process id can be (beyond the range of one) names no process: 0.
bool TemporaryOwner(const std::string& name, unsigned long& processId) {
    const std::string extension = kTemporaryExtension;
    if (name.size() <= extension.size() ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
        return false;
    }
    const size_t end = name.size() - extension.size();
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1])) != 0) {
        --start;
    }
    // Example: "notes.txt.1234.tmp" gives digits 1234 preceded by '.', so processId is 1234. start
    // < 2 demands at least one stem character before the separator, so ".5.tmp" is rejected.
    constexpr size_t kMaxIdDigits = 10;
    if (start == end || end - start > kMaxIdDigits || start < 2 ||
        (name[start - 1] != '.' && name[start - 1] != '_')) {
        return false;
    }
    uint64_t number = 0;
    std::from_chars(name.data() + start, name.data() + end, number);
    // Ten digits always fit the uint64_t read, so from_chars cannot overflow. Where unsigned long
    // is 32 bits, a number such as 9999999999 becomes 0.
    processId = number <= std::numeric_limits<unsigned long>::max()
                    ? static_cast<unsigned long>(number)
                    : 0;
    return true;
}

void PauseBeforeRetry(int milliseconds) {
    if (g_replacePause != nullptr) {
        g_replacePause(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Makes one attempt. If the one-step replace fails and both files exist, path moves to its
// set-aside name and the temporary moves to path. If that second move fails, the old file is moved
// back. A missing file on either side returns false at once and leaves retrying to the caller.
bool ReplaceOnce(const std::string& temporary, const std::string& path) {
    BeforeStep(FileStep::Replace, path);
    if (OneStepReplace(temporary, path)) {
        FlushFolderOf(path);
        return true;
    }
    if (!Exists(temporary) || !Exists(path)) {
        return false;
    }
    // The old file stays reachable under its set-aside name until the new one is in place.
    const std::string aside = SetAsidePathFor(path);
    BeforeStep(FileStep::Remove, aside);
    // Clears a set-aside copy left by an earlier attempt or crash, so the name is free for the
    // move.
    RemoveFileNow(aside);
    BeforeStep(FileStep::Replace, aside);
    if (!MoveToFreeName(path, aside)) {
        return false;
    }
    BeforeStep(FileStep::Replace, path);
    if (!MoveToFreeName(temporary, path)) {
        MoveToFreeName(aside, path);
        return false;
    }
    FlushFolderOf(path);
    BeforeStep(FileStep::Remove, aside);
    RemoveFileNow(aside);
    return true;
}

// Pauses before the next try of a step the system refused, the pauses growing and summing
// to at most kReplaceRetryMs over every try of one save.
class RetryPauses {
  public:
    // Pauses run 10, 20, 40, 80 and 160 ms, then 200 ms each. After five pauses of 200 ms the sum
    // is 1310, and the next would reach 1510 > 1500, so there are at most ten pauses.
    bool PauseOnce() {
        if (m_paused + m_pause > kReplaceRetryMs) {
            return false;
        }
        PauseBeforeRetry(m_pause);
        m_paused += m_pause;
        m_pause = std::min(m_pause * 2, kLongestReplacePauseMs);
        return true;
    }

  private:
    int m_paused = 0;
    int m_pause = kFirstReplacePauseMs;
};

// Retries only while the file is still there. The pauses belong to the caller, so several files
// share one budget.
bool SetAside(const std::string& path, RetryPauses& pauses) {
    const std::string aside = SetAsidePathFor(path);
    BeforeStep(FileStep::Remove, aside);
    RemoveFileNow(aside);
    for (;;) {
        BeforeStep(FileStep::Replace, aside);
        if (MoveToFreeName(path, aside)) {
            return true;
        }
        if (!Exists(path) || !pauses.PauseOnce()) {
            return false;
        }
    }
}

// Takes back the first `count` replacements: a file moved in goes back to its temporary name
// and the set-aside copy returns.
void UndoReplacements(const std::vector<FileReplacement>& files,
                      size_t count,
                      const std::vector<bool>& setAside,
                      const std::vector<bool>& movedIn) {
    // The moved-in file leaves first, which frees its name for the set-aside copy coming back.
    for (size_t i = 0; i < count; ++i) {
        if (movedIn[i]) {
            BeforeStep(FileStep::Replace, files[i].temporary);
            MoveToFreeName(files[i].path, files[i].temporary);
        }
        if (setAside[i]) {
            BeforeStep(FileStep::Replace, files[i].path);
            MoveToFreeName(SetAsidePathFor(files[i].path), files[i].path);
        }
    }
}

}  // namespace

// Runs three passes: set aside every existing target, move every temporary in, and then delete the
// set-aside copies. One RetryPauses serves the whole set, so waiting stays within kReplaceRetryMs
// whatever the file count. An empty list returns true and touches nothing.
bool ReplaceAllWithTemporaries(const std::vector<FileReplacement>& files) {
    std::vector<bool> setAside(files.size(), false);
    std::vector<bool> movedIn(files.size(), false);
    RetryPauses pauses;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!Exists(files[i].temporary)) {
            // Passing i undoes only the files before this one. This file was never set aside.
            UndoReplacements(files, i, setAside, movedIn);
            return false;
        }
        if (Exists(files[i].path)) {
            if (!SetAside(files[i].path, pauses)) {
                UndoReplacements(files, i, setAside, movedIn);
                return false;
            }
            setAside[i] = true;
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        BeforeStep(FileStep::Replace, files[i].path);
        if (!MoveToFreeName(files[i].temporary, files[i].path)) {
            // Passing the full size is safe because movedIn is still false from i on, so those
            // files only get their set-aside copies back.
            UndoReplacements(files, files.size(), setAside, movedIn);
            return false;
        }
        movedIn[i] = true;
        FlushFolderOf(files[i].path);
    }
    // The set-aside copies are deleted only once every temporary is in place. Until then each old
    // file can be recovered by RestoreSetAside.
    for (size_t i = 0; i < files.size(); ++i) {
        if (setAside[i]) {
            BeforeStep(FileStep::Remove, SetAsidePathFor(files[i].path));
            RemoveFileNow(SetAsidePathFor(files[i].path));
        }
    }
    return true;
}

void SetReplacePause(ReplacePause pause) {
    g_replacePause = pause;
}

void SetFileStepHook(FileStepHook hook) {
    g_stepHook = hook;
}

void SetOneStepReplaceRefused(bool refused) {
    g_oneStepRefused = refused;
}

std::string TemporaryPathFor(const std::string& path) {
    // Example: "a.dat" in process 1234 becomes "a.dat.1234.tmp". TemporaryOwner reads the id back,
    // so RemoveStaleTemporaries skips this process's own files.
    return path + "." + std::to_string(CurrentProcessId()) + kTemporaryExtension;
}

std::string SetAsidePathFor(const std::string& path) {
    return path + kSetAsideExtension;
}

namespace {

// A new or truncated file at `path` given its bytes by write(file) and flushed to the disk;
// on any failure it is removed again.
template <typename Write>
bool WriteFlushedFileWith(const std::string& path, Write&& write) {
    std::unique_ptr<std::FILE, FileCloser> file(OpenFile(path, "wb"));
    if (file == nullptr) {
        return false;
    }
    const bool written = write(file.get());
    // The flush is only tried after a complete write.
    const bool flushed = written && FlushFileToDisk(file.get());
    // Only a successful close tells that every byte left the C library's buffer.
    const bool closed = std::fclose(file.release()) == 0;
    if (written && flushed && closed) {
        return true;
    }
    RemoveFileNow(path);
    return false;
}

// Writes bytes held in memory.
struct BytesWriter {
    const uint8_t* data;
    size_t size;
    bool operator()(std::FILE* file) const {
        // An empty buffer writes nothing, so data may be null when size is 0.
        return size == 0 || std::fwrite(data, 1, size, file) == size;
    }
};

// The bytes of `from` written to `to`, a chunk at a time: a copy holds no more than a chunk
// in memory, whatever the file's size. False when `from` holds more than maxBytes.
bool CopyBytes(std::FILE* from, std::FILE* to, size_t maxBytes) {
    // 64 KiB per read.
    constexpr size_t kChunkBytes = size_t{64} << 10;
    const std::unique_ptr<uint8_t[]> chunk(new uint8_t[kChunkBytes]);
    size_t copied = 0;
    for (;;) {
        const size_t got = std::fread(chunk.get(), 1, kChunkBytes, from);
        copied += got;
        // The limit is checked before the write. A source of exactly maxBytes passes; for example,
        // with a limit of 100000 the chunks are 65536 and 34464. A larger source fails at the
        // chunk that crosses the limit.
        if (copied > maxBytes || (got != 0 && std::fwrite(chunk.get(), 1, got, to) != got)) {
            return false;
        }
        // A short read means end of file or an error, and ferror tells them apart. A size that is
        // a multiple of the chunk ends with a read of 0.
        if (got < kChunkBytes) {
            return std::ferror(from) == 0;
        }
    }
}

}  // namespace

bool WriteFlushedFile(const std::string& path, const uint8_t* data, size_t size) {
    return WriteFlushedFileWith(path, BytesWriter{data, size});
}

bool ReplaceWithTemporary(const std::string& temporary, const std::string& path) {
    RetryPauses pauses;
    // Retries only while the temporary still exists.
    while (!ReplaceOnce(temporary, path)) {
        if (!Exists(temporary) || !pauses.PauseOnce()) {
            return false;
        }
    }
    return true;
}

namespace {

// WriteFlushedFileWith(TemporaryPathFor(path), write), then ReplaceWithTemporary.
template <typename Write>
bool SaveFileAtomicallyWith(const std::string& path, Write&& write) {
    const std::string temporary = TemporaryPathFor(path);
    if (!WriteFlushedFileWith(temporary, write)) {
        return false;
    }
    if (ReplaceWithTemporary(temporary, path)) {
        return true;
    }
    // WriteFlushedFileWith already removes its file when it fails. Here the finished temporary is
    // removed after a failed replace.
    RemoveFileNow(temporary);
    return false;
}

}  // namespace

bool SaveFileAtomically(const std::string& path, const uint8_t* data, size_t size) {
    return SaveFileAtomicallyWith(path, BytesWriter{data, size});
}

bool CopyFileAtomically(const std::string& from, const std::string& to, size_t maxBytes) {
    std::unique_ptr<std::FILE, FileCloser> source(OpenFile(from, "rb"));
    // The source stays open through the whole save and is closed when this function returns.
    return source != nullptr && SaveFileAtomicallyWith(to, [&source, maxBytes](std::FILE* file) {
               return CopyBytes(source.get(), file, maxBytes);
           });
}

bool RemoveFileStep(const std::string& path) {
    BeforeStep(FileStep::Remove, path);
    return RemoveFileNow(path);
}

// With no set-aside copy, the result is whether path exists. With both files present, the copy is
// deleted because path already holds a whole file. With only the copy present, it is moved back.
bool RestoreSetAside(const std::string& path) {
    const std::string aside = SetAsidePathFor(path);
    if (!Exists(aside)) {
        return Exists(path);
    }
    if (Exists(path)) {
        RemoveFileNow(aside);
        return true;
    }
    return MoveToFreeName(aside, path);
}

int RemoveStaleTemporaries(const std::string& folder) {
    std::vector<std::string> names;
    if (!ListFolder(folder, FolderEntryKind::File, names)) {
        return 0;
    }
    // Appends kPathSeparator unless the folder is empty or already ends with one, so an empty
    // folder leaves the listed names as they are.
    const std::string prefix =
        folder.empty() || folder.back() == kPathSeparator ? folder : folder + kPathSeparator;
    const unsigned long self = CurrentProcessId();
    int removed = 0;
    for (const std::string& name : names) {
        unsigned long owner = 0;
        // Skips names not in the temporary form, this process's own temporaries (a save may be in
        // progress), and those whose owner is reported running.
        if (!TemporaryOwner(name, owner) || owner == self || IsProcessRunning(owner)) {
            continue;
        }
        if (RemoveFileNow(prefix + name)) {
            ++removed;
        }
    }
    return removed;
}
