// The floor every Qt program pays: an empty window that ends once it is painted.
#include <QApplication>
#include <QTimer>
#include <QWidget>

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    Window window;
    window.resize(1024, 714);
    window.show();
    return application.exec();
}
