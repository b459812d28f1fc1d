#include "platform/qt/text_window_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "base/errors.h"
#include "platform/qt/painting.h"

namespace tallowmere {

namespace {
constexpr int kInitialRows = 25;
}

TextWindowWidget::TextWindowWidget()
{
    setWindowTitle("Tallowmere - Supplementary Screen");
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    move(1, 1);
    m_buffer.setBellHandler([] { QApplication::beep(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), [this] { viewport()->update(); });
}

// Sized for 80 columns when first shown: measuring the font before that would
// load it at start-up, which most runs never need.
void TextWindowWidget::layOut()
{
    if (m_laidOut)
        return;
    m_laidOut = true;
    const QSize cell = TextWindowCellSize(TextWindowFont());
    const int width = cell.width() * TextBuffer::kColumns + 4 + verticalScrollBar()->sizeHint().width();
    resize(width + 2 * frameWidth(), cell.height() * kInitialRows + 2 * frameWidth());
    setMinimumWidth(width / 2);
    updateScrollRange();
}

int TextWindowWidget::visibleRows() const
{
    return std::max(1, viewport()->height() / TextWindowCellSize(TextWindowFont()).height());
}

void TextWindowWidget::updateScrollRange()
{
    verticalScrollBar()->setRange(1, std::max(1, TextBuffer::kLines - visibleRows() + 1));
    verticalScrollBar()->setPageStep(visibleRows());
}

void TextWindowWidget::followCursor()
{
    if (!m_laidOut)
        return;
    const int first = verticalScrollBar()->value();
    const int rows = visibleRows();
    if (m_buffer.line() < first)
        verticalScrollBar()->setValue(m_buffer.line());
    else if (m_buffer.line() >= first + rows)
        verticalScrollBar()->setValue(m_buffer.line() - rows + 1);
    viewport()->update();
}

void TextWindowWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    PaintTextBuffer(painter, viewport()->rect(), m_buffer, verticalScrollBar()->value(), visibleRows() + 1,
                    m_loop != nullptr);
}

void TextWindowWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (!m_laidOut)
        return;
    updateScrollRange();
    followCursor();
}

void TextWindowWidget::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+C and Ctrl+Break are ordinary keys here: they never end the program.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_keys.push_back(kKeyEnter);
        break;
    case Qt::Key_Escape:
        m_keys.push_back(kKeyEscape);
        break;
    case Qt::Key_Backspace:
        m_keys.push_back('\b');
        break;
    // Listings end by telling the user to page back through them; paging
    // moves the view only and is no answer to a read.
    case Qt::Key_PageUp:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
    case Qt::Key_PageDown:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
    default: {
        // Typed characters go in as UTF-8, byte by byte; control characters are dropped.
        for (const char32_t character : event->text().toUcs4()) {
            if (character < 32 || character == 127)
                continue;
            for (char byte : ToProgramText(QString::fromUcs4(&character, 1)))
                m_keys.push_back(byte);
        }
        break;
    }
    }
    if (m_loop && !m_keys.empty())
        m_loop->quit();
}

void TextWindowWidget::closeEvent(QCloseEvent* event)
{
    // The window lives as long as the program; closing it only hides it.
    event->ignore();
    showMinimized();
}

void TextWindowWidget::reveal()
{
    layOut();
    if (!isVisible())
        show();
    followCursor();
}

void TextWindowWidget::waitForKey()
{
    if (!m_keys.empty() || m_aborted)
        return;
    reveal();
    raise();
    activateWindow();
    QEventLoop loop;
    m_loop = &loop;
    viewport()->update();
    loop.exec();
    m_loop = nullptr;
    viewport()->update();
}

void TextWindowWidget::bringForward()
{
    if (!waiting())
        return;
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TextWindowWidget::abortInput()
{
    m_aborted = true;
    if (m_loop)
        m_loop->quit();
}

std::string TextWindowWidget::readLine()
{
    std::string line;
    for (;;) {
        waitForKey();
        if (m_aborted)
            return line;
        const char key = m_keys.front();
        m_keys.pop_front();
        if (key == kKeyEnter) {
            m_buffer.lineEnd();
            followCursor();
            return line;
        }
        if (key == '\b') {
            // Backspace takes back a whole character, all of its bytes.
            while (!line.empty()) {
                const bool continuation = (static_cast<unsigned char>(line.back()) & 0xC0) == 0x80;
                line.pop_back();
                m_buffer.eraseBack();
                if (!continuation)
                    break;
            }
        } else if (key != kKeyEscape && line.size() < 255) {
            line += key;
            m_buffer.write(std::string_view(&key, 1));
        }
        followCursor();
    }
}

char TextWindowWidget::readKey()
{
    waitForKey();
    if (m_aborted || m_keys.empty())
        return kKeyEscape;
    const char key = m_keys.front();
    m_keys.pop_front();
    return key;
}

namespace {

// The program is ending while the operation waits for an answer: what was typed
// so far is no answer, so the operation goes no further and stores nothing.
void giveUpWhenAborted(const TextWindowWidget& widget)
{
    if (widget.aborted())
        throw CommandError("The program was closed while it waited for an answer.");
}

}  // namespace

std::string QtTextWindow::readLine()
{
    std::string line = m_widget.readLine();
    giveUpWhenAborted(m_widget);
    return line;
}

char QtTextWindow::readKey()
{
    const char key = m_widget.readKey();
    giveUpWhenAborted(m_widget);
    return key;
}

void QtTextWindow::gotoXY(int column, int line)
{
    m_widget.buffer().gotoXY(column, line);
    m_widget.followCursor();
}

void QtTextWindow::write(std::string_view text)
{
    // A bell alone only sounds; anything else is shown.
    if (text.find_first_not_of('\a') != std::string_view::npos)
        m_widget.reveal();
    m_widget.buffer().write(text);
    m_widget.followCursor();
}

void QtTextWindow::lineEnd()
{
    m_widget.buffer().lineEnd();
    m_widget.followCursor();
}

bool QtTextWindow::keyWaiting()
{
    QCoreApplication::processEvents();
    return m_widget.keyWaiting();
}

void QtTextWindow::clear()
{
    m_widget.buffer().clear();
    m_widget.followCursor();
}

void QtTextWindow::bringToTop()
{
    m_widget.reveal();
    if (m_widget.isMinimized())
        m_widget.showNormal();
    m_widget.raise();
    m_widget.activateWindow();
}

}  // namespace tallowmere
