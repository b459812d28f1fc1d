// greeter: the welcome screen shown while the main program starts. It shows the
// title on cyan for one second and ends by itself; it takes no input.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <iostream>
#include <string>

#include "base/command_line.h"
#include "greeter/greeter_layout.h"
#include "platform/qt/runtime_directory.h"

namespace {

constexpr const char* kUsage =
    "Usage: greeter\n"
    "  or:  greeter --help | --version\n"
    "\n"
    "Shows the title of Tallowmere on cyan for a second and ends by itself;\n"
    "funds starts it as it starts. It takes no arguments.\n"
    "\n"
    "  --help       print this text and exit\n"
    "  --version    print the version and exit\n";

struct CommandLine {
    bool help = false;
    bool version = false;
    bool valid = true;
    std::string problem;  // why the line does not read
};

// Each word is --help, -h, --version or a problem. Only the first problem is kept, and help or
// version are still noted after it. So "greeter x --help" ends with help, and "greeter -q x"
// reports "unknown option -q".
CommandLine parse(int argc, char** argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help" || word == "-h") {
            line.help = true;
        } else if (word == "--version") {
            line.version = true;
        } else if (line.valid) {
            line.valid = false;
            line.problem = (word.size() > 1 && word.front() == '-' ? "unknown option " : "greeter takes no arguments: ")
                + word;
        }
    }
    return line;
}

// Paints the whole window cyan on every paint event. The first paint also lays out the title and
// starts the one-second timer that ends the program.
class WelcomeWindow : public QWidget {
public:
    WelcomeWindow()
    {
        setWindowTitle(tallowmere::greeter::kWindowTitle);
        // Each paint fills the whole rectangle, so Qt need not clear the background before it.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 255, 255));
        // Later paints, for example after a resize, redraw with the stored font and position and
        // start no second timer.
        if (m_titleDrawn) {
            painter.setPen(Qt::red);
            painter.setFont(m_font);
            painter.drawText(m_position, tallowmere::greeter::kTitleText);
            return;
        }
        // The title is laid out once, for the size the window first shows with.
        const auto layout = tallowmere::greeter::LayoutTitle(width(), height());
        m_font = QFont("Times New Roman");
        m_font.setPixelSize(layout.fontHeight);
        m_font.setWeight(QFont::ExtraBold);
        // drawText places text by its baseline, so the ascent is added to put the top of the title
        // at the laid-out y.
        m_position = QPoint(layout.x, layout.y + QFontMetrics(m_font).ascent());
        painter.setPen(Qt::red);
        painter.setFont(m_font);
        painter.drawText(m_position, tallowmere::greeter::kTitleText);
        m_titleDrawn = true;
        // Quitting the event loop makes exec in main return, which ends the program.
        QTimer::singleShot(tallowmere::greeter::kShowMilliseconds, qApp, &QCoreApplication::quit);
    }

private:
    // Set by the first paint; it keeps the layout and the timer from happening more than once.
    bool m_titleDrawn = false;
    QFont m_font;
    QPoint m_position;
};

}  // namespace

int main(int argc, char** argv)
{
    const CommandLine line = parse(argc, argv);
    if (!line.valid && !line.help && !line.version)
        std::cerr << "greeter: " << line.problem << "\n";
    if (const auto status = tallowmere::StandardOptionsExit(line, kUsage))
        return *status;
    tallowmere::EnsureRuntimeDirectory();
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tallowmere");
    WelcomeWindow window;
    window.showMaximized();
    return application.exec();
}
