/*
 * Builds the words of the session's errors, so that a caller can show an exception's text as it
 * stands. The constructors pass finished sentences to the SyncError base; DLP codes are turned
 * into words by DlpErrorWords and time limits by Seconds.
 */
#include "hotsync/SyncError.h"

#include <cstdio>

#include "hotsync/DlpLayout.h"

namespace hotsync {

// Gives words for any code: one without a case of its own falls to the default, which shows the
// number instead of failing.
std::string DlpErrorWords(std::uint16_t code) {
    using namespace dlp::error;
    switch (code) {
        case kSystem:
            return "the handheld reported a system error";
        case kIllegalRequest:
            return "the handheld does not know that request";
        case kMemory:
            return "the handheld's memory is full";
        case kParameter:
            return "the handheld refused a parameter of the request";
        case kNotFound:
            return "the handheld has no such database or record";
        case kNoneOpen:
            return "no database is open on the handheld";
        case kDatabaseOpen:
            return "the database is open on the handheld";
        case kTooManyOpen:
            return "too many databases are open on the handheld";
        case kAlreadyExists:
            return "the handheld already has a database of that name";
        case kCannotOpen:
            return "the handheld cannot open the database";
        case kRecordDeleted:
            return "the record was deleted on the handheld";
        case kRecordBusy:
            return "the record is busy on the handheld";
        case kNotSupported:
            return "the handheld does not support that operation";
        case kReadOnly:
            return "the database is read-only on the handheld";
        case kNotEnoughSpace:
            return "the handheld has not enough space";
        case kLimitExceeded:
            return "a limit of the handheld was exceeded";
        case kCancelSync:
            return "the sync was cancelled on the handheld";
        case kBadWrapper:
            return "the handheld could not read the request";
        case kArgumentMissing:
            return "the handheld missed an argument of the request";
        case kArgumentSize:
            return "the handheld found an argument of the wrong size";
        default: {
            char text[24];
            // A 16-bit code takes at most four hex digits, so the text is 16 characters and its
            // terminator, which fits in the 24 bytes. Smaller codes are padded with zeros: 0x7F
            // becomes "DLP error 0x007F".
            std::snprintf(text, sizeof text, "DLP error 0x%04X", code);
            return text;
        }
    }
}

std::string LeftAloneWords(const std::string& name, const std::string& type,
                           const std::string& creator) {
    // The three strings go in unchanged, so an empty type or creator leaves a gap in the sentence.
    return "the handheld already holds a database named " + name + " (type " + type + ", creator " +
           creator + "); it was left as it is";
}

FrameTooLargeError::FrameTooLargeError(std::uint32_t length)
    : SyncError("the handheld announced a packet of " + std::to_string(length) +
                " bytes, more than the 1 MiB a HotSync packet may hold") {}

ProtocolError::ProtocolError(const std::string& what)
    : SyncError("the handheld broke the HotSync protocol: " + what) {}

namespace {

// "30 s", "0.25 s".
std::string Seconds(std::chrono::milliseconds limit) {
    // Whole seconds come from the division, the fraction from the remainder. 250 ms gives "0",
    // then ".250", trimmed to ".25", so "0.25 s"; 30000 ms has no remainder and gives "30 s".
    const long long ms = limit.count();
    std::string text = std::to_string(ms / 1000);
    if (ms % 1000 != 0) {
        char fraction[8];
        // Padding to three digits keeps the place value: 1050 ms leaves 50, written ".050" and
        // trimmed to ".05", so the result is "1.05 s" and not "1.5 s".
        std::snprintf(fraction, sizeof fraction, ".%03lld", ms % 1000);
        std::string digits = fraction;
        // The remainder is not zero here, so a digit other than 0 stops the loop before it reaches
        // the point.
        while (digits.back() == '0')
            digits.pop_back();
        text += digits;
    }
    return text + " s";
}

}  // namespace

// `limit` is the whole time allowed, not the time left when the wait ended, so the words name the
// full limit.
HandheldSilentError::HandheldSilentError(std::chrono::milliseconds limit)
    : SyncError("the handheld fell silent (no answer for " + Seconds(limit) + ")") {}

LinkDroppedError::LinkDroppedError() : SyncError("the handheld ended the connection") {}

// The code is kept beside its words so that a handler can branch on the number without reading the
// text.
DlpError::DlpError(std::uint16_t code) : SyncError(DlpErrorWords(code)), code_(code) {}

// This is not a DlpError, so a handler for DlpError does not catch it, though the words are the
// same as for that code.
HandheldCancelledError::HandheldCancelledError()
    : SyncError(DlpErrorWords(dlp::error::kCancelSync)) {}

DatabaseFormatError::DatabaseFormatError(const std::string& what)
    : SyncError("not a Palm database: " + what) {}

StoppedError::StoppedError() : SyncError("the sync was stopped on this computer") {}

}  // namespace hotsync
