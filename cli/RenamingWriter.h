// Writes files for a batch: each file's bytes go to a hidden temporary file beside the target,
// which replaces the target only once complete, so a failure never leaves a partial file under
// the target's name. Unlike platform::AtomicFileWriter it does not flush every file to disk
// before the rename: for ten thousand small files one flush each costs some fifty times the
// writing itself. A file is therefore as durable as one written by cp.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace cli {

class RenamingWriter {
public:
    RenamingWriter();

    // Writes `bytes` as the file `path`, replacing it. Throws FileCreateError naming `path`
    // when the temporary file cannot be made, InOutError when writing or renaming fails.
    void Write(const std::string& path, std::span<const std::uint8_t> bytes);

private:
    std::string token_;  // random, so that two runs never pick the same temporary name
    unsigned long count_ = 0;
};

}  // namespace cli
