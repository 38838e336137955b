// The run time's I/O error code for a failure that the standard library reports as an
// error_code, so that brivelink-cli shows the run time's texts ("Fichier introuvable") for
// its own file operations too.
#pragma once

#include <system_error>

namespace cli {

int InOutCodeOf(const std::error_code& error);

}  // namespace cli
