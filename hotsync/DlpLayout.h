// The DLP packets the install session sends and the replies it reads, written down once. All
// integers are big-endian; a date is 8 bytes (year u16, month, day, hour, minute, second, pad;
// year 0 = no date).
//
// Request packet: function u8, argument count u8, arguments.
// Reply packet:   function | 0x80 u8, argument count u8, error u16, arguments.
// Argument wrappers (id from 0x20), by the size of their data:
//   tiny  (size < 256):     id u8,        size u8,  data
//   small (size < 65536):   id | 0x80 u8, 0 u8,     size u16, data
//   long:                   id | 0x40 u8, 0 u8,     size u32, data
//
// | function             | request argument 0x20                   | reply argument 0x20       |
// |----------------------|-----------------------------------------|---------------------------|
// | 0x12 ReadSysInfo     | host DLP version: major u16, minor u16  | ROM version u32, locale   |
// |                      |                                         | u32, pad u8, product id   |
// |                      |                                         | size u8, product id;      |
// |                      |                                         | 0x21: DLP version major   |
// |                      |                                         | u16, minor u16, ...       |
// | 0x10 ReadUserInfo    | (none)                                  | user id u32, viewer id    |
// |                      |                                         | u32, last PC u32, two     |
// |                      |                                         | dates, name size u8 (with |
// |                      |                                         | its NUL), password size   |
// |                      |                                         | u8, name, password        |
// | 0x2E OpenConduit     | (none)                                  | (none)                    |
// | 0x39 FindDB          | options u8 (0x80 attributes), card u8,  | card u8, pad u8, local id |
// |                      | name NUL                                | u32, open ref u32, DBInfo |
// | 0x16 ReadDBList      | flags u8 (0x80 RAM), card u8, start     | last index u16, flags u8  |
// |                      | index u16                               | (0x80 more), count u8,    |
// |                      |                                         | DBInfo x count            |
// | 0x1A DeleteDB        | card u8, pad u8, name NUL               | (none)                    |
// | 0x18 CreateDB        | creator u32, type u32, card u8, pad u8, | handle u8                 |
// |                      | flags u16, version u16, name NUL        |                           |
// | 0x1C WriteAppBlock   | handle u8, pad u8, size u16, data       | (none)                    |
// | 0x21 WriteRecord     | handle u8, flags u8 (0x80), uid u32,    | uid u32                   |
// |                      | attributes u8, category u8, data        |                           |
// | 0x19 CloseDB         | handle u8                               | (none)                    |
// | 0x2A AddSyncLogEntry | text NUL                                | (none)                    |
// | 0x2F EndOfSync       | termination code u16                    | (none)                    |
//
// DBInfo: size u8 (even, the whole entry), misc flags u8, database flags u16, type u32,
// creator u32, version u16, modification number u32, creation, modification and backup dates,
// index u16, name NUL.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hotsync::dlp {

inline constexpr std::uint8_t kReplyBit = 0x80;
inline constexpr std::size_t kRequestHeaderSize = 2;  // function, argument count
inline constexpr std::size_t kReplyHeaderSize = 4;    // function, argument count, error

namespace function {
inline constexpr std::uint8_t kReadUserInfo = 0x10;
inline constexpr std::uint8_t kReadSysInfo = 0x12;
inline constexpr std::uint8_t kReadDBList = 0x16;
inline constexpr std::uint8_t kCreateDB = 0x18;
inline constexpr std::uint8_t kCloseDB = 0x19;
inline constexpr std::uint8_t kDeleteDB = 0x1A;
inline constexpr std::uint8_t kWriteAppBlock = 0x1C;
inline constexpr std::uint8_t kWriteRecord = 0x21;
inline constexpr std::uint8_t kAddSyncLogEntry = 0x2A;
inline constexpr std::uint8_t kOpenConduit = 0x2E;
inline constexpr std::uint8_t kEndOfSync = 0x2F;
inline constexpr std::uint8_t kFindDB = 0x39;
}  // namespace function

namespace wrapper {
inline constexpr std::uint8_t kFirstId = 0x20;
inline constexpr std::uint8_t kSmallBit = 0x80;
inline constexpr std::uint8_t kLongBit = 0x40;
inline constexpr std::uint8_t kIdMask = 0x3F;
inline constexpr std::size_t kTinyHeaderSize = 2;
inline constexpr std::size_t kSmallHeaderSize = 4;
inline constexpr std::size_t kLongHeaderSize = 6;
inline constexpr std::size_t kTinyLargest = 255;
inline constexpr std::size_t kSmallLargest = 0xFFFF;
}  // namespace wrapper

inline constexpr std::uint8_t kFirstArgument = 0x20;
inline constexpr std::uint8_t kSecondArgument = 0x21;

// The DLP version this desktop speaks, told to the handheld in ReadSysInfo.
inline constexpr std::uint16_t kHostVersionMajor = 1;
inline constexpr std::uint16_t kHostVersionMinor = 4;

namespace sys_info {
inline constexpr std::size_t kProductIdSizeOffset = 9;
inline constexpr std::size_t kSize = 10;        // ROM version .. product id size
inline constexpr std::size_t kVersionSize = 4;  // argument 0x21: DLP major, minor first
}  // namespace sys_info

namespace user_info {
inline constexpr std::size_t kNameSizeOffset = 28;
inline constexpr std::size_t kPasswordSizeOffset = 29;
inline constexpr std::size_t kSize = 30;  // user id .. password size
}  // namespace user_info

namespace db_info {
inline constexpr std::size_t kSizeOffset = 0;
inline constexpr std::size_t kTypeOffset = 4;
inline constexpr std::size_t kCreatorOffset = 8;
inline constexpr std::size_t kIndexOffset = 42;
inline constexpr std::size_t kNameOffset = 44;
}  // namespace db_info

namespace find_db {
inline constexpr std::uint8_t kGetAttributes = 0x80;
inline constexpr std::size_t kInfoOffset = 10;  // card, pad, local id, open ref
// FindDB came with DLP 1.2; older handhelds list their databases instead.
inline constexpr std::uint16_t kSinceMajor = 1;
inline constexpr std::uint16_t kSinceMinor = 2;
}  // namespace find_db

namespace db_list {
inline constexpr std::uint8_t kRam = 0x80;
inline constexpr std::uint8_t kMore = 0x80;
inline constexpr std::size_t kHeaderSize = 4;  // last index, flags, count
// A handheld holds no more databases than this; a list that claims more is refused.
inline constexpr std::uint16_t kMostEntries = 0xFFFF;
}  // namespace db_list

namespace create_db {
// The database flags CreateDB carries: resource database, back up, OK to install newer,
// reset after install. The rest the handheld keeps for itself.
inline constexpr std::uint16_t kCarriedFlags = 0x0001 | 0x0008 | 0x0010 | 0x0020;
}  // namespace create_db

namespace write_record {
inline constexpr std::uint8_t kDataIncluded = 0x80;
inline constexpr std::size_t kHeaderSize = 8;  // handle .. category, before the data
}  // namespace write_record

inline constexpr std::uint8_t kCard = 0;
inline constexpr std::size_t kNameLargest = 31;  // bytes of a database name, without its NUL

namespace end_of_sync {
inline constexpr std::uint16_t kNormal = 0;
inline constexpr std::uint16_t kOutOfMemory = 1;
inline constexpr std::uint16_t kUserCancelled = 2;
inline constexpr std::uint16_t kOther = 3;
}  // namespace end_of_sync

namespace error {
inline constexpr std::uint16_t kNone = 0;
inline constexpr std::uint16_t kSystem = 1;
inline constexpr std::uint16_t kIllegalRequest = 2;
inline constexpr std::uint16_t kMemory = 3;
inline constexpr std::uint16_t kParameter = 4;
inline constexpr std::uint16_t kNotFound = 5;
inline constexpr std::uint16_t kNoneOpen = 6;
inline constexpr std::uint16_t kDatabaseOpen = 7;
inline constexpr std::uint16_t kTooManyOpen = 8;
inline constexpr std::uint16_t kAlreadyExists = 9;
inline constexpr std::uint16_t kCannotOpen = 0x0A;
inline constexpr std::uint16_t kRecordDeleted = 0x0B;
inline constexpr std::uint16_t kRecordBusy = 0x0C;
inline constexpr std::uint16_t kNotSupported = 0x0D;
inline constexpr std::uint16_t kReadOnly = 0x0F;
inline constexpr std::uint16_t kNotEnoughSpace = 0x10;
inline constexpr std::uint16_t kLimitExceeded = 0x11;
inline constexpr std::uint16_t kCancelSync = 0x12;
inline constexpr std::uint16_t kBadWrapper = 0x13;
inline constexpr std::uint16_t kArgumentMissing = 0x14;
inline constexpr std::uint16_t kArgumentSize = 0x15;
}  // namespace error

}  // namespace hotsync::dlp
