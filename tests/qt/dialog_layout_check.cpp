// Every dialog template as the builder makes it, on the screen the test runs
// on (ctest runs it on an 800 x 600 and on a 1920 x 1080 screen): the dialog
// fits the screen, and no label, check box, radio button or push button is
// narrower than its text or lower than its lines, whatever the program fills
// in; the caption has room too. The pictures are kept in
// <build>/snapshots/dialogs for people to look at.
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include "platform/qt/dialog_builder.h"
#include "platform/qt/painting.h"
#include "resources/dialog_template.h"

using namespace tallowmere;

namespace {

// A long text for the labels the program fills in (a method's name, a bank
// account, a question of the financial calculations).
const QString kFilledText = "Future value of a stream of equal payments (annuity)";

QString problemOf(const QWidget& widget)
{
    if (!widget.isVisibleTo(widget.window()))
        return {};
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        const QRect area = label->contentsRect();
        const QFontMetrics metrics(label->font());
        if (label->wordWrap()) {
            if (label->heightForWidth(area.width()) > area.height() + 1)
                return QString("wraps into %1 px, has %2").arg(label->heightForWidth(area.width())).arg(area.height());
            return {};
        }
        for (const QString& line : label->text().split('\n')) {
            if (metrics.horizontalAdvance(line) > area.width())
                return QString("\"%1\" is %2 px wide, has %3").arg(line).arg(metrics.horizontalAdvance(line)).arg(area.width());
        }
        if (metrics.height() * label->text().count('\n') + metrics.height() > area.height() + 1)
            return "lines cut below";
        return {};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        if (button->text().isEmpty())
            return {};
        const QSize wanted = button->minimumSizeHint();
        if (button->width() < wanted.width() || button->height() < wanted.height())
            return QString("%1x%2, needs %3x%4").arg(button->width()).arg(button->height()).arg(wanted.width()).arg(wanted.height());
    }
    return {};
}

}  // namespace

class DialogLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void everyTemplateShowsItsTextsWhole_data()
    {
        QTest::addColumn<int>("number");
        for (const DialogTemplate& dialog : DialogTemplates())
            QTest::addRow("%d %s", dialog.number, dialog.caption.c_str()) << dialog.number;
    }

    void everyTemplateShowsItsTextsWhole()
    {
        QFETCH(int, number);
        const DialogTemplate* found = FindDialogTemplate(number);
        QVERIFY(found);
        TemplateDialog dialog(*found, nullptr, {});
        TransferRecord filled;
        for (const ControlTemplate& control : found->controls) {
            if (control.kind == ControlKind::Static && control.text.empty() && control.id >= 0)
                filled[control.id] = ToProgramText(kFilledText);
        }
        dialog.load(filled);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect available = dialog.screen()->availableGeometry();
        const QString screen = QString("%1x%2").arg(available.width()).arg(available.height());
        QDir folder(QString(TALLOWMERE_BINARY_DIR) + "/snapshots/dialogs-" + screen);
        folder.mkpath(".");
        dialog.grab().save(folder.filePath(QString("%1.png").arg(number)));
        QVERIFY2(dialog.width() <= available.width() && dialog.height() <= available.height(),
                 qPrintable(QString("%1x%2 on %3").arg(dialog.width()).arg(dialog.height()).arg(screen)));
        QVERIFY2(dialog.width() >= QFontMetrics(dialog.font()).horizontalAdvance(dialog.windowTitle()),
                 "the caption is wider than the dialog");
        for (const QWidget* child : dialog.findChildren<QWidget*>()) {
            const QString problem = problemOf(*child);
            QVERIFY2(problem.isEmpty(), qPrintable(child->metaObject()->className() + QString(" ") + problem));
        }
    }
};

QTEST_MAIN(DialogLayoutTest)
#include "dialog_layout_check.moc"
