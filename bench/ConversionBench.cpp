// Conversion: reading one logo of each kind, drawing it and writing its database, against the
// floor of plain POSIX calls that read 1028 bytes of the same file and write 278 bytes to a
// file of the same name in the same folder. As in the window's "Add to Palm", the database is
// written where there is none and removed once used, on both sides. The files lie in the
// system's temporary folder (TMPDIR).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "FigureLine.h"
#include "MedianReporter.h"
#include "logo/LogoDatabase.h"
#include "logo/Picture.h"
#include "logo/ReadLogo.h"
#include "platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFloorReadSize = 1028;  // the largest logo file read
constexpr std::size_t kFloorWriteSize = 278;  // the database

struct Kind {
    const char* name;  // also the benchmark's suffix
    logo::LogoKind kind;
    std::size_t fileSize;
};
constexpr Kind kKinds[] = {{"ngg", logo::LogoKind::kGroupGraphic, 1024},
                           {"nol", logo::LogoKind::kOperatorLogo, 1028},
                           {"bmp", logo::LogoKind::kBitmap, 230}};

// A folder with one logo of each kind, made once per process and removed at exit.
class BenchFolder {
public:
    BenchFolder() : path_(folder_.Path()) {
        for (const Kind& k : kKinds)
            WriteLogo(k);
    }
    std::string Logo(const Kind& k) const {
        return (path_ / (std::string("logo.") + k.name)).string();
    }
    std::string Database() const { return (path_ / "logo.pdb").string(); }

private:
    // A valid logo of the kind: a checkerboard of pixel characters, or a 72 x 14 x 1 bitmap.
    void WriteLogo(const Kind& k) const {
        std::vector<std::uint8_t> bytes(k.fileSize, 0);
        if (k.kind == logo::LogoKind::kBitmap) {
            const auto putLe16 = [&](std::size_t at, unsigned v) {
                bytes[at] = static_cast<std::uint8_t>(v);
                bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
            };
            bytes[0] = 'B';
            bytes[1] = 'M';
            putLe16(18, 72);
            putLe16(22, 14);
            putLe16(28, 1);
            for (std::size_t i = 62; i < bytes.size(); ++i)
                bytes[i] = 0x5A;
        } else {
            const std::size_t pixels = k.kind == logo::LogoKind::kGroupGraphic ? 16 : 20;
            for (std::size_t i = pixels; i < bytes.size(); ++i)
                bytes[i] = (i % 2) ? '1' : '0';
        }
        std::ofstream(Logo(k), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    platform::TempFolder folder_;
    fs::path path_;
};

BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

void Convert(benchmark::State& state, const Kind& k) {
    const std::string source = Folder().Logo(k);
    const std::string target = Folder().Database();
    const std::string name = fs::path(source).filename().string();
    for (auto _ : state) {
        const logo::ReadResult loaded = logo::ReadLogoFile(k.kind, source);
        logo::WriteLogoDatabase(target, std::get<logo::Logo>(loaded), name,
                                std::chrono::system_clock::now());
        ::unlink(target.c_str());
    }
}

void PosixFloor(benchmark::State& state, const Kind& k) {
    const std::string source = Folder().Logo(k);
    const std::string target = Folder().Database();
    std::uint8_t in[kFloorReadSize];
    const std::uint8_t out[kFloorWriteSize] = {};
    for (auto _ : state) {
        int fd = ::open(source.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, in, sizeof in));
        ::close(fd);
        fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        benchmark::DoNotOptimize(::write(fd, out, sizeof out));
        ::close(fd);
        ::unlink(target.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const Kind& k : kKinds) {
        benchmark::RegisterBenchmark((std::string("convert_") + k.name).c_str(), Convert, k);
        benchmark::RegisterBenchmark((std::string("floor_") + k.name).c_str(), PosixFloor, k);
    }
    bench::MedianReporter reporter;
    bench::RunWithRepetitions(argc, argv, reporter);
    for (const Kind& k : kKinds) {
        bench::PrintFigure(std::string("conversion .") + k.name + " (read + draw + write)",
                           {reporter.Seconds(std::string("convert_") + k.name)},
                           "POSIX read 1028 + write 278",
                           {reporter.Seconds(std::string("floor_") + k.name)}, 1.5);
    }
    return 0;
}
