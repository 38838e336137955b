// The waiting panel of "Send to Handheld" on Qt: a small window above the main one, made from
// form/SendPanelDesign.h, that holds the main window's input while it shows (window-modal,
// without an event loop of its own). Its Cancel, Escape and its close box all cancel the send;
// the panel goes when the model closes it, once the send has ended.
#pragma once

#include <QDialog>
#include <functional>

#include "form/SendView.h"

class QLabel;
class QPushButton;

namespace ui {

class SendPanel : public QDialog {
public:
    SendPanel(QWidget& window, std::function<void()> cancel);

    void Show(const form::SendPanelText& text);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> cancel_;
    QLabel* status_ = nullptr;
    QLabel* progress_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace ui
