// The floor every Qt program pays: an empty window that ends once it is painted
// (and says so on its standard output, for startup_probe).
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QTimer::singleShot(0, qApp, [] {
            // The moment the window is up: startup_probe takes its time here.
            std::puts("painted");
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    Window window;
    window.resize(1024, 714);
    window.show();
    return application.exec();
}
