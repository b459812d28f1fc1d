// The supplementary text window "Tallowmere - Supplementary Screen": an
// 80-column character window over a 700-line buffer that follows the cursor,
// with line and key input read in a nested event loop so that the program stays
// painted while it waits.
#pragma once

#include <QAbstractScrollArea>

#include <deque>
#include <string>

#include "platform/text_buffer.h"
#include "platform/text_window.h"

class QEventLoop;

namespace tallowmere {

class TextWindowWidget : public QAbstractScrollArea {
public:
    TextWindowWidget();

    TextBuffer& buffer() { return m_buffer; }
    // Scrolls so that the cursor line is in view and repaints.
    void followCursor();
    // Waits for a typed line (echoed) or a key. Both return early, empty, when
    // the program ends while they wait (see abortInput).
    std::string readLine();
    char readKey();
    bool keyWaiting() const { return !m_keys.empty(); }
    // True while a read waits for the user.
    bool waiting() const { return m_loop != nullptr; }
    // Brings the window in front of the others when a read waits in it.
    void bringForward();
    // Ends a waiting read, and every later one, for the end of the program:
    // the read gives up the operation that asked (TextWindow reads throw).
    void abortInput();
    bool aborted() const { return m_aborted; }
    // The window is created at start-up but first shown when it has something to
    // show or to ask, so that a start without questions costs no second window.
    void reveal();

    int visibleRows() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void updateScrollRange();
    void waitForKey();

    TextBuffer m_buffer;
    std::deque<char> m_keys;
    QEventLoop* m_loop = nullptr;
    bool m_aborted = false;
    bool m_laidOut = false;
};

class QtTextWindow : public TextWindow {
public:
    explicit QtTextWindow(TextWindowWidget& widget)
        : m_widget(widget)
    {
    }
    void gotoXY(int column, int line) override;
    void write(std::string_view text) override;
    void lineEnd() override;
    std::string readLine() override;
    char readKey() override;
    bool keyWaiting() override;
    void clear() override;
    int whereX() const override { return m_widget.buffer().column(); }
    int whereY() const override { return m_widget.buffer().line(); }
    void bringToTop() override;

private:
    TextWindowWidget& m_widget;
};

}  // namespace tallowmere
