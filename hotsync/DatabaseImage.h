// A Palm record database (.pdb) taken apart into what an install carries to the handheld: its
// name, flags, version, type, creator, application info block and records. The dates,
// modification number and unique ID seed stay behind: the handheld sets them itself.
//
// File layout (big-endian):
// | offset | size | field                                                    |
// |      0 |   32 | name, zero-terminated                                    |
// |     32 |    2 | attributes (0x0001: a resource database)                 |
// |     34 |    2 | version                                                  |
// |     36 |   16 | creation, modification, backup dates, modification number|
// |     52 |    4 | application info offset (0: none)                        |
// |     56 |    4 | sort info offset (0: none)                               |
// |     60 |    4 | type                                                     |
// |     64 |    4 | creator                                                  |
// |     68 |    8 | unique ID seed, next record list                         |
// |     76 |    2 | record count                                             |
// |     78 | 8 n  | record entries: data offset u32, attributes u8, uid u24  |
// Each record runs from its offset to the next one's (the last to the end of the file); the
// application info block from its offset to the first record's (or the sort info's).
// An entry's attribute byte holds the flags in its high nibble (0x80 deleted, 0x40 dirty, 0x20
// busy, 0x10 secret) and the category in its low one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace hotsync {

struct DatabaseRecord {
    std::uint32_t uid = 0;
    std::uint8_t attributes = 0;  // DLP's: 0x80 deleted, 0x40 dirty, 0x10 secret, 0x08 archived
    std::uint8_t category = 0;
    std::vector<std::uint8_t> data;
};

struct DatabaseImage {
    std::string name;  // Windows-1252 bytes, at most 31
    std::uint16_t attributes = 0;
    std::uint16_t version = 0;
    std::uint32_t type = 0;
    std::uint32_t creator = 0;
    std::vector<std::uint8_t> appInfo;
    std::vector<DatabaseRecord> records;
};

// Takes the database in `bytes` apart. Throws DatabaseFormatError for a file too short, a resource
// database, a name without its end or offsets outside the file or out of order.
DatabaseImage ReadDatabaseImage(std::span<const std::uint8_t> bytes);

// "Icon" for 0x49636F6E; a byte outside printable ASCII as "?".
std::string FourCcText(std::uint32_t value);
std::uint32_t FourCcValue(const char (&text)[5]);

}  // namespace hotsync
