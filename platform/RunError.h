// Run-time errors of the program. Every failure that is not reported by a message box of
// the program's own travels as one of these exceptions to the standard error box, which
// shows its message. The texts are those of the French run time the program was made with;
// they are built in RunError.cpp and nowhere else.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

// Base of all run-time errors; what() is the text the error box shows.
class RunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failed file or directory operation, carrying the system error code (Windows numbering:
// 2 file not found, 3 path not found, 4 too many open files, 5 access denied, 100 read past
// the end, 101 disk full, ...).
class InOutError : public RunError {
public:
    explicit InOutError(int code);
    int code() const noexcept { return code_; }

private:
    int code_;
};

// A file stream that cannot open its file for reading.
class FileOpenError : public RunError {
public:
    explicit FileOpenError(const std::string& fileName);
};

// A file stream that cannot create its file.
class FileCreateError : public RunError {
public:
    explicit FileCreateError(const std::string& fileName);
};

// A file larger than any real file of its kind: it is refused unread, so that a hostile one
// costs neither the time nor the memory of reading it. The program's own text, in English.
class FileTooLargeError : public RunError {
public:
    FileTooLargeError(const std::string& kind, std::uint64_t limit);
};

// A setting that could not be written (SettingsStore::Key::WriteDword), and why, in the
// program's own words, in English: "Wine's server for the prefix does not answer".
class SettingWriteError : public RunError {
public:
    enum class Why {
        kHiveLocked,      // user.reg missing, or held by another of our programs past the wait
        kHiveUnreadable,  // user.reg could not be read or is no registry file
        kHiveUnwritten,   // user.reg could not be written (a full disk, a read-only file)
        kServerSilent,    // the prefix's wineserver does not answer
        kWineUnfinished,  // "wine reg add" could not start, was killed or ran out of time
    };
    explicit SettingWriteError(Why why);
    // "wine reg add" ended with a status other than 0.
    static SettingWriteError WineStatus(int status);

private:
    explicit SettingWriteError(const std::string& message) : RunError(message) {}
};

// A value left its declared range.
class RangeError : public RunError {
public:
    RangeError();

protected:
    explicit RangeError(const std::string& message) : RunError(message) {}
};

// A network code too large for where it goes, named with its value and its largest: an MNC
// above 255 (one byte of a logo database) or an MCC above 999 (three digits).
class CodeRangeError : public RangeError {
public:
    CodeRangeError(const std::string& code, unsigned value, unsigned largest);
};

// An integer computation overflowed.
class OverflowError : public RunError {
public:
    OverflowError();
};

// A call that the program's callers rule out before they make it, or an encoder whose output
// slipped from its layout: a fault of the program, not of a file or of the user. Its text names
// the fault, in English.
class ProgramFault : public RunError {
public:
    enum class What {
        kNoLogoKindToRead,            // a reader asked for the kind of no logo
        kUnknownLogoFormat,           // a writer asked for a format it does not have
        kOperatorLogoWithoutNetwork,  // an operator logo file asked of a logo without codes
        kLogoFileLayoutSlipped,       // a logo file's bytes not of the format's size
        kLogoDatabaseLayoutSlipped,   // a logo database's parts not at their offsets
    };
    explicit ProgramFault(What what);
};

// A failed network operation: what was being done and the system's reason ("cannot listen on
// port 14238: permission denied").
class NetworkError : public RunError {
public:
    NetworkError(const std::string& operation, const std::string& reason);

protected:
    explicit NetworkError(const std::string& message) : RunError(message) {}
};

// The TCP port asked for is held by another program. The program's own text, in English.
class PortInUseError : public NetworkError {
public:
    explicit PortInUseError(std::uint16_t port);
    std::uint16_t port() const noexcept { return port_; }

private:
    std::uint16_t port_;
};

// The peer closed or reset the connection while something was still to be sent.
class ConnectionClosedError : public NetworkError {
public:
    ConnectionClosedError();
};

// Nothing listens at the port connected to.
class ConnectionRefusedError : public NetworkError {
public:
    explicit ConnectionRefusedError(std::uint16_t port);
};

// Well-known I/O error codes.
namespace io_code {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kNotReady = 21;
inline constexpr int kReadPastEnd = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kInvalidNumericInput = 106;
}  // namespace io_code

// The message of the I/O error with the given code.
std::string InOutMessage(int code);

// The I/O error code for a POSIX errno value.
int InOutCodeFromErrno(int errnoValue);

// Raises InOutError with the code for a POSIX errno value.
[[noreturn]] void ThrowErrno(int errnoValue);

// The text of the standard error box for an exception message: the message, followed by a
// full stop when its last character sorts after "." (so "Disque plein" gains one and
// "Fichier introuvable." does not).
std::string ErrorBoxText(const std::string& message);

}  // namespace platform
