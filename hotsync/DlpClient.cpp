/*
 * Builds the argument bytes for each request of an install, sends them and turns the replies into
 * structs. The Put helpers fill one buffer, Request wraps it as the request's single argument, and
 * Call makes the round trip; CallFor adds a check that the wanted argument is there and long
 * enough. A malformed argument found here closes the transport before ProtocolError goes on, while
 * a DLP error code leaves it open, so that the session can still close and delete a half-made
 * database. The handle from CreateDatabase goes into WriteAppBlock, WriteRecord and CloseDatabase;
 * the client does not remember it.
 */
#include "hotsync/DlpClient.h"

#include "hotsync/ByteReader.h"
#include "hotsync/DlpLayout.h"
#include "hotsync/SyncError.h"

namespace hotsync {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Shifting gives big-endian order whatever the host's own: 0x0104 goes out as 01 04.
void PutU16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}

void PutU32(Bytes& b, std::uint32_t v) {
    PutU16(b, static_cast<std::uint16_t>(v >> 16));
    PutU16(b, static_cast<std::uint16_t>(v));
}

void PutText(Bytes& b, const std::string& text) {
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
}

// For requests with exactly one argument. Those without any are built in place with an empty list,
// since an argument with no data would still be counted in the packet.
DlpRequest Request(std::uint8_t function, Bytes argument) {
    return {function, {{dlp::kFirstArgument, std::move(argument)}}};
}

// One DBInfo at the reader's position; the reader ends after it (its size says where).
HeldDatabase ReadDbInfo(ByteReader& reader) {
    // The entry's size counts from its own size byte, so the end is measured from here.
    const std::size_t start = reader.Position();
    const std::uint8_t size = reader.U8();
    // The fixed part takes 44 bytes and the name needs at least its NUL, hence 45. This also keeps
    // the length computed for the name below from wrapping under zero.
    if (size < dlp::db_info::kNameOffset + 1)
        throw ProtocolError("a database description is too short");
    // The size byte is already read, so 3 more bytes lead to the type at offset 4.
    reader.Skip(dlp::db_info::kTypeOffset - 1);
    HeldDatabase held;
    held.type = reader.U32();
    held.creator = reader.U32();
    // From the end of the creator at 12 to the name at 44: 32 bytes.
    reader.Skip(dlp::db_info::kNameOffset - dlp::db_info::kCreatorOffset - 4);
    // Takes all that is left of the entry, padding included, so that the next entry of a list
    // starts at the reader. With size 50 that is 6 bytes: "Memo", its NUL and one pad byte.
    const auto nameBytes = reader.Take(start + size - reader.Position());
    std::size_t end = 0;
    while (end < nameBytes.size() && nameBytes[end] != 0)
        ++end;
    if (end == nameBytes.size())
        throw ProtocolError("a database description has a name without its end");
    held.name.assign(nameBytes.begin(), nameBytes.begin() + static_cast<std::ptrdiff_t>(end));
    return held;
}

}  // namespace

// Every request goes through here. The function is compared before the error code is looked at,
// because an error in an answer to some other request says nothing about this one.
DlpReply DlpClient::Call(const DlpRequest& request) {
    const DlpReply reply = DecodeReply(transport_.Exchange(EncodeRequest(request)));
    if (reply.function != request.function) {
        transport_.Close();
        throw ProtocolError("request " + std::to_string(request.function) + " answered as " +
                            std::to_string(reply.function));
    }
    // Kept apart from the other codes: the session sends nothing more after a cancel, but still
    // tidies up after a DlpError.
    if (reply.error == dlp::error::kCancelSync)
        throw HandheldCancelledError();
    if (reply.error != dlp::error::kNone)
        throw DlpError(reply.error);
    return reply;
}

std::vector<std::uint8_t> DlpClient::CallFor(const DlpRequest& request, std::uint8_t id,
                                             std::size_t size) {
    // An error reply throws here, before its arguments are looked at, so a refusal surfaces as
    // DlpError and not as a missing argument.
    const DlpReply reply = Call(request);
    const DlpArgument* argument = reply.Find(id);
    if (argument == nullptr || argument->data.size() < size) {
        transport_.Close();
        throw ProtocolError("the reply to request " + std::to_string(request.function) +
                            (argument == nullptr ? " lacks its argument" : " is too short"));
    }
    return argument->data;
}

SystemInfo DlpClient::ReadSysInfo() {
    Bytes host;
    PutU16(host, dlp::kHostVersionMajor);
    PutU16(host, dlp::kHostVersionMinor);
    // Call and not CallFor, because two arguments of the same reply are wanted.
    const DlpReply reply = Call(Request(dlp::function::kReadSysInfo, host));
    const DlpArgument* first = reply.Find(dlp::kFirstArgument);
    SystemInfo info;
    try {
        if (first == nullptr)
            throw ProtocolError("the system information lacks its argument");
        ByteReader reader(first->data, "the system information");
        info.romVersion = reader.U32();
        // Without this argument the version stays at the struct's 1.0, which makes FindDatabase
        // walk the list.
        if (const DlpArgument* version = reply.Find(dlp::kSecondArgument)) {
            ByteReader versions(version->data, "the DLP version");
            info.dlpMajor = versions.U16();
            info.dlpMinor = versions.U16();
        }
    } catch (const ProtocolError&) {
        transport_.Close();
        throw;
    }
    return info;
}

UserInfo DlpClient::ReadUserInfo() {
    // The size asked for covers the fixed fields up to the password's size; the name's own length
    // is checked when it is taken.
    const Bytes data =
        CallFor({dlp::function::kReadUserInfo, {}}, dlp::kFirstArgument, dlp::user_info::kSize);
    UserInfo info;
    try {
        ByteReader reader(data, "the user information");
        info.userId = reader.U32();
        // The 4 bytes of the user id are read, so 24 more lead to the name's size at offset 28.
        reader.Skip(dlp::user_info::kNameSizeOffset - 4);
        const std::uint8_t nameSize = reader.U8();
        reader.U8();  // the password's size
        const auto name = reader.Take(nameSize);
        // The size counts the terminating NUL; a name is what comes before it.
        std::size_t end = 0;
        while (end < name.size() && name[end] != 0)
            ++end;
        info.userName.assign(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(end));
    } catch (const ProtocolError&) {
        transport_.Close();
        throw;
    }
    return info;
}

void DlpClient::OpenConduit() {
    Call({dlp::function::kOpenConduit, {}});
}

std::optional<HeldDatabase> DlpClient::FindDatabase(const std::string& name,
                                                    const SystemInfo& system) {
    // The minor version counts only when the majors are equal: 1.1 fails, 1.2 passes, and 2.0
    // passes by its major alone.
    const bool hasFindDb = system.dlpMajor > dlp::find_db::kSinceMajor ||
                           (system.dlpMajor == dlp::find_db::kSinceMajor &&
                            system.dlpMinor >= dlp::find_db::kSinceMinor);
    if (!hasFindDb)
        return FindInList(name);
    Bytes argument{dlp::find_db::kGetAttributes, dlp::kCard};
    PutText(argument, name);
    try {
        const Bytes data = CallFor(Request(dlp::function::kFindDB, argument), dlp::kFirstArgument,
                                   dlp::find_db::kInfoOffset + 1);
        ByteReader reader(data, "the database found");
        reader.Skip(dlp::find_db::kInfoOffset);
        return ReadDbInfo(reader);
    } catch (const DlpError& error) {
        // Not finding the database is an ordinary answer here; other codes go on to the caller.
        if (error.code() == dlp::error::kNotFound)
            return std::nullopt;
        throw;
    } catch (const ProtocolError&) {
        transport_.Close();
        throw;
    }
}

std::optional<HeldDatabase> DlpClient::FindInList(const std::string& name) {
    // Wider than the index on the wire, so that a last index of 0xFFFF gives 0x10000 and ends the
    // loop instead of wrapping to 0.
    std::uint32_t start = 0;
    // Each reply names the last index it holds; the next request starts after it. A list that
    // does not move forward, or claims more databases than a handheld holds, is refused.
    while (start <= dlp::db_list::kMostEntries) {
        Bytes argument{dlp::db_list::kRam, dlp::kCard};
        PutU16(argument, static_cast<std::uint16_t>(start));
        Bytes data;
        try {
            data = CallFor(Request(dlp::function::kReadDBList, argument), dlp::kFirstArgument,
                           dlp::db_list::kHeaderSize);
        } catch (const DlpError& error) {
            if (error.code() == dlp::error::kNotFound)
                return std::nullopt;  // past the last database
            throw;
        }
        try {
            ByteReader reader(data, "the database list");
            const std::uint16_t last = reader.U16();
            const std::uint8_t flags = reader.U8();
            const std::uint8_t count = reader.U8();
            for (std::uint8_t i = 0; i < count; ++i) {
                HeldDatabase held = ReadDbInfo(reader);
                if (held.name == name)
                    return held;
            }
            // An empty reply ends the search even with the "more" flag set, as it brings no
            // progress.
            if ((flags & dlp::db_list::kMore) == 0 || count == 0)
                return std::nullopt;
            if (last < start)
                throw ProtocolError("the database list goes backwards");
            // A reply holding indexes 0 to 19 names 19, and the next request starts at 20.
            start = std::uint32_t(last) + 1;
        } catch (const ProtocolError&) {
            transport_.Close();
            throw;
        }
    }
    return std::nullopt;
}

void DlpClient::DeleteDatabase(const std::string& name) {
    Bytes argument{dlp::kCard, 0};
    PutText(argument, name);
    Call(Request(dlp::function::kDeleteDB, argument));
}

// The creator goes before the type, the reverse of their order in DBInfo and in the .pdb file.
std::uint8_t DlpClient::CreateDatabase(const DatabaseImage& image) {
    Bytes argument;
    PutU32(argument, image.creator);
    PutU32(argument, image.type);
    argument.push_back(dlp::kCard);
    argument.push_back(0);
    // The mask is 0x0039, so attributes of 0x0049 are sent as 0x0009.
    PutU16(argument, image.attributes & dlp::create_db::kCarriedFlags);
    PutU16(argument, image.version);
    PutText(argument, image.name);
    // CallFor has made sure of at least one byte, so the index is valid.
    return CallFor(Request(dlp::function::kCreateDB, argument), dlp::kFirstArgument, 1)[0];
}

void DlpClient::WriteAppBlock(std::uint8_t handle, const std::vector<std::uint8_t>& block) {
    Bytes argument{handle, 0};
    PutU16(argument, static_cast<std::uint16_t>(block.size()));
    argument.insert(argument.end(), block.begin(), block.end());
    Call(Request(dlp::function::kWriteAppBlock, argument));
}

// Returns the unique ID from the handheld's reply, which need not be the one sent. The data has no
// length field: it runs to the end of the argument.
std::uint32_t DlpClient::WriteRecord(std::uint8_t handle, const DatabaseRecord& record) {
    Bytes argument{handle, dlp::write_record::kDataIncluded};
    PutU32(argument, record.uid);
    argument.push_back(record.attributes);
    argument.push_back(record.category);
    argument.insert(argument.end(), record.data.begin(), record.data.end());
    const Bytes data =
        CallFor(Request(dlp::function::kWriteRecord, argument), dlp::kFirstArgument, 4);
    ByteReader reader(data, "the record written");
    return reader.U32();
}

void DlpClient::CloseDatabase(std::uint8_t handle) {
    // The braces make a vector holding one byte, the handle; parentheses would make one of that
    // many zeros.
    Call(Request(dlp::function::kCloseDB, {handle}));
}

void DlpClient::AddSyncLogEntry(const std::string& text) {
    Bytes argument;
    PutText(argument, text);
    Call(Request(dlp::function::kAddSyncLogEntry, argument));
}

// The session sends this last, after any log entry, and then closes the link.
void DlpClient::EndOfSync(std::uint16_t termination) {
    Bytes argument;
    PutU16(argument, termination);
    Call(Request(dlp::function::kEndOfSync, argument));
}

}  // namespace hotsync
