// Whole-file reading for the generator's inputs, with bzip2 decompression for Unihan.
#include "SourceFile.h"

#include <bzlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sys/wait.h>

namespace zlt::datagen {
namespace {

// A buffer of 1 MiB, used both for decompression and for reading pipes.
constexpr std::size_t kChunkBytes = 1 << 20;

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// `closer` is declared before the bzip2 handle, so fclose runs on every return, after
// BZ2_bzReadClose.
bool ReadBzip2File(const std::string& path, std::string* text, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        *error = path + ": cannot open";
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, std::fclose);
    int status = BZ_OK;
    // The arguments ask for the normal (not small-memory) decompressor with no verbosity and no
    // bytes already read.
    BZFILE* bz = BZ2_bzReadOpen(&status, file, 0, 0, nullptr, 0);
    if (status != BZ_OK) {
        *error = path + ": not a bzip2 stream";
        BZ2_bzReadClose(&status, bz);
        return false;
    }
    text->clear();
    std::string chunk(kChunkBytes, '\0');
    // Reads until the status leaves BZ_OK. BZ_STREAM_END is the normal end, and any other status
    // is an error. `text` keeps what was read before a failure.
    while (status == BZ_OK) {
        int got = BZ2_bzRead(&status, bz, chunk.data(), static_cast<int>(chunk.size()));
        if (got > 0)
            text->append(chunk.data(), static_cast<std::size_t>(got));
    }
    bool ok = status == BZ_STREAM_END;
    BZ2_bzReadClose(&status, bz);
    if (!ok)
        *error = path + ": damaged bzip2 data";
    return ok;
}

}  // namespace

// Decompression is chosen by the name's suffix alone, not by the file's content.
bool ReadSourceFile(const std::string& path, std::string* text, std::string* error) {
    if (EndsWith(path, ".bz2"))
        return ReadBzip2File(path, text, error);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot open";
        return false;
    }
    // istreambuf_iterator reads every byte up to end of file, with no newline translation in
    // binary mode.
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Only bad() counts as an error, because reaching end of file sets eof and fail, which are
    // expected here.
    if (in.bad()) {
        *error = path + ": read error";
        return false;
    }
    return true;
}

// Output is collected before the exit status is checked, so `text` may hold partial output when
// this returns false.
bool ReadCommandOutput(const std::string& command, std::string* text, std::string* error) {
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        *error = command + ": cannot start";
        return false;
    }
    text->clear();
    std::string chunk(kChunkBytes, '\0');
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        text->append(chunk.data(), got);
    int status = pclose(pipe);
    // A child killed by a signal is not WIFEXITED, so it counts as a failure like a non-zero exit.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *error = command + ": failed";
        return false;
    }
    return true;
}

// Wraps the argument in single quotes and writes each embedded quote as '\''. For example, it's
// becomes 'it'\''s'.
std::string QuoteForShell(const std::string& argument) {
    std::string quoted = "'";
    for (char c : argument) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

}  // namespace zlt::datagen
