// The DLP requests of an install, each sent through a Transport and its reply checked: the
// reply must answer the function asked (else ProtocolError), an error code becomes DlpError
// (HandheldCancelledError for "cancel sync"), and the arguments read must be there and whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hotsync/DatabaseImage.h"
#include "hotsync/DlpPacket.h"
#include "hotsync/Transport.h"

namespace hotsync {

struct SystemInfo {
    std::uint32_t romVersion = 0;
    std::uint16_t dlpMajor = 1;  // 1.0 or 1.1 when the handheld does not say
    std::uint16_t dlpMinor = 0;
};

struct UserInfo {
    std::uint32_t userId = 0;
    std::string userName;  // Windows-1252 bytes as the handheld holds them; empty: none
};

// A database the handheld holds, as FindDB or ReadDBList describe it.
struct HeldDatabase {
    std::string name;  // Windows-1252
    std::uint32_t type = 0;
    std::uint32_t creator = 0;
};

class DlpClient {
public:
    explicit DlpClient(Transport& transport) : transport_(transport) {}

    SystemInfo ReadSysInfo();
    UserInfo ReadUserInfo();
    void OpenConduit();
    // The database of that name in the handheld's RAM, if any: FindDB from DLP 1.2 on, the
    // database list before.
    std::optional<HeldDatabase> FindDatabase(const std::string& name, const SystemInfo& system);
    void DeleteDatabase(const std::string& name);
    std::uint8_t CreateDatabase(const DatabaseImage& image);  // returns the handle
    void WriteAppBlock(std::uint8_t handle, const std::vector<std::uint8_t>& block);
    std::uint32_t WriteRecord(std::uint8_t handle, const DatabaseRecord& record);
    void CloseDatabase(std::uint8_t handle);
    void AddSyncLogEntry(const std::string& text);
    void EndOfSync(std::uint16_t termination);

private:
    DlpReply Call(const DlpRequest& request);
    // Call, giving back the reply's argument `id`, which must hold at least `size` bytes.
    std::vector<std::uint8_t> CallFor(const DlpRequest& request, std::uint8_t id, std::size_t size);
    std::optional<HeldDatabase> FindInList(const std::string& name);

    Transport& transport_;
};

}  // namespace hotsync
