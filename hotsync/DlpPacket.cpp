/*
 * Turns requests into packet bytes and packet bytes into replies, without any knowledge of what
 * the arguments mean. EncodeRequest and DecodeReply handle the headers, and PutArguments and
 * TakeArguments the wrappers, whose size form is marked in the top two bits of the id byte. An
 * error code is only carried along here; DlpClient acts on it.
 */
#include "hotsync/DlpPacket.h"

#include "hotsync/ByteReader.h"
#include "hotsync/DlpLayout.h"

namespace hotsync {

namespace {

// The ids must leave the top two bits clear, as these mark the wrapper. 255 bytes still fit the
// tiny form; 300 bytes under id 0x20 start with A0 00 01 2C.
void PutArguments(std::vector<std::uint8_t>& packet, const std::vector<DlpArgument>& arguments) {
    using namespace dlp::wrapper;
    for (const DlpArgument& argument : arguments) {
        const std::size_t size = argument.data.size();
        if (size <= kTinyLargest) {
            packet.push_back(argument.id);
            packet.push_back(static_cast<std::uint8_t>(size));
        } else if (size <= kSmallLargest) {
            packet.push_back(argument.id | kSmallBit);
            packet.push_back(0);
            packet.push_back(static_cast<std::uint8_t>(size >> 8));
            packet.push_back(static_cast<std::uint8_t>(size));
        } else {
            packet.push_back(argument.id | kLongBit);
            packet.push_back(0);
            for (int shift = 24; shift >= 0; shift -= 8)
                packet.push_back(static_cast<std::uint8_t>(size >> shift));
        }
        packet.insert(packet.end(), argument.data.begin(), argument.data.end());
    }
}

std::vector<DlpArgument> TakeArguments(ByteReader& reader, std::uint8_t count) {
    using namespace dlp::wrapper;
    std::vector<DlpArgument> arguments;
    for (std::uint8_t i = 0; i < count; ++i) {
        const std::uint8_t first = reader.U8();
        std::size_t size;
        // The pad byte after the id is skipped unread in both longer forms; the tiny form has its
        // size there instead.
        if ((first & kSmallBit) != 0) {
            reader.Skip(1);
            size = reader.U16();
        } else if ((first & kLongBit) != 0) {
            reader.Skip(1);
            size = reader.U32();
        } else {
            size = reader.U8();
        }
        const auto data = reader.Take(size);
        // Masking removes the size bits, so 0xA0 and 0x60 both give id 0x20. The data is copied
        // because the reply outlives the packet, which is a temporary in DlpClient::Call.
        arguments.push_back({static_cast<std::uint8_t>((first & kIdMask) | kFirstId),
                             std::vector<std::uint8_t>(data.begin(), data.end())});
    }
    return arguments;
}

}  // namespace

// The first match wins if an id occurs twice. The pointer goes into this reply's own list and is
// valid only as long as that list is.
const DlpArgument* DlpReply::Find(std::uint8_t id) const {
    for (const DlpArgument& argument : arguments) {
        if (argument.id == id)
            return &argument;
    }
    return nullptr;
}

std::vector<std::uint8_t> EncodeRequest(const DlpRequest& request) {
    std::vector<std::uint8_t> packet{request.function,
                                     static_cast<std::uint8_t>(request.arguments.size())};
    PutArguments(packet, request.arguments);
    return packet;
}

DlpReply DecodeReply(std::span<const std::uint8_t> packet) {
    ByteReader reader(packet, "the reply");
    DlpReply reply;
    const std::uint8_t function = reader.U8();
    if ((function & dlp::kReplyBit) == 0)
        throw ProtocolError("a request came where a reply was due");
    // With the bit cleared, 0x92 becomes 0x12 and can be compared directly with the function
    // requested.
    reply.function = function & ~dlp::kReplyBit;
    const std::uint8_t count = reader.U8();
    reply.error = reader.U16();
    reply.arguments = TakeArguments(reader, count);
    return reply;
}

}  // namespace hotsync
