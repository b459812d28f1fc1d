#include "quotes/quotes_window.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

#include "base/errors.h"
#include "platform/qt/window_geometry.h"
#include "quotes/quotes_session.h"

namespace tallowmere {

namespace {

QString priceText(const std::optional<double>& price, const QString& none)
{
    return price ? QString::number(*price, 'f', 2) : none;
}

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
    , m_table(new QTableWidget(0, 4, this))
    , m_status(new QLabel(this))
    , m_import(new QPushButton("Import", this))
{
    setWindowTitle("Quotes - price file to quote.dat");
    // A path typed or pasted is read when Enter is pressed or the field is left.
    m_file->setPlaceholderText("the price file you downloaded (CSV): choose it, or type or paste its path");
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

    m_table->setHorizontalHeaderLabels({"Symbol", "Description", "Old price", "New price"});
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_status->setWordWrap(true);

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
    layout->addWidget(buttons);
    if (!RestoreWindowGeometry(*this, "quotes"))
        resize(FitIntoScreen(*this, QSize(640, 480)));
}

void QuotesWindow::done(int result)
{
    SaveWindowGeometry(*this, "quotes");
    QDialog::done(result);
}

void QuotesWindow::choose()
{
    const QString file = QFileDialog::getOpenFileName(this, "Price file", m_file->text(),
                                                      "Price files (*.csv *.txt);;All files (*)");
    if (!file.isEmpty())
        load(file);
}

void QuotesWindow::load(const QString& priceFile)
{
    m_loaded = priceFile;
    m_file->setText(priceFile);
    m_table->setRowCount(0);
    m_import->setEnabled(false);
    m_status->setStyleSheet({});
    try {
        const QuotesPlan& plan = m_session.plan(priceFile.toStdString());
        int found = 0;
        m_table->setRowCount(static_cast<int>(plan.rows.size()));
        for (int row = 0; row < static_cast<int>(plan.rows.size()); ++row) {
            const QuotePreviewRow& quote = plan.rows[static_cast<size_t>(row)];
            found += quote.newPrice ? 1 : 0;
            m_table->setItem(row, 0, cell(QString::fromStdString(quote.symbol)));
            m_table->setItem(row, 1, cell(QString::fromStdString(quote.description)));
            m_table->setItem(row, 2, cell(priceText(quote.heldPrice, ""), Qt::AlignRight));
            m_table->setItem(row, 3, cell(priceText(quote.newPrice, "N/A"), Qt::AlignRight));
        }
        m_table->resizeColumnsToContents();
        QString summary = QString("%1 of %2 investments of the listing have a price in this file.")
                              .arg(found)
                              .arg(plan.rows.size());
        if (!plan.heldPricesProblem.empty())
            summary += "\nThe prices funds has could not all be read: "
                + QString::fromStdString(plan.heldPricesProblem);
        m_status->setText(summary);
        m_import->setEnabled(!plan.rows.empty());
    } catch (const CommandError& error) {
        m_status->setStyleSheet("color: #b00000;");
        m_status->setText(QString::fromStdString(error.what()));
    }
}

void QuotesWindow::import()
{
    try {
        m_session.write();
    } catch (const CommandError& error) {
        m_status->setStyleSheet("color: #b00000;");
        m_status->setText(QString::fromStdString(error.what()));
        return;
    }
    accept();
}

}  // namespace tallowmere
