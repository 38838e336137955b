/*
 * Plays the handheld's side of a sync session so the desktop code can be tested without a device.
 * The constructor starts a thread that connects to the desktop's loopback port, exchanges the
 * opening packets and then answers requests from an in-memory list of databases, until the link
 * ends or a scripted fault cuts the session short. Link frames the bytes, Arguments and Reply
 * translate between packets and values, and RunSession holds the session state. The session thread
 * writes the outcome without a lock, so a test reads it through Finish, which joins first; only
 * the fault and release flags are shared under the mutex.
 */
#include "support/FakeHandheld.h"

#include <algorithm>
#include <stdexcept>

#include "platform/RunError.h"
#include "platform/Sockets.h"

namespace fake_handheld {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// The link closed, or the guard ran out: the session is over for this handheld.
struct LinkGone {};

// The handheld's ritual packets, as recorded from real devices.
const Bytes kGreeting = {0x90, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00,
                         0x00, 0x00, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// The 36 listed bytes are followed by 14 zeros, which fill the packet up to its 50 bytes.
Bytes SecondPacket() {
    Bytes packet(50, 0);
    const Bytes start = {0x92, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00,
                         0x00, 0x24, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x3C, 0x00, 0x3C, 0x40, 0x00,
                         0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x00, 0x01, 0x12, 0x34};
    std::copy(start.begin(), start.end(), packet.begin());
    return packet;
}
const Bytes kLastPacket = {0x93, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// High byte first, as are all the multi-byte numbers here: 0x1234 is appended as 0x12, 0x34.
void PutU16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}
void PutU32(Bytes& b, std::uint32_t v) {
    PutU16(b, static_cast<std::uint16_t>(v >> 16));
    PutU16(b, static_cast<std::uint16_t>(v));
}
// Always appends exactly four bytes, so the fields after it keep their offsets: "ab" becomes 'a',
// 'b' and two spaces, and anything past the fourth character is cut.
void PutFourCc(Bytes& b, const std::string& text) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(i < int(text.size()) ? text[i] : ' '));
}
// Throws when the two bytes are not all there. RunSession catches that and records it in the
// outcome's broken text, so a request that is too short ends the session instead of reading out of
// bounds.
std::uint16_t U16(const Bytes& b, std::size_t at) {
    if (at + 2 > b.size())
        throw std::runtime_error("request argument too short");
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return std::uint32_t(U16(b, at)) << 16 | U16(b, at + 2);
}
std::string FourCc(const Bytes& b, std::size_t at) {
    // Called only for its bounds check; the number is thrown away. Without it the iterators below
    // could run past the end.
    U32(b, at);
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                       b.begin() + static_cast<std::ptrdiff_t>(at + 4));
}
// Reads up to the first zero byte and leaves that byte out. An offset past the end is clamped for
// the search, which then finds nothing and throws before the unclamped offset is used.
std::string Text(const Bytes& b, std::size_t at) {
    const auto end =
        std::find(b.begin() + static_cast<std::ptrdiff_t>(std::min(at, b.size())), b.end(), 0);
    if (end == b.end())
        throw std::runtime_error("name without its NUL");
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), end);
}

// One framed connection to the desktop. A frame is a 1, an id byte, a four-byte payload length and
// the payload. Waits are bounded by kGuard, and a link that ends or stalls surfaces as LinkGone,
// with closed_ telling the two apart.
class Link {
public:
    explicit Link(platform::StreamSocket socket) : socket_(std::move(socket)) {}

    void Send(std::uint8_t id, const Bytes& payload) {
        // With id 7 and a four-byte payload the frame starts 01 07 00 00 00 04.
        Bytes frame = {1, id};
        PutU32(frame, static_cast<std::uint32_t>(payload.size()));
        frame.insert(frame.end(), payload.begin(), payload.end());
        SendRaw(frame);
    }

    // Sends the bytes without adding a header, so a script can also put malformed openings on the
    // wire.
    void SendRaw(const Bytes& frame) {
        try {
            // A wait that runs out throws LinkGone from inside the try. The handler below catches
            // only RunError, so closed_ stays false in that case.
            if (socket_.SendAll(frame, kGuard, nullptr) != platform::WaitOutcome::kReady)
                throw LinkGone{};
        } catch (const platform::RunError&) {
            closed_ = true;  // the desktop has closed its side
            throw LinkGone{};
        }
    }

    // The next frame's payload and id.
    Bytes Receive(std::uint8_t& id) {
        Bytes header = Read(6);
        id = header[1];
        const std::uint32_t length = U32(header, 2);
        // Checked before the payload is read, so a corrupt length cannot make Read allocate a huge
        // buffer. A length of exactly 1 MiB still passes, and zero gives an empty payload.
        if (header[0] != 1 || length > (1u << 20))
            throw std::runtime_error("a bad frame header from the desktop");
        return Read(length);
    }

    // Waits (bounded) until the desktop closes the link; true when it did.
    bool WaitForClose() {
        const Clock::time_point end = Clock::now() + kGuard;
        std::uint8_t buffer[256];
        while (Clock::now() < end) {
            // Waits in short slices so that the deadline is looked at again even when nothing
            // arrives.
            if (socket_.WaitReadable(std::chrono::milliseconds(100), nullptr) !=
                platform::WaitOutcome::kReady)
                continue;
            bool wouldWait = false;
            // Zero bytes without wouldWait means the peer has closed. Data that still arrives is
            // read and dropped, since the close can only be seen behind it.
            if (socket_.Receive(buffer, wouldWait) == 0 && !wouldWait)
                return true;
        }
        return false;
    }

    void Close() { socket_.Close(); }

private:
    // Returns exactly count bytes or throws LinkGone. It never asks for more than is missing, so
    // bytes of a following frame stay in the socket. The header and the payload are read by
    // separate calls, each with its own full guard time.
    Bytes Read(std::size_t count) {
        Bytes bytes;
        const Clock::time_point end = Clock::now() + kGuard;
        while (bytes.size() < count) {
            if (Clock::now() >= end)
                throw LinkGone{};
            if (socket_.WaitReadable(std::chrono::milliseconds(100), nullptr) !=
                platform::WaitOutcome::kReady)
                continue;
            const std::size_t at = bytes.size();
            // Grows to the full size to make room for the receive, then shrinks to what really
            // came. After 2 of 6 bytes the size is 2 again, and the next round continues there.
            bytes.resize(count);
            bool wouldWait = false;
            const std::size_t got = socket_.Receive(std::span(bytes).subspan(at), wouldWait);
            bytes.resize(at + got);
            if (got == 0 && !wouldWait) {
                closed_ = true;
                throw LinkGone{};
            }
        }
        return bytes;
    }

public:
    // Set once a read or send has found the connection ended, and left false when only the guard
    // ran out. RunSession copies it into desktopClosed.
    bool closed_ = false;

private:
    platform::StreamSocket socket_;
};

// One argument with its wrapper removed. The id is the plain one, without the bits that mark the
// wrapper's size.
struct Argument {
    std::uint8_t id;
    Bytes data;
};

// The request's arguments, read from their wrappers (tiny, small, long).
std::vector<Argument> Arguments(const Bytes& packet) {
    std::vector<Argument> arguments;
    if (packet.size() < 2)
        throw std::runtime_error("request too short");
    // Skips the function byte and the argument count. For 2F 01 20 02 00 00 the loop finds id 0x20
    // with two data bytes at offset 4 and ends at 6, the packet's size.
    std::size_t at = 2;
    for (int i = 0; i < packet[1]; ++i) {
        if (at + 2 > packet.size())
            throw std::runtime_error("argument header past the end");
        const std::uint8_t first = packet[at];
        std::size_t size;
        std::size_t header;
        // The top two bits of the id byte pick the header form. The longer forms carry their size
        // from the third byte on, and U16 and U32 check that those bytes exist.
        if (first & 0x80) {
            size = U16(packet, at + 2);
            header = 4;
        } else if (first & 0x40) {
            size = U32(packet, at + 2);
            header = 6;
        } else {
            size = packet[at + 1];
            header = 2;
        }
        if (at + header + size > packet.size())
            throw std::runtime_error("argument past the end");
        const auto begin = packet.begin() + static_cast<std::ptrdiff_t>(at + header);
        // Strips the wrapper bits, so 0x20, 0xA0 and 0x60 all come out as id 0x20 and callers need
        // not care which form was sent.
        arguments.push_back({static_cast<std::uint8_t>((first & 0x3F) | 0x20),
                             Bytes(begin, begin + static_cast<std::ptrdiff_t>(size))});
        at += header + size;
    }
    // The declared count has to account for the whole packet; leftovers mean the desktop built the
    // request wrongly.
    if (at != packet.size())
        throw std::runtime_error("bytes after the arguments");
    return arguments;
}

// Builds the function byte with its top bit set, the argument count, the error code and the
// wrapped arguments. A plain success for 0x19 is 99 00 00 00.
Bytes Reply(std::uint8_t function, std::uint16_t error,
            const std::vector<Argument>& arguments = {}) {
    Bytes reply = {static_cast<std::uint8_t>(function | 0x80),
                   static_cast<std::uint8_t>(arguments.size())};
    PutU16(reply, error);
    for (const Argument& argument : arguments) {
        // Tiny wrappers below 256 bytes, small ones above, as devices send them.
        if (argument.data.size() < 256) {
            reply.push_back(argument.id);
            reply.push_back(static_cast<std::uint8_t>(argument.data.size()));
        } else {
            reply.push_back(argument.id | 0x80);
            reply.push_back(0);
            PutU16(reply, static_cast<std::uint16_t>(argument.data.size()));
        }
        reply.insert(reply.end(), argument.data.begin(), argument.data.end());
    }
    return reply;
}

// Builds one database entry as FindDB and ReadDBList send it: 44 fixed bytes, the name with its
// NUL, and a pad byte if the total is odd. The name "Memo" gives 44 + 5 = 49, padded to 50, and 50
// goes into the first byte.
Bytes DbInfo(const Database& db, std::uint16_t index) {
    Bytes info;
    info.push_back(0);     // size, set below
    info.push_back(0x40);  // in RAM
    PutU16(info, static_cast<std::uint16_t>(db.flags | (db.open ? 0x8000 : 0)));
    PutFourCc(info, db.type);
    PutFourCc(info, db.creator);
    PutU16(info, db.version);
    PutU32(info, 1);                   // modification number
    info.resize(info.size() + 24, 0);  // three dates: none
    PutU16(info, index);
    info.insert(info.end(), db.name.begin(), db.name.end());
    info.push_back(0);
    if (info.size() % 2 != 0)
        info.push_back(0);
    // Can only be filled in now, because the size depends on the name and the padding.
    info[0] = static_cast<std::uint8_t>(info.size());
    return info;
}

}  // namespace

FakeHandheld::FakeHandheld(std::uint16_t port, Script script) : script_(std::move(script)) {
    // Copied before the thread starts, because the session works directly on the outcome's list
    // and leaves the script's own list as it was.
    outcome_.databases = script_.databases;
    thread_ = std::thread([this, port] { Run(port); });
}

FakeHandheld::~FakeHandheld() {
    // Wakes a session held at its fault, so that the join below does not have to sit out the guard
    // time.
    Release();
    if (thread_.joinable())
        thread_.join();
}

void FakeHandheld::Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
}

// Returns false if the guard time passes first. Only the silent, swallow and holdUntilReleased
// faults signal this; other faults and drops never do.
bool FakeHandheld::WaitForFault() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kGuard, [this] { return faultReached_; });
}

// Blocks until the session has ended, and may be called again for the same result. It does not
// release a held session, so call Release first or it waits until the guard runs out.
Outcome FakeHandheld::Finish() {
    if (thread_.joinable())
        thread_.join();
    return outcome_;
}

// Returns null when no database has that name. The pointer leads into the given outcome, so keep
// that outcome alive and its list unchanged while using it.
const Database* Held(const Outcome& outcome, const std::string& name) {
    for (const Database& db : outcome.databases) {
        if (db.name == name)
            return &db;
    }
    return nullptr;
}

// Wraps RunSession so that its many early returns all pass through the same closing step.
void FakeHandheld::Run(std::uint16_t port) {
    RunSession(port);
    // A handheld closes what is open when the link ends, whatever state it is in.
    for (Database& db : outcome_.databases)
        db.open = false;
}

void FakeHandheld::RunSession(std::uint16_t port) {
    // Declared outside the try blocks because the handlers at the end still read closed_ from it.
    // A failed connect is recorded as broken and returns before the link is used.
    std::optional<Link> link;
    try {
        link.emplace(platform::ConnectToLoopback(port));
    } catch (const platform::RunError& error) {
        outcome_.broken = error.what();
        return;
    }
    std::vector<Database>& dbs = outcome_.databases;
    std::uint8_t nextHandle = 1;
    // Pairs each handle with a name, not a pointer, because adding or deleting a database can move
    // the elements of the list. byHandle looks the name up afresh each time.
    std::vector<std::pair<std::uint8_t, std::string>> open;
    std::uint32_t nextUid = 0x4A7002;
    bool faultDone = false;
    auto findDb = [&](const std::string& name) -> Database* {
        for (Database& db : dbs) {
            if (db.name == name)
                return &db;
        }
        return nullptr;
    };
    auto byHandle = [&](std::uint8_t handle) -> Database* {
        for (auto& [h, name] : open) {
            if (h == handle)
                return findDb(name);
        }
        return nullptr;
    };
    // Sets the flag under the mutex, so a test in WaitForFault cannot miss the change between its
    // check and its sleep.
    auto reachFault = [&] {
        std::lock_guard lock(mutex_);
        faultReached_ = true;
        changed_.notify_all();
    };
    try {
        std::uint8_t id = 0;
        if (script_.drop == Drop::kBeforeGreeting) {
            link->Close();
            return;
        }
        // A raw opening replaces the whole session: its bytes go out one at a time with a pause
        // after each, and then only the desktop's close is awaited.
        if (!script_.rawOpening.empty()) {
            for (std::uint8_t byte : script_.rawOpening) {
                link->SendRaw({byte});
                std::this_thread::sleep_for(script_.bytePause);
            }
            outcome_.desktopClosed = link->WaitForClose();
            return;
        }
        // The opening exchange is strictly ordered: three packets go out, with a desktop answer of
        // exactly 50 and then 46 bytes between them. After the first, each packet reuses the id
        // that the desktop's last frame carried.
        link->Send(0xFF, kGreeting);
        if (link->Receive(id).size() != 50)
            throw std::runtime_error("the desktop's answer to the greeting is not 50 bytes");
        if (script_.drop == Drop::kAfterGreeting) {
            link->Close();
            return;
        }
        link->Send(id, SecondPacket());
        if (link->Receive(id).size() != 46)
            throw std::runtime_error("the desktop's last ritual packet is not 46 bytes");
        if (script_.drop == Drop::kAfterSecond) {
            link->Close();
            return;
        }
        link->Send(id, kLastPacket);

        for (;;) {
            const Bytes request = link->Receive(id);
            const std::uint8_t function = request.at(0);
            // Recorded before the arguments are parsed, so even a malformed request shows up in
            // the outcome.
            outcome_.functions.push_back(function);
            const std::vector<Argument> arguments = Arguments(request);
            const Bytes empty;
            const Bytes& arg = arguments.empty() ? empty : arguments.front().data;
            std::uint16_t error = 0;
            std::vector<Argument> replyArguments;

            // The fault strikes only the first request with this function; later ones are served
            // normally. The order of the checks matters: a hold falls through, so once released it
            // can still end in a raw reply, an error code or the normal answer.
            if (!faultDone && script_.faultFunction == function) {
                faultDone = true;
                if (script_.drop == Drop::kAtRequest) {
                    link->Close();
                    return;
                }
                if (script_.silent) {
                    reachFault();
                    outcome_.desktopClosed = link->WaitForClose();
                    return;
                }
                // Sends no reply but keeps the session going, so the next frame from the desktop
                // is handled as usual.
                if (script_.swallow) {
                    reachFault();
                    continue;
                }
                if (script_.holdUntilReleased) {
                    reachFault();
                    std::unique_lock lock(mutex_);
                    // The wait gives up the mutex, which lets Release set its flag. If nobody
                    // releases, the session goes on after the guard time.
                    changed_.wait_for(lock, kGuard, [this] { return released_; });
                }
                if (!script_.rawReply.empty()) {
                    link->Send(id, script_.rawReply);
                    outcome_.desktopClosed = link->WaitForClose();
                    return;
                }
                if (script_.errorCode != 0) {
                    link->Send(id, Reply(function, script_.errorCode));
                    continue;
                }
            }

            switch (function) {
                case 0x12: {  // ReadSysInfo
                    Bytes info;
                    PutU32(info, 0x04003000);
                    PutU32(info, 0);
                    info.push_back(0);
                    info.push_back(4);
                    PutFourCc(info, "fake");
                    replyArguments.push_back({0x20, info});
                    // The same version limit decides whether FindDB is supported below. The
                    // version argument is added only if the request itself carried argument data.
                    const bool modern = script_.dlpMajor > 1 || script_.dlpMinor >= 2;
                    if (modern && !arg.empty()) {
                        Bytes versions;
                        PutU16(versions, script_.dlpMajor);
                        PutU16(versions, script_.dlpMinor);
                        PutU16(versions, 1);
                        PutU16(versions, 0);
                        PutU32(versions, 0xFFE1);
                        replyArguments.push_back({0x21, versions});
                    }
                    break;
                }
                case 0x10: {  // ReadUserInfo
                    Bytes info;
                    PutU32(info, 4242);
                    PutU32(info, 0);
                    PutU32(info, 0);
                    info.resize(info.size() + 16, 0);
                    // Counts the NUL as well, so "Ann" gives 4. An empty name gives 0 and no NUL
                    // is sent.
                    const std::size_t nameSize =
                        script_.userName.empty() ? 0 : script_.userName.size() + 1;
                    info.push_back(static_cast<std::uint8_t>(nameSize));
                    info.push_back(0);
                    info.insert(info.end(), script_.userName.begin(), script_.userName.end());
                    if (nameSize != 0)
                        info.push_back(0);
                    replyArguments.push_back({0x20, info});
                    break;
                }
                case 0x2E:  // OpenConduit
                    break;
                case 0x39: {  // FindDB by name
                    // Before version 1.2 this gets the same error as an unknown function, which
                    // lets tests exercise a desktop that has to manage without it.
                    if (script_.dlpMajor == 1 && script_.dlpMinor < 2) {
                        error = 2;
                        break;
                    }
                    const std::string name = Text(arg, 2);
                    const Database* db = findDb(name);
                    if (db == nullptr) {
                        error = 5;
                        break;
                    }
                    Bytes found = {0, 0};
                    PutU32(found, 0x1000);
                    PutU32(found, 0);
                    const Bytes info = DbInfo(*db, 0xFFFF);
                    found.insert(found.end(), info.begin(), info.end());
                    replyArguments.push_back({0x20, found});
                    break;
                }
                case 0x16: {  // ReadDBList
                    const std::size_t start = U16(arg, 2);
                    // Also covers an empty list, so end - 1 below is not computed for a start past
                    // the last entry.
                    if (start >= dbs.size()) {
                        error = 5;
                        break;
                    }
                    // With five databases and a page of 2, start 0 reports last index 1, the more
                    // flag 0x80 and a count of 2. Start 4 reports last index 4, no flag and a
                    // count of 1.
                    const std::size_t end = std::min(dbs.size(), start + script_.listPage);
                    Bytes list;
                    PutU16(list, static_cast<std::uint16_t>(end - 1));
                    list.push_back(end < dbs.size() ? 0x80 : 0);
                    list.push_back(static_cast<std::uint8_t>(end - start));
                    for (std::size_t i = start; i < end; ++i) {
                        const Bytes info = DbInfo(dbs[i], static_cast<std::uint16_t>(i));
                        list.insert(list.end(), info.begin(), info.end());
                    }
                    replyArguments.push_back({0x20, list});
                    break;
                }
                case 0x1A: {  // DeleteDB
                    const std::string name = Text(arg, 2);
                    Database* db = findDb(name);
                    if (db == nullptr) {
                        error = 5;
                    } else if (db->open) {
                        error = 7;
                    } else {
                        // The pointer's distance from the start of the vector is the index to
                        // erase. The pointer must not be used after this.
                        dbs.erase(dbs.begin() + (db - dbs.data()));
                    }
                    break;
                }
                case 0x18: {  // CreateDB
                    const std::string name = Text(arg, 14);
                    if (findDb(name) != nullptr) {
                        error = 9;
                        break;
                    }
                    Database db;
                    db.creator = FourCc(arg, 0);
                    db.type = FourCc(arg, 4);
                    db.flags = U16(arg, 10);
                    db.version = U16(arg, 12);
                    db.name = name;
                    db.open = true;
                    dbs.push_back(db);
                    // The new database starts out open under this handle, so records can be
                    // written at once, and DeleteDB refuses it until CloseDB.
                    open.emplace_back(nextHandle, name);
                    replyArguments.push_back({0x20, {nextHandle}});
                    ++nextHandle;  // never reused within the session
                    break;
                }
                case 0x1C: {  // WriteAppBlock
                    Database* db = byHandle(arg.at(0));
                    if (db == nullptr) {
                        error = 6;
                        break;
                    }
                    db->appInfo.assign(arg.begin() + 4, arg.end());
                    break;
                }
                case 0x21: {  // WriteRecord
                    Database* db = byHandle(arg.at(0));
                    if (db == nullptr) {
                        error = 6;
                        break;
                    }
                    Record record;
                    record.uid = U32(arg, 2);
                    // A zero uid asks the device to choose one. The reply carries the uid in
                    // either case, so the desktop learns the assigned value.
                    if (record.uid == 0)
                        record.uid = nextUid++;
                    // Busy and deleted are dropped on the device.
                    record.attributes = arg.at(6) & 0x58;
                    record.category = arg.at(7);
                    record.data.assign(arg.begin() + 8, arg.end());
                    db->records.push_back(record);
                    Bytes uid;
                    PutU32(uid, record.uid);
                    replyArguments.push_back({0x20, uid});
                    break;
                }
                case 0x19: {  // CloseDB
                    Database* db = byHandle(arg.at(0));
                    if (db == nullptr) {
                        error = 6;
                        break;
                    }
                    db->open = false;
                    // Forgets the handle, so a later request that uses it gets error 6.
                    std::erase_if(open,
                                  [&](const auto& entry) { return entry.first == arg.at(0); });
                    break;
                }
                case 0x2A:  // AddSyncLogEntry
                    outcome_.log.push_back(Text(arg, 0));
                    break;
                case 0x2F:  // EndOfSync
                    // Replies here because the return skips the shared send below. Waiting
                    // afterwards shows whether the desktop closes its side once the sync is over.
                    outcome_.endCode = U16(arg, 0);
                    link->Send(id, Reply(function, 0));
                    outcome_.desktopClosed = link->WaitForClose();
                    return;
                default:
                    error = 2;
                    break;
            }
            // Arguments gathered before an error was set are left out, so an error reply carries
            // only its code.
            link->Send(
                id, Reply(function, error, error == 0 ? replyArguments : std::vector<Argument>{}));
        }
    } catch (const LinkGone&) {
        // LinkGone is no std::exception, so an ended or stalled link is not reported as broken.
        // That text is kept for a failed connect and for errors such as malformed frames or
        // requests.
        outcome_.desktopClosed = link->closed_;
    } catch (const std::exception& error) {
        outcome_.broken = error.what();
    }
}

}  // namespace fake_handheld
