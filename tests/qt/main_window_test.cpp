// The Qt windows on the offscreen platform: the menu bar built from the menu
// resource, text at the scaled pixel position, the text window's 80 columns and
// dialogs built from their templates.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/qt/painting.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_program.h"
#include "resources/config_dialog_numbers.h"
#include "resources/dialog_numbers.h"
#include "shell/application.h"
#include "view/screen_text.h"

using namespace tallowmere;

namespace {

// Searches all QAction descendants of the bar and compares the full text, ampersand mnemonics
// included; returns the first match or null.
QAction* findAction(QMenuBar& bar, const QString& text)
{
    for (QAction* action : bar.findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

bool hasRedNear(const QImage& image, QRect area)
{
    // The area is first clipped to the image so that pixelColor is never asked for a point outside
    // it.
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // A pixel counts as red when red is above 200 and green and blue are both below 80.
            if (colour.red() > 200 && colour.green() < 80 && colour.blue() < 80)
                return true;
        }
    }
    return false;
}

// A data home of the test's own, never the user's.
LaunchOptions freshHome(const QTemporaryDir& folder)
{
    // Only the third member, the home path, is set; the first two are left default-constructed.
    return {{}, {}, (folder.path() + "/home").toStdString()};
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void menuBarIsBuiltFromTheResourceWithTheStartItemsEnabled()
    {
        QTemporaryDir folder;
        QtBackend backend;
        Application program(backend.ports(), freshHome(folder));
        ConnectWindows(backend, program);
        program.start();

        QMenuBar& bar = *backend.window.menuBar();
        // The bar holds one top-level action for each entry of the main menu resource, from File
        // to Help.
        QCOMPARE(bar.actions().size(), static_cast<qsizetype>(MainMenu().size()));
        QCOMPARE(bar.actions().first()->text(), QString("&File"));
        QCOMPARE(bar.actions().last()->text(), QString("&Help"));

        QAction* exit = findAction(bar, "&Exit this program");
        QAction* about = findAction(bar, "&About...");
        QAction* funds = findAction(bar, "&Mutual funds");
        QAction* fifo = findAction(bar, "\"&First-in, first-out\"");
        QVERIFY(exit && about && funds && fifo);
        QVERIFY(exit->isEnabled());
        QVERIFY(about->isEnabled());
        // The funds and first-in, first-out items start disabled, while Exit and About are usable
        // at once.
        QVERIFY(!funds->isEnabled());
        QVERIFY(!fifo->isEnabled());
        QCOMPARE(backend.window.windowTitle(), QString("Tallowmere Program"));
        QVERIFY(!backend.window.windowIcon().isNull());
    }

    void textLandsAtTheScaledPixelPositionAfterAResize()
    {
        QTemporaryDir folder;
        QtBackend backend;
        Application program(backend.ports(), freshHome(folder));
        ConnectWindows(backend, program);
        program.start();
        backend.window.show();
        ScreenWidget& client = backend.window.screenWidget();
        // The frame is grown by the difference between the wanted and current client sizes, so the
        // client itself reaches 2048 by 1428; QTRY_COMPARE retries until the resize has taken
        // effect.
        backend.window.resize(backend.window.size() + QSize(2048, 1428) - client.size());
        QTRY_COMPARE(client.size(), QSize(2048, 1428));

        Context& ctx = program.context();
        MeasureClient(ctx);
        // At this client size the position doubles: text asked for at 512, 357 must show red near
        // 1024, 714, and the area around the unscaled 512, 357 must hold none.
        ShowTextIn(ctx, kRed, "XXXX", 512, 357, 2);
        const QImage image = client.grab().toImage();
        QVERIFY(hasRedNear(image, QRect(1024, 714, 60, 30)));
        QVERIFY(!hasRedNear(image, QRect(500, 340, 80, 40)));
    }

    void textWindowHoldsEightyColumns()
    {
        QtBackend backend;
        backend.textWidget.reveal();
        const QSize cell = TextWindowCellSize(TextWindowFont());
        // The viewport must fit 80 cells of the text font side by side.
        QVERIFY(backend.textWidget.viewport()->width() >= cell.width() * 80);
        // 79 dots and a W make exactly 80 characters, so the cursor moves on to row 2 and the W
        // must end the line it was written on.
        backend.textWindow.write(std::string(79, '.') + "W");
        QCOMPARE(backend.textWindow.whereY(), 2);
        QCOMPARE(backend.textWidget.buffer().lineText(1).back(), 'W');
        QCOMPARE(backend.textWidget.windowTitle(), QString("Tallowmere - Supplementary Screen"));
    }

    void dialogsAreBuiltFromTheirTemplates()
    {
        const DialogTemplate* password = FindDialogTemplate(kPasswordDialog);
        QVERIFY(password);
        TemplateDialog dialog(*password, nullptr, {});
        // control() maps a control number from the template to its widget; qobject_cast yields
        // null if that widget is of another kind.
        auto* edit = qobject_cast<QLineEdit*>(dialog.control(kPasswordEdit));
        QVERIFY(edit);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QCOMPARE(edit->maxLength(), 20);
        QCOMPARE(dialog.windowTitle(), QString("PASSWORD"));
        QVERIFY(!dialog.findChild<QPushButton*>()->text().isEmpty());

        const DialogTemplate* about = FindDialogTemplate(kAboutDialog);
        TemplateDialog box(*about, nullptr, {});
        // load() fills controls from pairs of control number and text.
        box.load({{kAboutVersionControl, "Tallowmere (ver 2.7)"}});
        auto* version = qobject_cast<QLabel*>(box.control(kAboutVersionControl));
        QVERIFY(version);
        QCOMPARE(version->text(), QString("Tallowmere (ver 2.7)"));

        edit->setText("secret");
        TransferRecord transfer;
        // store() writes each control's value back into the record under its control number, the
        // reverse of load().
        dialog.store(transfer);
        QCOMPARE(QString::fromStdString(transfer[kPasswordEdit]), QString("secret"));

        // The Fidelity box of the configuration is shown ticked and cannot be
        // cleared; its neighbours can.
        const DialogTemplate* configuration = FindDialogTemplate(kConfigurationDialog);
        QVERIFY(configuration);
        TemplateDialog setup(*configuration, nullptr, {});
        // Loading "1" ticks the box at index 1 of kConfigGroupBoxes; the box at index 0 is checked
        // against it, since it must stay enabled.
        setup.load({{kConfigGroupBoxes[1].control, "1"}});
        auto* fidelity = qobject_cast<QCheckBox*>(setup.control(kConfigGroupBoxes[1].control));
        auto* vanguard = qobject_cast<QCheckBox*>(setup.control(kConfigGroupBoxes[0].control));
        QVERIFY(fidelity && vanguard);
        QVERIFY(fidelity->isChecked());
        QVERIFY(!fidelity->isEnabled());
        QVERIFY(vanguard->isEnabled());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
