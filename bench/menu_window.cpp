// The floor of a Qt program that shows any text: a window with a one-item menu
// bar, which loads the font machinery the bare window never touches. It ends
// once painted.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <cstdio>

class Client : public QWidget {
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
    QMainWindow window;
    window.menuBar()->addMenu("&File")->addAction("&Exit");
    window.setCentralWidget(new Client);
    window.resize(1024, 740);
    window.show();
    return application.exec();
}
