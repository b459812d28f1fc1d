// The floor of funds' first screen: what a Qt program pays to show the least
// that screen needs, a 1024x733 main window with a menu bar of 8 menus and 64
// items and a client that paints 30 lines of text in Liberation Sans. It ends
// once painted, as `funds --bench-startup` does.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include <cstdio>

class Client : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 255, 255));
        QFont font("Liberation Sans");
        font.setPixelSize(16);
        painter.setFont(font);
        for (int line = 0; line < 30; ++line)
            painter.drawText(20, 22 + 23 * line, QString("Line %1 of the first screen of a portfolio").arg(line + 1));
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(0, qApp, [] {
                // The moment the window is up: startup_probe takes its time here.
                std::puts("painted");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
    }

private:
    bool m_painted = false;
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    for (int menu = 0; menu < 8; ++menu) {
        QMenu* popup = window.menuBar()->addMenu(QString("Menu &%1").arg(menu + 1));
        for (int item = 0; item < 8; ++item)
            popup->addAction(QString("Item &%1 of menu %2").arg(item + 1).arg(menu + 1));
    }
    window.setCentralWidget(new Client);
    window.resize(1024, 733);
    window.show();
    return application.exec();
}
