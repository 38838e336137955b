// The waiting panel of "Send to Handheld" as the model (SendToHandheld.h) sees it; each window
// makes it from form/SendPanelDesign.h. The model calls it on the window's thread only.
#pragma once

#include <string>

namespace form {

// What the panel shows.
struct SendPanelText {
    std::string status;    // SendStatusLabel
    std::string progress;  // SendProgressLabel: its lines, '\n' between them

    bool operator==(const SendPanelText&) const = default;
};

class SendView {
public:
    virtual ~SendView() = default;

    // Opens the panel, or changes what it shows when it is open. While it is open the main
    // window takes no input; its Cancel button goes to SendToHandheld::CancelClick.
    virtual void ShowSendPanel(const SendPanelText& text) = 0;
    // Closes the panel; the main window takes input again.
    virtual void CloseSendPanel() = 0;
    // OutcomeLabel: what the send did ("telia installed for Ben Okafor"); empty clears it.
    virtual void ShowSendOutcome(const std::string& text) = 0;
};

}  // namespace form
