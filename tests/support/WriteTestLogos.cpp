// write_test_logos FOLDER: writes the shared builder's logo files for scripts that drive the
// built programs: logo.nol (MCC 244, MNC 5), group.ngg and bitmap.bmp, all of one picture
// that no mirroring or row swap leaves unchanged.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/LogoFiles.h"

namespace {

bool Write(const std::filesystem::path& path, const logo_files::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out)
        std::fprintf(stderr, "write_test_logos: cannot write %s\n", path.string().c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const logo::Picture picture = logo_files::Palm();
    const bool written =
        Write(folder / "logo.nol", logo_files::OperatorLogoFile(picture, 244, 5)) &&
        Write(folder / "group.ngg", logo_files::GroupGraphicFile(picture)) &&
        Write(folder / "bitmap.bmp", logo_files::BitmapFile(picture));
    return written ? 0 : 1;
}
