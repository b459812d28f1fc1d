// The Qt launcher with real programs: a companion starts in the folder it is
// given with its argument list (no shell reads it), its end is reported from
// the event loop with the path it was started as, and a program that is
// missing or cannot be run is refused.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <string>
#include <vector>

#include "platform/qt/qt_services.h"

using namespace tallowmere;

class LauncherTest : public QObject {
    Q_OBJECT

private slots:
    void aCompanionRunsInItsFolderAndItsEndIsReported()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::string script = folder.filePath("companion").toStdString();
        QFile file(QString::fromStdString(script));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Writes where it runs and what it was given, one argument a line.
        file.write("#!/bin/sh\npwd > started.txt\nfor word in \"$@\"; do echo \"$word\" >> started.txt; done\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QtLauncher launcher;
        std::vector<std::string> ended;
        launcher.setEndObserver([&ended](const std::string& program) { ended.push_back(program); });
        QVERIFY(launcher.isInstalled(script));
        const std::string home = folder.path().toStdString();
        QVERIFY(launcher.startCompanion(script, {"--home", home, "two words; $HOME"}, home));
        QVERIFY(ended.empty());
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), size_t{1}, 10000);
        QCOMPARE(ended.front(), script);

        QFile written(folder.filePath("started.txt"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(written.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines, QStringList({QDir(folder.path()).canonicalPath(), "--home", folder.path(), "two words; $HOME"}));
    }

    void aProgramThatCannotRunIsRefused()
    {
        QTemporaryDir folder;
        const std::string missing = folder.filePath("missing").toStdString();
        const std::string notExecutable = folder.filePath("text").toStdString();
        QFile file(QString::fromStdString(notExecutable));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        QtLauncher launcher;
        bool told = false;
        launcher.setEndObserver([&told](const std::string&) { told = true; });
        for (const std::string& program : {missing, notExecutable, folder.path().toStdString()}) {
            QVERIFY(!launcher.isInstalled(program));
            QVERIFY(!launcher.startCompanion(program, {}, folder.path().toStdString()));
        }
        QTest::qWait(100);
        QVERIFY(!told);
    }
};

QTEST_MAIN(LauncherTest)
#include "launcher_test.moc"
