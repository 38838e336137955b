// Logo file names, which come from any folder: the reader choice, the database file name and
// the database name never fail but for the documented range error, and the name always fits
// the database's 32- and 31-byte name fields with their terminator.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "logo/Cp1252.h"
#include "logo/LogoDatabase.h"
#include "logo/LogoKind.h"
#include "platform/RunError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);

    logo::KindByExtension(name);

    const std::string fileName = logo::DatabaseFileName(name);
    FUZZ_REQUIRE(fileName.size() >= 3 && fileName.compare(fileName.size() - 3, 3, "pdb") == 0);
    FUZZ_REQUIRE(fileName.size() <= std::max<std::size_t>(name.size(), 3));

    const std::string converted = logo::Utf8ToCp1252(name);
    FUZZ_REQUIRE(converted.size() <= name.size());
    try {
        const std::string databaseName = logo::DatabaseName(name);
        FUZZ_REQUIRE(databaseName.size() <= 30);
        FUZZ_REQUIRE(converted.compare(0, databaseName.size(), databaseName) == 0);
    } catch (const platform::RangeError&) {
        FUZZ_REQUIRE(converted.size() < 4);
    }
    return 0;
}
