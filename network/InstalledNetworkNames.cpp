// The system's network names from the installed provider list, read once, at the first
// question.
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>

#include "network/ProviderXml.h"
#include "network/SystemNetworkNames.h"
#include "platform/ByteFile.h"

#ifndef BRIVELINK_PROVIDER_LIST
#define BRIVELINK_PROVIDER_LIST "/usr/share/mobile-broadband-provider-info/serviceproviders.xml"
#endif

namespace network {

namespace {

constexpr std::size_t kPieceSize = 64 * 1024;

ProviderTable ReadInstalledList() {
    try {
        platform::InputFile file(BRIVELINK_PROVIDER_LIST);
        ProviderXmlReader reader;
        std::array<std::uint8_t, kPieceSize> piece;
        while (std::size_t size = file.Read(piece))
            reader.Feed({reinterpret_cast<const char*>(piece.data()), size});
        return reader.Finish();
    } catch (const std::exception&) {
        // The names only add to the codes, which are shown anyway.
        return {};
    }
}

class InstalledNetworkNames : public NetworkNames {
public:
    std::optional<NetworkName> Find(NetworkCode code) const override {
        if (!table_)
            table_ = ReadInstalledList();
        return table_->Find(code);
    }

private:
    mutable std::optional<ProviderTable> table_;
};

}  // namespace

const NetworkNames& SystemNetworkNames() {
    static const InstalledNetworkNames names;
    return names;
}

}  // namespace network
