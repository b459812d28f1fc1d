// greeter: the welcome screen shown while the main program starts. It shows the
// title on cyan for one second and ends by itself; it takes no input.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "greeter/greeter_layout.h"
#include "platform/qt/runtime_directory.h"

namespace {

class WelcomeWindow : public QWidget {
public:
    WelcomeWindow()
    {
        setWindowTitle(tallowmere::greeter::kWindowTitle);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 255, 255));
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
        m_position = QPoint(layout.x, layout.y + QFontMetrics(m_font).ascent());
        painter.setPen(Qt::red);
        painter.setFont(m_font);
        painter.drawText(m_position, tallowmere::greeter::kTitleText);
        m_titleDrawn = true;
        QTimer::singleShot(tallowmere::greeter::kShowMilliseconds, qApp, &QCoreApplication::quit);
    }

private:
    bool m_titleDrawn = false;
    QFont m_font;
    QPoint m_position;
};

}  // namespace

int main(int argc, char** argv)
{
    tallowmere::EnsureRuntimeDirectory();
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tallowmere");
    WelcomeWindow window;
    window.showMaximized();
    return application.exec();
}
