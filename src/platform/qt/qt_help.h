// The help window: the program's help text, compiled in as a resource, shown in
// a browser that opens at the section of the keyword asked for. Which keyword
// belongs to which screen is decided by the help commands, not here.
#pragma once

#include <QWidget>

#include <memory>
#include <string>

#include "platform/help.h"

class QLineEdit;
class QTextBrowser;

namespace tallowmere {

// The anchor of a keyword's section in the help text ("demo. data" ->
// "demo-data"); empty for a keyword that has no section.
QString HelpAnchor(const std::string& keyword);

// The help text's own sections, beside the keywords' ones.
inline constexpr const char* kHelpContentsAnchor = "contents";
inline constexpr const char* kHelpOnHelpAnchor = "help-on-help";

// A browser under a tool bar with Contents, Back, Forward and a find box. Its
// title names the section it shows.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    HelpWindow();

    void showAnchor(const QString& anchor);
    QTextBrowser& browser() { return *m_browser; }

private:
    void findNext();
    void updateTitle();

    QTextBrowser* m_browser;
    QLineEdit* m_find;
};

// Opens one help window on first use and reuses it; quit() closes it. Asked for
// while a modal dialog is open, the window is made modal itself, so that it
// can be read and closed without closing the dialog first.
class QtHelp : public Help {
public:
    QtHelp();
    ~QtHelp() override;
    QtHelp(const QtHelp&) = delete;
    QtHelp& operator=(const QtHelp&) = delete;

    void showTopic(const std::string& keyword) override;
    void showContents() override;
    void showHelpOnHelp() override;
    void quit() override;

    // The window, or null before help was first asked for.
    HelpWindow* window() const { return m_window.get(); }

private:
    void open(const QString& anchor);

    std::unique_ptr<HelpWindow> m_window;
};

}  // namespace tallowmere
