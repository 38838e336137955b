// Conversion: reading one logo of each kind and writing its database, against the
// floor of plain POSIX calls that read 1028 bytes of the same file and write 278 bytes to a
// file of the same name in the same folder. The database is written as `brivelink-cli convert`
// writes it, where there is none, and removed after each round, on both sides. The files lie in the
// system's temporary folder (TMPDIR) and come from the tests' logo-file builder.
//
// Every round checks that the logo was read (on the floor's side, that every byte was read and
// written); once the rounds are over, the logo is read and its database written once more, and
// both are compared with what the picture must give, byte for byte.
//
// Usage: conversion_bench [--unreadable-input] [benchmark flags]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "BenchOptions.h"
#include "FigureLine.h"
#include "MedianReporter.h"
#include "logo/LogoDatabase.h"
#include "logo/Picture.h"
#include "logo/ReadLogo.h"
#include "platform/ByteFile.h"
#include "platform/TempFolder.h"
#include "support/LogoFiles.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFloorReadSize = 1028;  // the largest logo file read
constexpr std::size_t kDatabaseSize = 278;
constexpr std::uint16_t kMcc = 244;
constexpr std::uint16_t kMnc = 5;

struct Kind {
    const char* name;  // also the benchmark's suffix
    logo::LogoKind kind;
    std::function<logo_files::Bytes(const logo::Picture&)> file;
};
const Kind kKinds[] = {
    {"ngg", logo::LogoKind::kGroupGraphic, [](auto& p) { return logo_files::GroupGraphicFile(p); }},
    {"nol", logo::LogoKind::kOperatorLogo,
     [](auto& p) { return logo_files::OperatorLogoFile(p, kMcc, kMnc); }},
    {"bmp", logo::LogoKind::kBitmap, [](auto& p) { return logo_files::BitmapFile(p); }}};

bool unreadableInput = false;

// A folder with one logo of each kind, made once per process and removed at exit. With
// --unreadable-input the group graphic is a folder.
class BenchFolder {
public:
    BenchFolder() : path_(folder_.Path()) {
        for (const Kind& k : kKinds) {
            if (unreadableInput && k.kind == logo::LogoKind::kGroupGraphic) {
                fs::create_directory(Logo(k));
                continue;
            }
            const logo_files::Bytes bytes = k.file(logo_files::Irregular());
            std::ofstream(Logo(k), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
    }
    std::string Logo(const Kind& k) const {
        return (path_ / (std::string("logo.") + k.name)).string();
    }
    std::string Database() const { return (path_ / "logo.pdb").string(); }

private:
    platform::TempFolder folder_;
    fs::path path_;
};

BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

logo_files::Bytes ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The database as `brivelink-cli convert` writes it: encoded, then written whole or not at all.
void WriteDatabase(const std::string& target, const logo::Logo& logo, const std::string& name,
                   std::chrono::system_clock::time_point when) {
    const std::vector<std::uint8_t> bytes = logo::EncodeLogoDatabase(logo, name, when);
    platform::AtomicFileWriter file(target, platform::AtomicFileWriter::Use::kPassing);
    file.Write(bytes);
    file.Commit();
}

void Convert(benchmark::State& state, const Kind& k) {
    const std::string source = Folder().Logo(k);
    const std::string target = Folder().Database();
    const std::string name = fs::path(source).filename().string();
    const auto when = std::chrono::system_clock::now();
    try {
        for (auto _ : state) {
            const logo::ReadResult result = logo::ReadLogoFile(k.kind, source);
            const logo::Logo* logo = std::get_if<logo::Logo>(&result);
            if (!logo) {
                state.SkipWithError("the logo was refused");
                break;
            }
            WriteDatabase(target, *logo, name, when);
            ::unlink(target.c_str());
        }
        if (state.error_occurred())
            return;
        // The last round's work, checked whole: the picture read and the database written.
        const logo::Logo loaded = std::get<logo::Logo>(logo::ReadLogoFile(k.kind, source));
        WriteDatabase(target, loaded, name, when);
        const logo_files::Bytes written = ReadWhole(target);
        ::unlink(target.c_str());
        const bool operatorLogo = k.kind == logo::LogoKind::kOperatorLogo;
        const logo_files::Bytes expected = logo_files::ExpectedDatabase(
            "logo", logo_files::Irregular(), operatorLogo, operatorLogo ? kMcc : 0,
            operatorLogo ? kMnc : 0, logo::PalmSeconds(when));
        if (!(loaded.picture == logo_files::Irregular()) || written != expected)
            state.SkipWithError("the picture read or the database written is not the logo's");
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void PosixFloor(benchmark::State& state, const Kind& k) {
    const std::string source = Folder().Logo(k);
    const std::string target = Folder().Database();
    const auto fileSize = static_cast<ssize_t>(k.file(logo_files::Irregular()).size());
    std::uint8_t in[kFloorReadSize];
    const std::uint8_t out[kDatabaseSize] = {};
    for (auto _ : state) {
        int fd = ::open(source.c_str(), O_RDONLY);
        const ssize_t read = ::read(fd, in, sizeof in);
        ::close(fd);
        fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const ssize_t written = ::write(fd, out, sizeof out);
        ::close(fd);
        ::unlink(target.c_str());
        if (read != fileSize || written != static_cast<ssize_t>(sizeof out)) {
            state.SkipWithError("the floor did not read or write every byte");
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchOptions options(argc, argv);
    unreadableInput = options.TakeFlag(bench::kUnreadableInputFlag);
    for (const Kind& k : kKinds) {
        benchmark::RegisterBenchmark((std::string("convert_") + k.name).c_str(), Convert, k);
        benchmark::RegisterBenchmark((std::string("floor_") + k.name).c_str(), PosixFloor, k);
    }
    bench::MedianReporter reporter;
    bench::RunWithRepetitions(options.Count(), options.Arguments(), reporter);
    for (const Kind& k : kKinds) {
        bench::PrintFigure(std::string("conversion .") + k.name + " (read + write)",
                           reporter.Seconds(std::string("convert_") + k.name),
                           "POSIX read 1028 + write 278",
                           reporter.Seconds(std::string("floor_") + k.name), 1.15);
    }
    return bench::ExitCode();
}
