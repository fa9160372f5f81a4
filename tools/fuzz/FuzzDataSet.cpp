/*
 * Builds, once per process, every data file the fuzz targets read, and lays copies of it into
 * temporary folders. BuildBaseFiles has the fixture writer fill a scratch folder and reads each
 * file back by name. The Add functions then write the remaining files with the engine's own
 * writers into the same map, which FuzzBaseFiles keeps in a function-local static. FuzzDataFolder
 * owns a unique folder, and Restore empties it and copies the whole map in, so every input starts
 * from the same files.
 */
#include "FuzzDataSet.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "Ch2PyTable.h"
#include "CharOrderList.h"
#include "CharPartsFile.h"
#include "DependMapFile.h"
#include "DictDescription.h"
#include "EnglishCache.h"
#include "ForecastFile.h"
#include "FuzzFixture.h"
#include "GbkBig5Table.h"
#include "GbkCharForms.h"
#include "OneKeyListWriter.h"
#include "PinyinZiTable.h"
#include "StrokeTable.h"
#include "VModeWordTable.h"
#include "ZiDefinitionFile.h"

namespace fs = std::filesystem;

namespace {

// Every text given to the writers passes through here. Exiting on a failed conversion keeps an
// empty string from entering a data file in place of a character.
std::string Gbk(const char* utf8) {
    std::string gbk;
    if (!Utf8ToGbk(utf8, gbk)) {
        std::fprintf(stderr, "fuzz data: no GBK form of %s\n", utf8);
        std::exit(1);
    }
    return gbk;
}

uint16_t PairKeyOf(const char* utf8) {
    return ValueOf(ReadGbkPairKey(Gbk(utf8).c_str()));
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// FuzzBaseFiles cannot report an error, so any writer failure ends the process with what failed
// and the writer's reason.
void Require(bool ok, const char* what, const std::string& error = "") {
    if (!ok) {
        std::fprintf(stderr, "fuzz data: %s failed %s\n", what, error.c_str());
        std::exit(1);
    }
}

std::vector<uint8_t> ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Writes a second readings table in the List16 tone form, next to the Mask8 table the fixture
// saves as ch2pypz1.bin, so both layouts reach the readers. The bytes buffer is copied into the
// map before it is reused.
void AddReadingTables(FuzzFileSet& files) {
    std::string error;
    std::vector<uint8_t> bytes;
    std::vector<PinyinZiRecord> records{
        {ReadGbkPairKey(Gbk("长").c_str()), {{"chang", 2}, {"zhang", 8}}, 1},
        {ReadGbkPairKey(Gbk("行").c_str()), {{"hang", 2}, {"xing", 2}}, 1}};
    Require(WritePinyinZiTable(records, PinyinZiTones::List16, bytes, error), "ch2pypz2", error);
    files["ch2pypz2.bin"] = bytes;
    std::vector<Ch2PyRecord> common{{ReadGbkPairKey(Gbk("中").c_str()), {"zhong"}},
                                    {ReadGbkPairKey(Gbk("长").c_str()), {"chang", "zhang"}}};
    Require(WriteCh2PyTable(common, bytes, error), "ch2py", error);
    files[kCh2PyFileName] = bytes;
}

// Uses two syllables so that the wholeSyllable flag and the allInFirstList flag each appear set in
// one record. The guo entry fills two different first-level slots.
void AddStrokeTable(FuzzFileSet& files) {
    std::vector<StrokeEntry> entries(2);
    entries[0].syllable = "zhong";
    entries[0].record.wholeSyllable = 1;
    entries[0].record.first[1].second[0].third[0] = Gbk("中种").c_str();
    entries[1].syllable = "guo";
    entries[1].record.first[1].allInFirstList = 1;
    entries[1].record.first[1].second[0].third[0] = Gbk("国").c_str();
    entries[1].record.first[2].second[4].third[0] = Gbk("过").c_str();
    std::vector<uint8_t> bytes;
    WriteStrokeTable(entries, bytes);
    files[kStrokeFileName] = bytes;
}

void AddCharTexts(FuzzFileSet& files) {
    std::vector<uint8_t> bytes;
    Require(WriteZiDefinitionFile({{ReadGbkPairKey(Gbk("中").c_str()), Gbk("中间")}}, bytes),
            "ZiDef");
    files[kZiDefinitionFileName] = bytes;
    Require(WriteCharPartsFile({{Gbk("好"), Gbk("女子")}}, bytes), "parts");
    files[kCharPartsFileName] = bytes;
    Require(WriteCharPartsFile({{Gbk("女"), "531"}, {Gbk("子"), "521"}}, bytes), "base parts");
    files[kCharPartsBaseFileName] = bytes;
    files["cedict_ts.u8"] =
        Bytes("# CC-CEDICT\n中國 中国 [Zhong1 guo2] /China/\n銀行 银行 [yin2 hang2] /bank/\n");

    // The cache writer takes a FILE, so the cache goes to an unnamed temporary file. ftell at its
    // end sizes the buffer it is read back into, and fclose deletes the file.
    std::FILE* cache = std::tmpfile();
    Require(cache != nullptr, "English cache");
    EnglishCacheEntry entry;
    entry.word = Gbk("中国").c_str();
    entry.pinyin = "zhong1 guo2";
    entry.english = "China";
    // Stamped with its source, so that loading reads the cache instead of making it again.
    const std::vector<uint8_t>& source = files["cedict_ts.u8"];
    Require(WriteEnglishCache(cache, {entry}, StampOfSource(source.data(), source.size())),
            "English cache");
    const long size = std::ftell(cache);
    std::rewind(cache);
    bytes.assign(static_cast<size_t>(size), 0);
    Require(std::fread(bytes.data(), 1, bytes.size(), cache) == bytes.size(), "English cache");
    std::fclose(cache);
    files[kEnglishCacheFileName] = bytes;
}

void AddWordLists(FuzzFileSet& files) {
    std::string text;
    std::string error;
    Require(WriteOneKeyList({{'z', Gbk("中在")}, {'g', Gbk("国个")}}, text, error), "one-key",
            error);
    files["py_1key.dic"] = Bytes(text);
    VModeWordEntry word;
    word.keys = {{{"yuan"}, {"yr"}, {"yr"}, {"yr"}}};
    word.texts = {Gbk("元"), Gbk("圆")};
    Require(WriteVModeWords({word}, text, error), "v-mode words", error);
    files[kVModeWordsFileName] = Bytes(text);

    ForecastFileContent forecast;
    forecast.classes[0].push_back({Gbk("国家").c_str(), {Gbk("中国").c_str()}});
    forecast.sections[0].index.push_back({PairKeyOf("中"), {}});
    std::vector<uint8_t> bytes;
    WriteForecastFile(forecast, bytes);
    files[kForecastFileName] = bytes;

    CharDependMap followers(kDependMapNodesPerBlock);
    followers[PairKeyOf("中")].Add(PairKeyOf("国"));
    files[kDepend1FileName] = WriteCharDependMap(followers);
    PhraseDependMap afterPhrases(kDependMapNodesPerBlock);
    afterPhrases[kDependPhraseBit].Add(PairKeyOf("人"));
    files[kDepend2FileName] = WritePhraseDependMap(afterPhrases);

    // files.at throws if the fixture produced no gbkflat.dic, so this must run after the fixture
    // files are read. The adjusted list starts as an exact copy, and the auto list is its
    // converted form.
    const std::vector<uint8_t>& fixed = files.at("gbkflat.dic");
    files["flatAdjust.dic"] = fixed;
    files["flatAuto.dic"] = ConvertToAutoOrder(fixed.data(), fixed.size());

    std::vector<uint8_t> big5;
    Require(WriteGbkBig5Table({{ReadGbkCode(Gbk("国").c_str()), Big5Code{0xB0EA}}}, big5, error),
            "GBK to Big5", error);
    files["gbk2b5.bin"] = big5;
}

// The scratch folder lives in its own block, so it is removed before the Add functions run; only
// the map outlives it.
FuzzFileSet BuildBaseFiles() {
    FuzzFileSet files;
    {
        FuzzDataFolder folder;
        Require(WriteFuzzFixture(folder.Path()), "fixture");
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
            files[entry.path().filename().string()] = ReadWhole(entry.path());
        }
    }
    AddReadingTables(files);
    AddStrokeTable(files);
    AddCharTexts(files);
    AddWordLists(files);
    return files;
}

}  // namespace

// A fuzz input picks a file by its first byte modulo this count. Reordering or inserting a name
// therefore changes which file an existing corpus input replaces.
const std::vector<std::string>& FuzzDataFileNames() {
    static const std::vector<std::string> names = {
        "CiZuFlat.igb",   "pycizudic.idx",  "py2_3ZiCi1stZuMu.idx", "gbkflat.dic",
        "flatAdjust.dic", "flatAuto.dic",   "pykeys.dic",           "py_1key.dic",
        "ch2py.bin",      "ch2pypz1.bin",   "ch2pypz2.bin",         "bihuaku.bin",
        "depend1.map",    "depend2.map",    "fccdic.bin",           "vmodewords.dic",
        "ZiDef.dic",      "ZiPartsStd.dat", "ZiPartsBaseStd.dat",   "gbk2b5.bin",
        "cedict_ts.u8",   "workdata2.bin",  "cizusave.set",         "cizulearned.keep",
        "flatAuto.keep"};
    return names;
}

const FuzzFileSet& FuzzBaseFiles() {
    static const FuzzFileSet files = BuildBaseFiles();
    return files;
}

FuzzDataFolder::FuzzDataFolder() {
    std::string pattern = (fs::temp_directory_path() / "zltfuzz_XXXXXX").string();
    // mkdtemp replaces the six X characters in place and creates the folder. The trailing slash
    // lets callers append a file name directly.
    Require(mkdtemp(pattern.data()) != nullptr, "temporary folder");
    m_path = pattern + "/";
}

FuzzDataFolder::~FuzzDataFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

// Removes everything first, including files an earlier input added that are not in the base set.
// It then writes each base file.
void FuzzDataFolder::Restore() const {
    for (const fs::directory_entry& entry : fs::directory_iterator(m_path)) {
        fs::remove_all(entry.path());
    }
    for (const auto& [name, bytes] : FuzzBaseFiles()) {
        Write(name, bytes.data(), bytes.size());
    }
}

void FuzzDataFolder::Write(const std::string& name, const uint8_t* data, size_t size) const {
    // Truncates any existing file of that name. A failed open or write ends the process through
    // Require.
    std::ofstream out(m_path + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Require(out.good(), "write", name);
}
