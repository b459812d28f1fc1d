/*
 * Previews what a price file would import into quote.dat and lets the user settle ambiguous prices
 * before anything is written. A path comes from the file dialog or the line edit. load asks the
 * QuotesSession for a plan, fills the five-column table from its rows and the skipped list from
 * its skipped lines, and enables Import only when rows exist. Each combo box for an ambiguous
 * price reports the user's choice back to the session by row index and refreshes the summary,
 * which is rebuilt from the session's current plan. Import asks the session to write and closes
 * the dialog only when that succeeds.
 */
#include "quotes/quotes_window.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

#include "base/errors.h"
#include "platform/qt/window_geometry.h"
#include "quotes/quotes_session.h"

namespace tallowmere {

namespace {

// Two decimals when the price is known, so 12.5 gives "12.50"; otherwise the caller's text is
// used, an empty cell for the old price or "N/A" for the new one.
QString priceText(const std::optional<double>& price, const QString& none)
{
    return price ? QString::number(*price, 'f', 2) : none;
}

// 612.345 and 612345 as the user compares them: no trailing zeros.
QString readingText(double price)
{
    // Six decimals first, then the regex drops the trailing zeros and a dot left bare: 612.345
    // becomes "612.345000" and then "612.345", and 612345 becomes "612345"; 100 keeps its zeros
    // because they stand before the dot.
    return QString::number(price, 'f', 6).remove(QRegularExpression("\\.?0+$"));
}

// Cells are enabled and selectable but not editable, so the table stays a preview; only the combo
// boxes take input.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

}  // namespace

QuotesWindow::QuotesWindow(QuotesSession& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_file(new QLineEdit(this))
    , m_table(new QTableWidget(0, 5, this))
    , m_status(new QLabel(this))
    , m_skipped(new QPlainTextEdit(this))
    , m_import(new QPushButton("Import", this))
{
    setWindowTitle("Quotes - price file to quote.dat");
    // A path typed or pasted is read when Enter is pressed or the field is left.
    m_file->setPlaceholderText("the price file you downloaded (CSV): choose it, or type or paste its path");
    // Skipping an empty field or the path already loaded keeps focus changes from reading the file
    // again. m_loaded is set even when reading fails, so an unchanged bad path is not retried
    // either.
    connect(m_file, &QLineEdit::editingFinished, this, [this] {
        const QString typed = m_file->text().trimmed();
        if (!typed.isEmpty() && typed != m_loaded)
            load(typed);
    });
    auto* choose = new QPushButton("Choose...", this);
    connect(choose, &QPushButton::clicked, this, &QuotesWindow::choose);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel("Price file:", this));
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(choose);

    m_table->setHorizontalHeaderLabels({"Symbol", "Description", "Old price", "New price", "In the file"});
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_status->setWordWrap(true);
    m_skipped->setReadOnly(true);
    m_skipped->setMaximumHeight(90);
    m_skipped->setPlaceholderText("Lines passed over are listed here.");

    // Import stays off until load has produced a plan with rows.
    m_import->setEnabled(false);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_import, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(m_import, &QPushButton::clicked, this, &QuotesWindow::import);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_status);
    layout->addWidget(new QLabel("Skipped lines:", this));
    layout->addWidget(m_skipped);
    layout->addWidget(buttons);
    // Without saved geometry under "quotes", the window opens at 760 by 540, fitted to the screen.
    if (!RestoreWindowGeometry(*this, "quotes"))
        resize(FitIntoScreen(*this, QSize(760, 540)));
}

void QuotesWindow::done(int result)
{
    // accept and reject both pass through done, so Import, Cancel and closing the window all save
    // the geometry before the dialog ends.
    SaveWindowGeometry(*this, "quotes");
    QDialog::done(result);
}

void QuotesWindow::choose()
{
    // The dialog opens at whatever the field holds. An empty result means the user cancelled, and
    // the current table stays.
    const QString file = QFileDialog::getOpenFileName(this, "Price file", m_file->text(),
                                                      "Price files (*.csv *.txt);;All files (*)");
    if (!file.isEmpty())
        load(file);
}

void QuotesWindow::load(const QString& priceFile)
{
    // Everything from the previous file is cleared first, so a failed read leaves an empty table,
    // a disabled Import and only the error. The empty style sheet removes the red of an earlier
    // error.
    m_loaded = priceFile;
    m_file->setText(priceFile);
    m_table->setRowCount(0);
    m_skipped->clear();
    m_import->setEnabled(false);
    m_status->setStyleSheet({});
    try {
        const QuotesPlan& plan = m_session.plan(priceFile.toStdString());
        m_table->setRowCount(static_cast<int>(plan.rows.size()));
        for (int row = 0; row < static_cast<int>(plan.rows.size()); ++row) {
            const QuotePreviewRow& quote = plan.rows[static_cast<size_t>(row)];
            m_table->setItem(row, 0, cell(QString::fromStdString(quote.symbol)));
            m_table->setItem(row, 1, cell(QString::fromStdString(quote.description)));
            m_table->setItem(row, 2, cell(priceText(quote.heldPrice, ""), Qt::AlignRight));
            QString origin;
            if (quote.line > 0)
                origin = QString("line %1: \"%2\"").arg(quote.line).arg(QString::fromStdString(quote.priceText));
            if (quote.awaitsConfirmation()) {
                // The user says which reading is meant; until then it is not imported.
                auto* choice = new QComboBox(m_table);
                // The first item carries an invalid QVariant, so picking it again passes nullopt
                // to confirm and withdraws an earlier choice.
                choice->addItem("ambiguous: choose", QVariant());
                for (double reading : quote.readings)
                    choice->addItem(readingText(reading), reading);
                // The captured row is the plan's row index, which confirm takes as the position of
                // the price; the summary is recounted after each choice.
                connect(choice, &QComboBox::currentIndexChanged, this, [this, row, choice](int index) {
                    const QVariant value = choice->itemData(index);
                    m_session.confirm(static_cast<std::size_t>(row),
                                      value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt);
                    showSummary();
                });
                m_table->setCellWidget(row, 3, choice);
                origin += ", ambiguous: not imported until a reading is chosen";
            } else {
                m_table->setItem(row, 3, cell(priceText(quote.newPrice, "N/A"), Qt::AlignRight));
                // A settled price also shows its full reading, without rounding, beside the
                // two-decimal value in column 3.
                if (!quote.settledBy.empty())
                    origin += QString(", read as %1 (settled by %2)")
                                  .arg(readingText(*quote.newPrice), QString::fromStdString(quote.settledBy));
            }
            m_table->setItem(row, 4, cell(origin));
        }
        m_table->resizeColumnsToContents();
        QStringList skipped;
        for (const SkippedLine& line : plan.skipped)
            skipped << QString::fromStdString(DescribeSkippedLine(line));
        m_skipped->setPlainText(skipped.join("\n"));
        showSummary();
        // Import is offered whenever the file gave rows, even if none of them has a price.
        m_import->setEnabled(!plan.rows.empty());
    } catch (const CommandError& error) {
        m_status->setStyleSheet("color: #b00000;");
        m_status->setText(QString::fromStdString(error.what()));
    }
}

void QuotesWindow::showSummary()
{
    // There is nothing to summarize before a plan has been read.
    const QuotesPlan* plan = m_session.currentPlan();
    if (plan == nullptr)
        return;
    int found = 0;
    // found counts the rows that have a new price; 3 priced rows out of 5 gives "3 of 5
    // investments ...".
    for (const QuotePreviewRow& row : plan->rows)
        found += row.newPrice ? 1 : 0;
    QString summary = QString("%1 of %2 investments of the listing have a price in this file (%3, price column \"%4\").")
                          .arg(found)
                          .arg(plan->rows.size())
                          .arg(QString::fromStdString(EncodingName(plan->encoding)),
                               QString::fromStdString(plan->priceHeading));
    const auto waiting = UnconfirmedRows(*plan);
    if (!waiting.empty())
        summary += QString("\n%1 ambiguous price(s) are not imported unless you choose a reading.").arg(waiting.size());
    if (!plan->heldPricesProblem.empty())
        summary += "\nThe prices funds has could not all be read: " + QString::fromStdString(plan->heldPricesProblem);
    m_status->setText(summary);
}

void QuotesWindow::import()
{
    try {
        // On a write error the dialog stays open with the message in red and Import still enabled,
        // so the user can try again; only a successful write accepts.
        m_session.write();
    } catch (const CommandError& error) {
        m_status->setStyleSheet("color: #b00000;");
        m_status->setText(QString::fromStdString(error.what()));
        return;
    }
    accept();
}

}  // namespace tallowmere
