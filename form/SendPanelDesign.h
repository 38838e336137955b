// The design of the waiting panel of "Send to Handheld" (SendToHandheld.h), written once like
// the main window's (WindowDesign.h): a small window of its own above the main one, which takes
// no input while it shows. Both windows make its controls from this table.
//
//   SendStatusLabel    where to point the handheld while waiting, then whose handheld it is
//   SendProgressLabel  one line per database: waiting, sending, installed, left alone, failed
//   ButtonCancelSend   cancels the wait or the session
#pragma once

#include <array>
#include <string_view>

#include "form/WindowDesign.h"

namespace form::send_design {

inline constexpr const char* kCaption = "Send to Handheld";
inline constexpr int kClientWidth = 336;
inline constexpr int kClientHeight = 164;
// The lines of the progress label; the panel shows the latest ones when there are more.
inline constexpr std::size_t kProgressLines = 4;

// clang-format off
inline constexpr std::array<design::Control, 3> kControls{{
    // name               kind                               parent left top   w    h   tab caption   line
    {"SendStatusLabel",   design::ControlKind::kTextLines,   "",    { 12,  10, 312,  52}, 0, "",       0},
    {"SendProgressLabel", design::ControlKind::kTextLines,   "",    { 12,  66, 312,  56}, 0, "",       0},
    {"ButtonCancelSend",  design::ControlKind::kButton,      "",    {128, 130,  80,  25}, 1, "Cancel", 0},
}};
// clang-format on

constexpr const design::Control& Find(std::string_view name) {
    for (const design::Control& control : kControls) {
        if (name == control.name)
            return control;
    }
    throw "no control of that name";
}

constexpr int IndexOf(std::string_view name) {
    return static_cast<int>(&Find(name) - kControls.data());
}

}  // namespace form::send_design
