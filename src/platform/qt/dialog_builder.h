// Builds Qt dialogs from the dialog templates of the resources and exchanges the
// transfer record with their controls. One builder serves every dialog: the
// template's places give the rows and columns of a Qt grid layout, and the
// dialog is sized to its texts, so that no label is cut.
#pragma once

#include <QDialog>
#include <QSpacerItem>

#include <functional>
#include <map>

#include "platform/dialogs.h"
#include "resources/dialog_template.h"

namespace tallowmere {

// A dialog made from a template. Control values go in and out by number.
class TemplateDialog : public QDialog {
public:
    TemplateDialog(const DialogTemplate& dialog, QWidget* parent, std::function<void()> help);
    void load(const TransferRecord& transfer);
    void store(TransferRecord& transfer) const;
    QWidget* control(int id) const;
    // The caption, with room for it in the dialog's width.
    void setCaption(const QString& caption);
    // The number of the push button that closed the dialog.
    int pressedButton() const { return m_pressed; }

private:
    const DialogTemplate& m_template;
    std::map<int, QWidget*> m_controls;
    int m_pressed = 0;
    QSpacerItem* m_captionRoom = nullptr;
};

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent)
        : m_parent(parent)
    {
    }
    DialogResult run(int number, TransferRecord& transfer, const std::function<void()>& help) override;
    Answer askYesNo(const std::string& caption, const std::string& text) override;
    Answer confirmRemoval(const std::string& caption, const std::string& text) override;
    void showMessage(const std::string& caption, const std::string& text) override;
    DialogResult inputBox(const std::string& caption, const std::string& prompt, std::string& text,
                          int maxLength) override;

private:
    QWidget* m_parent;
};

}  // namespace tallowmere
