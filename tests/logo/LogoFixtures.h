// Logo files, pictures and scratch folders for the logo tests, built in code.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "logo/Picture.h"
#include "support/ScopedTimeZone.h"

namespace logotest {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// A picture whose pixel (x, y) is black where `black(x, y)` holds.
inline logo::Picture Draw(const std::function<bool(int, int)>& black) {
    logo::Picture p;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x)
            p.SetPixel(x, y, black(x, y));
    return p;
}

inline logo::Picture Solid(bool black) {
    return Draw([black](int, int) { return black; });
}

// A few black pixels where bit order and row order show: (0,0) and (7,0) at both ends
// of the first byte, (8,1) at the start of the second byte, (35,6) inside, and the last two
// pixels (70,13) and (71,13).
inline logo::Picture Sparse() {
    return Draw([](int x, int y) {
        return (y == 0 && (x == 0 || x == 7)) || (y == 1 && x == 8) || (y == 6 && x == 35) ||
               (y == 13 && x >= 70);
    });
}

// An irregular picture with no symmetry, so that a swapped axis or a mirrored row shows.
inline logo::Picture Irregular() {
    return Draw([](int x, int y) { return (x * 7 + y * 13 + x * y) % 5 < 2 || x == 71 - y; });
}

inline Bytes Ascii(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

inline void PutLe16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void PutLe32(Bytes& b, std::size_t at, std::uint32_t v) {
    PutLe16(b, at, v & 0xFFFF);
    PutLe16(b, at + 2, v >> 16);
}

// The 1008 pixel characters: "1" for black, "0" for white.
inline Bytes PixelCharacters(const logo::Picture& p) {
    Bytes out;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x)
            out.push_back(p.IsBlack(x, y) ? '1' : '0');
    return out;
}

// A group graphic: a 16-byte header of the usual shape, then the pixel characters.
inline Bytes NggFile(const logo::Picture& p) {
    Bytes b = {'N', 'G', 'G', 0, 1, 0, 72, 0, 14, 0, 1, 0, 1, 0, 0x4A, 0};
    Bytes chars = PixelCharacters(p);
    b.insert(b.end(), chars.begin(), chars.end());
    return b;
}

// An operator logo: MCC and MNC as little-endian words at 6 and 8, pixels from 20.
inline Bytes NolFile(unsigned mcc, unsigned mnc, const logo::Picture& p) {
    Bytes b = {'N', 'O', 'L', 0, 1, 0, 0, 0, 0, 0, 72, 0, 14, 0, 1, 0, 1, 0, 0x53, 0};
    PutLe16(b, 6, mcc);
    PutLe16(b, 8, mnc);
    Bytes chars = PixelCharacters(p);
    b.insert(b.end(), chars.begin(), chars.end());
    return b;
}

struct BmpShape {
    std::int32_t width = 72;
    std::int32_t height = 14;
    std::uint16_t bitCount = 1;
    std::uint32_t pixelOffset = 62;  // what the header claims; the rows always go to 62
};

// A Windows bitmap: file header, 40-byte information header, a black/white colour table and,
// from offset 62, 14 bottom-up rows of 12 bytes in which a set bit is white.
inline Bytes BmpFile(const BmpShape& shape, const logo::Picture& p) {
    Bytes b(62 + 14 * 12, 0);
    b[0] = 'B';
    b[1] = 'M';
    PutLe32(b, 2, static_cast<std::uint32_t>(b.size()));
    PutLe32(b, 10, shape.pixelOffset);
    PutLe32(b, 14, 40);
    PutLe32(b, 18, static_cast<std::uint32_t>(shape.width));
    PutLe32(b, 22, static_cast<std::uint32_t>(shape.height));
    PutLe16(b, 26, 1);
    PutLe16(b, 28, shape.bitCount);
    PutLe32(b, 58, 0x00FFFFFF);  // colour 1 white; colour 0 (54..57) black
    for (int y = 0; y < logo::kHeight; ++y) {
        for (int x = 0; x < logo::kWidth; ++x) {
            if (!p.IsBlack(x, y))
                b[62 + (13 - y) * 12 + x / 8] |= 0x80 >> (x % 8);
        }
    }
    return b;
}

// Prints a picture as 14 lines of "#" and "." for failure messages.
inline std::string Show(const logo::Picture& p) {
    std::string s = "\n";
    for (int y = 0; y < logo::kHeight; ++y) {
        for (int x = 0; x < logo::kWidth; ++x)
            s += p.IsBlack(x, y) ? '#' : '.';
        s += '\n';
    }
    return s;
}

// A fresh folder under the temporary directory, removed with its contents at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("logo-") + std::to_string(std::random_device{}()) + "-" +
                           info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        path_ = fs::temp_directory_path() / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

    std::string Write(const std::string& name, const Bytes& bytes) const {
        std::string file = *this / name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return file;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    fs::path path_;
};

inline Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Sets the TZ variable for the lifetime of the object and restores the previous zone after.
using ScopedTimeZone = testsupport::ScopedTimeZone;

}  // namespace logotest
