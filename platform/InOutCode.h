// The run time's I/O error code for a failure that the standard library reports as an
// error_code, so that file operations done through the standard library show the run
// time's texts ("Fichier introuvable") too.
#pragma once

#include <system_error>

namespace platform {

int InOutCodeOf(const std::error_code& error);

}  // namespace platform
