// AString against std::string on the same work: copying, appending, and converting GBK text
// to UTF-16 (against iconv into a std::u16string, the native backend's own engine).
#include <benchmark/benchmark.h>

#include <iconv.h>

#include <string>

#include "AString.h"
#include "CodePage.h"

namespace {

// GBK text: GB2312 characters with some ASCII, as the engine's phrases and messages look.
std::string GbkText(int characters) {
    // Characters are counted, not bytes. Every eighth character is one ASCII letter and each other
    // one is a lead byte from 0xB0 to 0xD7 followed by a trail byte from 0xA1 to 0xFD, so 8
    // characters give 7 × 2 + 1 = 15 bytes.
    std::string text;
    for (int i = 0; i < characters; ++i) {
        if (i % 8 == 7) {
            text += static_cast<char>('a' + i % 26);
            continue;
        }
        text += static_cast<char>(0xB0 + i % 0x28);
        text += static_cast<char>(0xA1 + i % 0x5D);
    }
    return text;
}

void BM_AStringCopy(benchmark::State& state) {
    // The source is range(0) letters 'x', built once outside the timed loop so that only the copy
    // is measured.
    const AString source(std::string(static_cast<size_t>(state.range(0)), 'x').c_str());
    for (auto _ : state) {
        AString copy(source);
        benchmark::DoNotOptimize(copy.GetString());
    }
}
BENCHMARK(BM_AStringCopy)->Arg(16)->Arg(1000);

void BM_StdStringCopy(benchmark::State& state) {
    const std::string source(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        std::string copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_StdStringCopy)->Arg(16)->Arg(1000);

// A copy that is then changed: the shared block must be copied first.
void BM_AStringCopyAndWrite(benchmark::State& state) {
    const AString source(std::string(static_cast<size_t>(state.range(0)), 'x').c_str());
    for (auto _ : state) {
        AString copy(source);
        // Writing one character is what separates this run from BM_AStringCopy.
        copy.SetAt(0, 'y');
        benchmark::DoNotOptimize(copy.GetString());
    }
}
BENCHMARK(BM_AStringCopyAndWrite)->Arg(16)->Arg(1000);

void BM_StdStringCopyAndWrite(benchmark::State& state) {
    const std::string source(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        std::string copy(source);
        copy[0] = 'y';
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_StdStringCopyAndWrite)->Arg(16)->Arg(1000);

void BM_AStringAppend(benchmark::State& state) {
    for (auto _ : state) {
        AString text;
        for (int i = 0; i < state.range(0); ++i)
            text += "ni hao ";
        benchmark::DoNotOptimize(text.GetString());
    }
    // Items are appends of the 7-byte "ni hao ", so 200 appends build a 1400-byte string.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AStringAppend)->Arg(8)->Arg(200);

void BM_StdStringAppend(benchmark::State& state) {
    for (auto _ : state) {
        std::string text;
        for (int i = 0; i < state.range(0); ++i)
            text += "ni hao ";
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdStringAppend)->Arg(8)->Arg(200);

void BM_AStringGbkToUtf16(benchmark::State& state) {
    const std::string gbk = GbkText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        AString wide;
        // The length is passed explicitly and the code page is named, so the conversion reads
        // exactly gbk.size() bytes.
        MultiByteToWide(gbk.data(), static_cast<int>(gbk.size()), wide, kCodePageGbk);
        benchmark::DoNotOptimize(wide.GetString());
    }
    // Bytes processed counts GBK input bytes in all three conversion runs, so their rates compare
    // on the same measure.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(gbk.size()));
}
BENCHMARK(BM_AStringGbkToUtf16)->Arg(8)->Arg(1000);

void BM_GbkToU16String(benchmark::State& state) {
    const std::string gbk = GbkText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::u16string wide = GbkToWideString(gbk.data(), static_cast<int>(gbk.size()));
        benchmark::DoNotOptimize(wide.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(gbk.size()));
}
BENCHMARK(BM_GbkToU16String)->Arg(8)->Arg(1000);

// The floor: one iconv call into a std::u16string with a converter opened once.
void BM_IconvGbkToU16String(benchmark::State& state) {
    const std::string gbk = GbkText(static_cast<int>(state.range(0)));
    // The converter is opened once before the loop, so opening it is left out of the timed work.
    iconv_t converter = iconv_open("UTF-16LE", "CP936");
    for (auto _ : state) {
        // The output starts with one UTF-16 unit of room per input byte and is trimmed afterwards.
        std::u16string wide(gbk.size(), u'\0');
        char* in = const_cast<char*>(gbk.data());
        size_t inLeft = gbk.size();
        char* out = reinterpret_cast<char*>(wide.data());
        // outLeft counts bytes, two for each char16_t.
        size_t outLeft = wide.size() * 2;
        iconv(converter, &in, &inLeft, &out, &outLeft);
        // The units left unwritten are dropped. For example, 15 input bytes give 30 bytes of room,
        // and if 22 are left then 15 - 11 = 4 units stay.
        wide.resize(wide.size() - outLeft / 2);
        benchmark::DoNotOptimize(wide.data());
    }
    iconv_close(converter);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(gbk.size()));
}
BENCHMARK(BM_IconvGbkToU16String)->Arg(8)->Arg(1000);

}  // namespace
