// One program per data home: the lock of a home is had by one holder at a time,
// a lock left by a dead program is taken over, a second start asks the holder
// to bring its window forward, and two real programs on one home: the second
// refuses and says why; a lock file that is no file is offered to be set
// aside.
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "funds/home_lock.h"

using namespace tallowmere;

namespace {

// The number of a process that has ended: a lock naming it is stale.
qint64 endedProcess()
{
    QProcess process;
    process.start("true", {});
    process.waitForFinished();
    return process.processId() > 0 ? process.processId() : 999999;
}

}  // namespace

class HomeLockTest : public QObject {
    Q_OBJECT

private slots:
    void theLockHasOneHolderAtATime()
    {
        enum class Before { Nothing, LiveHolder, DeadHolder, ForeignHost, KilledWhileWriting, LiveWhileWriting };
        struct Case {
            const char* name;
            Before before;
            HomeLock::Outcome expected;
        };
        const Case cases[] = {
            {"fresh home", Before::Nothing, HomeLock::Outcome::Acquired},
            {"held by a running program", Before::LiveHolder, HomeLock::Outcome::HeldByAnother},
            {"left by a program that died", Before::DeadHolder, HomeLock::Outcome::Acquired},
            // A lock written from another machine (a shared home) is not second-guessed.
            {"held on another machine", Before::ForeignHost, HomeLock::Outcome::HeldByAnother},
            // Killed between making the lock file and writing its name in it.
            {"left empty by a program that died", Before::KilledWhileWriting, HomeLock::Outcome::Acquired},
            // Still empty, but a running program holds it open with its lock.
            {"empty and held open by a running program", Before::LiveWhileWriting,
             HomeLock::Outcome::HeldByAnother},
        };
        for (const Case& c : cases) {
            QTemporaryDir folder;
            const std::string home = (folder.path() + "/data home").toStdString();
            HomeLock holder(home);
            if (c.before == Before::LiveHolder)
                QCOMPARE(holder.acquire(), HomeLock::Outcome::Acquired);
            if (c.before == Before::DeadHolder || c.before == Before::ForeignHost) {
                QDir().mkpath(QString::fromStdString(home));
                QFile stale(HomeLock::lockPath(home));
                QVERIFY(stale.open(QIODevice::WriteOnly));
                const QString host = c.before == Before::DeadHolder ? QSysInfo::machineHostName() : "elsewhere";
                stale.write(QString("%1\nfunds\n%2\n").arg(endedProcess()).arg(host).toUtf8());
                stale.close();
            }
            int heldOpen = -1;
            if (c.before == Before::KilledWhileWriting || c.before == Before::LiveWhileWriting) {
                QDir().mkpath(QString::fromStdString(home));
                heldOpen = ::open(QFile::encodeName(HomeLock::lockPath(home)).constData(),
                                  O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                QVERIFY(heldOpen >= 0);
                if (c.before == Before::LiveWhileWriting) {
                    QCOMPARE(::flock(heldOpen, LOCK_EX | LOCK_NB), 0);
                } else {
                    ::close(heldOpen);
                    heldOpen = -1;
                }
            }
            HomeLock second(home);
            QVERIFY2(second.acquire() == c.expected, c.name);
            if (heldOpen >= 0)
                ::close(heldOpen);
            if (c.expected == HomeLock::Outcome::HeldByAnother) {
                const std::string refusal = second.refusal();
                QVERIFY2(refusal.find(home) != std::string::npos, refusal.c_str());
                QVERIFY2(refusal.find("in use") != std::string::npos, refusal.c_str());
            }
        }
    }

    void aSecondStartBringsTheHolderForward()
    {
        QTemporaryDir folder;
        const std::string home = (folder.path() + "/home").toStdString();
        HomeLock holder(home);
        QCOMPARE(holder.acquire(), HomeLock::Outcome::Acquired);
        int raised = 0;
        QVERIFY(holder.serveRaiseRequests([&] { ++raised; }));

        HomeLock second(home);
        QCOMPARE(second.acquire(), HomeLock::Outcome::HeldByAnother);
        // The second start waits for the answer; the holder answers from its loop.
        std::atomic<int> answered{-1};
        std::thread asking([&] { answered = second.askHolderToRaise() ? 1 : 0; });
        QTRY_VERIFY(answered != -1);
        asking.join();
        QCOMPARE(answered.load(), 1);
        QCOMPARE(raised, 1);

        // Another home's holder is not asked.
        HomeLock other((folder.path() + "/other").toStdString());
        QVERIFY(!other.askHolderToRaise(300));
    }

    void aSecondProgramOnTheSameHomeRefuses()
    {
        QTemporaryDir folder;
        const QString home = folder.path() + "/home";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess first;
        first.setProcessEnvironment(environment);
        first.start(TALLOWMERE_FUNDS, {"--home", home});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home + "/funds.lck") && QFile::exists(home + "/funds.cfg"), 20000);

        QTemporaryDir work;
        QFile script(work.path() + "/open.script");
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("menu 910\n");
        script.close();
        QProcess runner;
        runner.setProcessEnvironment(environment);
        runner.start(TALLOWMERE_FUNDS, {"--script", script.fileName(), "--home", home});
        QVERIFY(runner.waitForFinished(20000));
        const QString said = QString::fromUtf8(runner.readAllStandardError());
        QCOMPARE(runner.exitCode(), 1);
        QVERIFY2(said.contains("in use") && said.contains(home), qPrintable(said));

        // A second window says so too, before it offers to bring the first forward.
        QProcess window;
        window.setProcessEnvironment(environment);
        window.start(TALLOWMERE_FUNDS, {"--home", home});
        QString windowSaid;
        QTRY_VERIFY_WITH_TIMEOUT((windowSaid += QString::fromUtf8(window.readAllStandardError())).contains("in use"),
                                 20000);
        window.kill();
        window.waitForFinished();

        first.terminate();
        QVERIFY(first.waitForFinished(20000));
        // Once the first has ended, the home is free again.
        runner.start(TALLOWMERE_FUNDS, {"--script", script.fileName(), "--home", home});
        QVERIFY(runner.waitForFinished(20000));
        QCOMPARE(runner.exitCode(), 0);
    }

    void aLockFileThatIsNoFileIsOfferedToBeSetAside()
    {
        // A folder named funds.lck tells nothing of another program: the
        // runner's answer keeps the user in or lets the program start.
        QTemporaryDir folder;
        const QString home = folder.path() + "/home";
        QVERIFY(QDir().mkpath(home + "/funds.lck"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QTemporaryDir work;
        for (const char* answer : {"no", "yes"}) {
            QFile script(work.path() + "/" + answer + ".script");
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(QByteArray("msgbox ") + answer + "\nmenu 910\n");
            script.close();
            QProcess runner;
            runner.setProcessEnvironment(environment);
            runner.start(TALLOWMERE_FUNDS, {"--script", script.fileName(), "--home", home});
            QVERIFY(runner.waitForFinished(20000));
            const QString said = QString::fromUtf8(runner.readAllStandardError());
            if (QByteArray(answer) == "no") {
                QCOMPARE(runner.exitCode(), 1);
                QVERIFY2(said.contains(home + "/funds.lck"), qPrintable(said));
                QVERIFY(QFileInfo(home + "/funds.lck").isDir());
            } else {
                QVERIFY2(runner.exitCode() == 0, qPrintable(said));
                QVERIFY(QFileInfo(home + "/funds.lck.failed").isDir());
                QVERIFY(QFile::exists(home + "/funds.cfg"));
            }
        }
    }
};

QTEST_MAIN(HomeLockTest)
#include "home_lock_test.moc"
