#include "network/NetworkLine.h"

#include <cstdio>
#include <optional>

namespace network {

namespace {

constexpr const char* kMiddleDot = "\xC2\xB7";  // U+00B7 in UTF-8

std::string Padded(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*u", digits, value);
    return text;
}

}  // namespace

std::string CodesText(NetworkCode code) {
    return "MCC " + Padded(code.mcc, 3) + " " + kMiddleDot + " MNC " + Padded(code.mnc, 2);
}

std::string NameText(NetworkCode code, const NetworkNames& names) {
    if (std::optional<NetworkName> name = names.Find(code))
        return name->provider + ", " + name->country;
    return {};
}

std::string NetworkLine(NetworkCode code, const NetworkNames& names) {
    std::string line = CodesText(code);
    if (std::string name = NameText(code, names); !name.empty())
        line += ", " + name;
    return line;
}

}  // namespace network
