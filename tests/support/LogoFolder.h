// The test logos of the window's tests, for the model and for each toolkit's window: three
// pictures, and a folder with one logo of each kind, a bitmap of the wrong size, a text file and
// a subfolder with a further logo.
#pragma once

#include <string>
#include <string_view>

#include "support/PixelLogoFiles.h"
#include "support/TestFolder.h"

namespace testing_support {

inline bool Stripes(int x, int y) {
    return (x + y) % 3 == 0;
}
inline bool Frame(int x, int y) {
    return x == 0 || y == 0 || x == 71 || y == 13;
}
inline bool Checker(int x, int y) {
    return (x / 4 + y / 2) % 2 == 0;
}

// A folder with one logo of each kind, a bitmap of the wrong size, a text file and a
// subfolder with a further logo.
struct LogoFolder {
    LogoFolder() {
        folder.Write("frame.ngg", logo_files::GroupGraphic(Frame));
        folder.Write("stripes.nol", logo_files::OperatorLogo(Stripes, 244, 5));
        folder.Write("checker.bmp", logo_files::Bitmap(72, 14, Checker));
        folder.Write("small.bmp", logo_files::CutBitmap(Checker));
        folder.Write("notes.txt", std::string_view("hi"));
        folder.MakeFolder("more");
        folder.Write("more/inner.ngg", logo_files::GroupGraphic(Stripes));
    }
    std::string Path() const { return folder.Path(); }
    std::string Path(const std::string& name) const { return folder.Path(name); }

    testing_support::TestFolder folder;
};

}  // namespace testing_support
