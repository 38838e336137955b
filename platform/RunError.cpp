/*
 * Builds the message of a run-time error while the exception is being constructed, so that what()
 * needs no further work later. A failed system call goes from ThrowErrno through
 * InOutCodeFromErrno to an InOutError, whose constructor takes its text from InOutMessage. The
 * other constructors pick a fixed text or assemble one from their arguments. ErrorBoxText is
 * applied afterwards, to a finished message, and nothing here keeps state between calls.
 */
#include "platform/RunError.h"

#include <cerrno>

namespace platform {

namespace {

// The format must contain "%s": without it find returns npos and replace throws std::out_of_range.
// Only the first one is replaced and the name goes in as it is, so a percent sign in a file name
// has no effect.
std::string WithName(const char* format, const std::string& name) {
    std::string text = format;
    text.replace(text.find("%s"), 2, name);
    return text;
}

}  // namespace

std::string InOutMessage(int code) {
    switch (code) {
        case io_code::kFileNotFound:
            return "Fichier introuvable";
        case io_code::kPathNotFound:
            return "Nom de fichier incorrect";
        case io_code::kTooManyOpenFiles:
            return "Trop de fichiers ouverts";
        case io_code::kAccessDenied:
            return "Accès au fichier refusé";
        case io_code::kReadPastEnd:
            return "Lecture au-delà de la fin de fichier";
        case io_code::kDiskFull:
            return "Disque plein";
        case io_code::kInvalidNumericInput:
            return "Saisie numérique incorrecte";
        default:
            // Codes without a text of their own show their number, kNotReady among them: "Erreur
            // E/S 21".
            return "Erreur E/S " + std::to_string(code);
    }
}

// Takes the value as an argument instead of reading errno, which later calls may already have
// changed.
[[noreturn]] void ThrowErrno(int errnoValue) {
    throw InOutError(InOutCodeFromErrno(errnoValue));
}

int InOutCodeFromErrno(int errnoValue) {
    switch (errnoValue) {
        case ENOENT:
            return io_code::kFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return io_code::kPathNotFound;
        case EMFILE:
        case ENFILE:
            return io_code::kTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case EBUSY:
            return io_code::kAccessDenied;
        case ENOSPC:
        // A write beyond the file size limit fails with EFBIG and so reads as a full disk.
        case EFBIG:
#ifdef EDQUOT  // not in the Windows C run time
        case EDQUOT:
#endif
            return io_code::kDiskFull;
        // A device that is gone or has no medium: Windows reports its drives as not ready.
        // Passed through, EIO (5) would read as "Accès au fichier refusé".
        case EIO:
        case ENXIO:
        case ENODEV:
#ifdef ENOMEDIUM
        case ENOMEDIUM:
#endif
            return io_code::kNotReady;
        default:
            // An unlisted errno keeps its number as the code: EINVAL, 22 on Linux, becomes "Erreur
            // E/S 22".
            return errnoValue;
    }
}

InOutError::InOutError(int code) : RunError(InOutMessage(code)), code_(code) {}

FileOpenError::FileOpenError(const std::string& fileName)
    : RunError(WithName("Impossible d'ouvrir le fichier %s", fileName)) {}

FileCreateError::FileCreateError(const std::string& fileName)
    : RunError(WithName("Impossible de créer le fichier %s", fileName)) {}

// The limit is in bytes and the division rounds down: 16777216 gives "over 16 MiB", 1572864 gives
// "over 1 MiB".
FileTooLargeError::FileTooLargeError(const std::string& kind, std::uint64_t limit)
    : RunError("larger than any " + kind + " (over " + std::to_string(limit / (1024 * 1024)) +
               " MiB), not read") {}

RangeError::RangeError() : RunError("Erreur de vérification d'étendue") {}

namespace {

std::string ProgramFaultText(ProgramFault::What what) {
    switch (what) {
        case ProgramFault::What::kNoLogoKindToRead:
            return "no logo kind to read";
        case ProgramFault::What::kUnknownLogoFormat:
            return "unknown logo format";
        case ProgramFault::What::kOperatorLogoWithoutNetwork:
            return "an operator logo needs its network's MCC and MNC";
        case ProgramFault::What::kLogoFileLayoutSlipped:
            return "logo file layout slipped";
        case ProgramFault::What::kLogoDatabaseLayoutSlipped:
            return "logo database layout slipped";
    }
    // Reached only by a value that is none of the enumerators; with no default above, compilers
    // can warn of an enumerator left without a case.
    return "program fault";
}

}  // namespace

ProgramFault::ProgramFault(What what) : RunError(ProgramFaultText(what)) {}

// Remains catchable as a RangeError. "MNC", 300 and 255 give "MNC 300 is above 255, the largest an
// operator logo can carry".
CodeRangeError::CodeRangeError(const std::string& code, unsigned value, unsigned largest)
    : RangeError(code + " " + std::to_string(value) + " is above " + std::to_string(largest) +
                 ", the largest an operator logo can carry") {}

namespace {

std::string SettingWriteText(SettingWriteError::Why why) {
    switch (why) {
        case SettingWriteError::Why::kHiveLocked:
            return "the Wine prefix's user.reg is missing or held by another program";
        case SettingWriteError::Why::kHiveUnreadable:
            return "the Wine prefix's user.reg could not be read";
        case SettingWriteError::Why::kHiveUnwritten:
            return "the Wine prefix's user.reg could not be written";
        case SettingWriteError::Why::kServerSilent:
            return "the Wine prefix's wineserver does not answer";
        case SettingWriteError::Why::kWineUnfinished:
            return "wine reg add did not finish";
    }
    return "the setting could not be written";
}

}  // namespace

SettingWriteError::SettingWriteError(Why why) : RunError(SettingWriteText(why)) {}

// Uses the private string constructor, since this text carries a number that no Why can hold.
SettingWriteError SettingWriteError::WineStatus(int status) {
    return SettingWriteError("wine reg add ended with status " + std::to_string(status));
}

OverflowError::OverflowError() : RunError("Débordement d'entier") {}

NetworkError::NetworkError(const std::string& operation, const std::string& reason)
    : RunError(operation + ": " + reason) {}

// Passes a whole sentence to the protected constructor, avoiding the "operation: reason" form.
PortInUseError::PortInUseError(std::uint16_t port)
    : NetworkError("port " + std::to_string(port) + " is in use"), port_(port) {}

ConnectionClosedError::ConnectionClosedError()
    : NetworkError("the connection was closed by the other side") {}

ConnectionRefusedError::ConnectionRefusedError(std::uint16_t port)
    : NetworkError("nothing listens on port " + std::to_string(port)) {}

std::string ErrorBoxText(const std::string& message) {
    // The empty test comes first because back() needs a character. The cast matters where char is
    // signed: the last UTF-8 byte of "refusé", 0xA9, would be negative and gain no full stop. A
    // message ending in "!" or ")" sorts below "." and stays unchanged.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
}

}  // namespace platform
