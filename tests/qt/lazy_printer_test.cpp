// The printer module is loaded when the output is first opened: found, it
// prints to the file TALLOWMERE_PRN names; missing, the printer is not ready
// and says that printing is not installed.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/qt/lazy_printer.h"
#include "platform/scripted/scripted_backend.h"

using namespace tallowmere;

class LazyPrinterTest : public QObject {
    Q_OBJECT

private slots:
    void loadsTheModuleOnFirstOpenAndPrints()
    {
        QTemporaryDir folder;
        const QString output = folder.path() + "/printed.txt";
        ScriptedSystemInfo systemInfo;
        systemInfo.setEnvironment("TALLOWMERE_PRN", output.toStdString());
        LazyPrinter printer(systemInfo, "/nonexistent:" TALLOWMERE_BINARY_DIR "/bin");
        QVERIFY(!printer.isOpen());
        QVERIFY2(!printer.write("before\r\n"), "nothing is written before the output is opened");
        QVERIFY(printer.open());
        QVERIFY(printer.isOpen());
        QVERIFY(printer.write("Date: Dec  5, 1996\r\n"));
        printer.close();
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("Date: Dec  5, 1996\r\n"));
    }

    void withoutTheModuleThePrinterIsNotReadyAndSaysWhy()
    {
        ScriptedSystemInfo systemInfo;
        LazyPrinter printer(systemInfo, "/nonexistent");
        QVERIFY(!printer.open());
        QVERIFY(!printer.isOpen());
        QVERIFY(!printer.flush());
        printer.close();
        QCOMPARE(printer.refusal().kind, PrinterRefusal::Kind::NoService);
        QVERIFY(QString::fromStdString(printer.refusal().detail).contains("tallowmere_printer"));
    }
};

QTEST_MAIN(LazyPrinterTest)
#include "lazy_printer_test.moc"
