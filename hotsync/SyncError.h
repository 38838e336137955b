// What can go wrong in a HotSync session, each a platform::RunError whose words are built in
// SyncError.cpp and nowhere else. A session that raises one of these has closed its link.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/RunError.h"

namespace hotsync {

class SyncError : public platform::RunError {
public:
    using platform::RunError::RunError;
};

// A frame whose header announces more than a HotSync packet may carry (1 MiB).
class FrameTooLargeError : public SyncError {
public:
    explicit FrameTooLargeError(std::uint32_t length);
};

// Bytes from the handheld that break the protocol: a greeting of the wrong kind or size, a
// reply to another request, an argument that runs past its packet, a reply too short.
class ProtocolError : public SyncError {
public:
    explicit ProtocolError(const std::string& what);
};

// Nothing (or not a whole packet) came from the handheld within the silence limit.
class HandheldSilentError : public SyncError {
public:
    explicit HandheldSilentError(std::chrono::milliseconds limit);
};

// The handheld closed the connection before the session's end.
class LinkDroppedError : public SyncError {
public:
    LinkDroppedError();
};

// The handheld answered a request with a DLP error, named in words by DlpErrorWords.
class DlpError : public SyncError {
public:
    explicit DlpError(std::uint16_t code);
    std::uint16_t code() const noexcept { return code_; }

private:
    std::uint16_t code_;
};

// The handheld's user cancelled the sync there (DLP error "cancel sync").
class HandheldCancelledError : public SyncError {
public:
    HandheldCancelledError();
};

// The session was stopped on this computer (Ctrl+C, the Cancel button).
class StoppedError : public SyncError {
public:
    StoppedError();
};

// A database to send that cannot be taken apart ("not a Palm database: ...").
class DatabaseFormatError : public SyncError {
public:
    explicit DatabaseFormatError(const std::string& what);
};

// "the handheld's memory is full" for DLP error 3; "DLP error 0x2904" for a code it does not
// name.
std::string DlpErrorWords(std::uint16_t code);

// "the handheld already holds a database named telia (type DATA, creator memo); it was left as
// it is"; `name`, `type` and `creator` as the handheld gave them (UTF-8).
std::string LeftAloneWords(const std::string& name, const std::string& type,
                           const std::string& creator);

}  // namespace hotsync
