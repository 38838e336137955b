// Changing a registry hive model (RegistryText.h) so that its text changes only where the
// change is: every other line keeps its bytes.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/wine/RegistryText.h"

namespace platform {

// Sets the REG_DWORD value `name` of the key `keyPath` (components separated by "\"):
// - an existing value (names compare case-insensitively; the last one when the file holds it
//   twice) is rewritten on its own line, keeping its name as spelled there and its line end;
// - otherwise the value is added below the last line of the key's last section that is not
//   blank (behind a blank line when that line is a hex value cut off after its continuation
//   "\", which would otherwise take the new line in as more of its data);
// - a key without a section gets one at the end of the document, in wineserver's form: a blank
//   line, the key line with `unixTime`, its "#time=" line and the value.
// The key line of an existing section is left as it is. Lines added, and a last line given the
// line end it lacked, end as the document's first line does (CR LF or LF).
void SetDwordValue(RegistryDocument& document, std::u16string_view keyPath,
                   std::u16string_view name, std::uint32_t value, std::int64_t unixTime);

}  // namespace platform
