/*
 * StatementsWindow is the dialog over one StatementsSession. load() opens a file, asks for a
 * column mapping through ColumnMapDialog when a CSV has none, and then showPlan() fills the
 * securities table, the transactions table, the skipped lines and the status line from
 * session.plan(). Each securities row carries a combo box whose choice goes to session.choose()
 * and redraws the plan afterwards. The Import button records through session.import() and is
 * enabled only while the plan is importable and has new rows. ColumnMapDialog enables its OK
 * button only once the broker's name and every column MissingColumns asks for are chosen.
 */
#include "statements/statements_window.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdio>

#include "base/errors.h"
#include "companions/csv_statement.h"
#include "platform/qt/window_geometry.h"
#include "statements/statements_session.h"

namespace tallowmere {

namespace {

// Items get only the enabled and selectable flags, so the tables cannot be edited.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

// Eight decimals, then trailing zeros and a bare point trimmed: 0.125 gives "0.12500000" and then
// "0.125"; 40.0 gives "40.00000000", then "40." and then "40".
QString number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.8f", value);
    QString shown = text;
    while (shown.endsWith('0'))
        shown.chop(1);
    if (shown.endsWith('.'))
        shown.chop(1);
    return shown;
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// When the account is not among the candidates, its stored description is shown instead.
QString accountLabel(const std::vector<CandidateAccount>& candidates, const AccountRef& ref)
{
    for (const CandidateAccount& candidate : candidates) {
        if (candidate.ref == ref)
            return text(candidate.label());
    }
    return text(ref.description);
}

// ColumnMapDialog labels its i-th row with kColumnNames[i] for each column of
// AllStatementColumns(), so these names must follow that list's order and count.
const char* kColumnNames[] = {"Date",   "Action", "Symbol", "CUSIP", "Description",
                              "Shares", "Price",  "Amount", "Transaction id"};

}  // namespace

StatementsWindow::StatementsWindow(StatementsSession& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_file(new QLineEdit(this))
    , m_columns(new QPushButton("Columns...", this))
    , m_portfolio(new QComboBox(this))
    , m_securities(new QTableWidget(0, 4, this))
    , m_transactions(new QTableWidget(0, 9, this))
    , m_skipped(new QPlainTextEdit(this))
    , m_status(new QLabel(this))
    , m_import(new QPushButton("Import", this))
{
    setWindowTitle("Statements - broker statements into the log");
    m_file->setReadOnly(true);
    m_file->setPlaceholderText("the statement you downloaded (OFX, QFX, QIF or CSV)");
    auto* choose = new QPushButton("Choose...", this);
    connect(choose, &QPushButton::clicked, this, &StatementsWindow::choose);
    // The Columns button stays off until load() has opened a CSV file.
    m_columns->setEnabled(false);
    connect(m_columns, &QPushButton::clicked, this, &StatementsWindow::editColumns);
    for (const auto& [label, number] : {std::pair{"Portfolio #1", 1}, std::pair{"Portfolio #2", 2},
                                        std::pair{"Portfolio #3", 3}, std::pair{"Demonstration portfolio", 9}})
        m_portfolio->addItem(label, number);
    // findData gives -1 when the session's portfolio number is not one of the four items, which
    // leaves the box with no selection.
    m_portfolio->setCurrentIndex(m_portfolio->findData(session.portfolio().number()));
    // Connected only after the current index is set, so the initial selection does not call
    // portfolioChosen and reopen the portfolio.
    connect(m_portfolio, &QComboBox::currentIndexChanged, this, &StatementsWindow::portfolioChosen);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel("Statement:", this));
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(choose);
    fileRow->addWidget(m_columns);
    fileRow->addWidget(new QLabel("into", this));
    fileRow->addWidget(m_portfolio);

    m_securities->setHorizontalHeaderLabels({"Security", "Name", "Account", "Matched by"});
    // Column 2 holds the account combo boxes, so it takes the spare width.
    m_securities->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_securities->verticalHeader()->setVisible(false);
    m_securities->setSelectionMode(QAbstractItemView::NoSelection);
    m_transactions->setHorizontalHeaderLabels(
        {"Line", "Date", "Action", "Security", "Shares", "Price", "Account", "Status", "Why"});
    // Column 8 is the "Why" text, which takes the spare width.
    m_transactions->horizontalHeader()->setSectionResizeMode(8, QHeaderView::Stretch);
    m_transactions->verticalHeader()->setVisible(false);
    m_transactions->setSelectionMode(QAbstractItemView::NoSelection);
    m_skipped->setReadOnly(true);
    m_skipped->setMaximumHeight(80);
    m_skipped->setPlaceholderText("Lines passed over are listed here.");
    m_status->setWordWrap(true);

    // Import stays off until showPlan finds an importable plan with at least one new row.
    m_import->setEnabled(false);
    auto* buttons = new QDialogButtonBox(this);
    // With ActionRole the Import button does not close the dialog; Close emits rejected, and
    // reject() ends in done(), which saves the geometry.
    buttons->addButton(m_import, QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    connect(m_import, &QPushButton::clicked, this, &StatementsWindow::import);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(new QLabel("Securities and their accounts:", this));
    layout->addWidget(m_securities, 1);
    layout->addWidget(new QLabel("Transactions:", this));
    layout->addWidget(m_transactions, 2);
    layout->addWidget(new QLabel("Skipped lines:", this));
    layout->addWidget(m_skipped);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
    // The size and place saved under "statements" are used when present, otherwise 980 by 640
    // shrunk to fit the screen.
    if (!RestoreWindowGeometry(*this, "statements"))
        resize(FitIntoScreen(*this, QSize(980, 640)));
}

// Every way the dialog closes goes through done(), so the geometry is saved once here.
void StatementsWindow::done(int result)
{
    SaveWindowGeometry(*this, "statements");
    QDialog::done(result);
}

void StatementsWindow::choose()
{
    // The dialog starts from the current file's path; a cancelled dialog returns an empty name and
    // nothing is loaded.
    const QString file = QFileDialog::getOpenFileName(
        this, "Statement", m_file->text(),
        "Statements (*.ofx *.qfx *.qif *.csv *.OFX *.QFX *.QIF *.CSV);;All files (*)");
    if (!file.isEmpty())
        load(file);
}

void StatementsWindow::showProblem(const QString& problem)
{
    // A problem shows in red and disables Import; showPlan clears the colour again with an empty
    // style sheet.
    m_status->setStyleSheet("color: #b00000;");
    m_status->setText(problem);
    m_import->setEnabled(false);
}

void StatementsWindow::load(const QString& file)
{
    // The tables are emptied before opening, so a file that fails to load leaves no rows of the
    // previous one on screen.
    m_file->setText(file);
    m_securities->setRowCount(0);
    m_transactions->setRowCount(0);
    m_skipped->clear();
    m_columns->setEnabled(false);
    try {
        m_session.open(file.toStdString());
        m_columns->setEnabled(m_session.source().kind == StatementKind::Csv);
        // A CSV without a remembered mapping asks for one at once; when the user cancels, nothing
        // can be read and the plan is not shown.
        if (m_session.needsColumnMap() && !askColumns()) {
            showProblem("The CSV file's columns have not been mapped: nothing can be read from it.");
            return;
        }
        showPlan();
    } catch (const CommandError& error) {
        showProblem(text(error.what()));
    }
}

bool StatementsWindow::askColumns()
{
    // The dialog needs the heading line's fields to offer as choices, so a CSV without one cannot
    // be mapped at all.
    const auto heading = FindCsvHeading(m_session.source().text.text);
    if (!heading) {
        showProblem("No heading line of columns was found in the first 30 lines of the CSV file.");
        return false;
    }
    // Pre-filled with the session's mapping, or the guess from the headings, so a remap starts
    // from what is in use.
    ColumnMapDialog dialog(*heading, m_session.columnMap(), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // setColumnMap rereads the statement, so the caller's next showPlan shows the new reading.
    m_session.setColumnMap(dialog.columnMap());
    return true;
}

void StatementsWindow::editColumns()
{
    // Reached from the Columns button on a CSV already open; a cancelled dialog changes nothing
    // and keeps the plan on screen.
    try {
        if (askColumns())
            showPlan();
    } catch (const CommandError& error) {
        showProblem(text(error.what()));
    }
}

void StatementsWindow::portfolioChosen(int index)
{
    try {
        // The item's data is the portfolio number; the plan is only redrawn when a statement has
        // been read, that is, a file is open and its mapping is given.
        m_session.choosePortfolio(m_portfolio->itemData(index).toInt());
        if (m_session.isOpen() && !m_session.needsColumnMap())
            showPlan();
    } catch (const CommandError& error) {
        showProblem(text(error.what()));
    }
}

void StatementsWindow::showPlan()
{
    m_status->setStyleSheet({});
    // plan() throws CommandError when no statement has been read; every caller catches it and
    // shows the problem.
    const StatementPlan& plan = m_session.plan();
    const std::vector<CandidateAccount> candidates = m_session.candidates();

    m_securities->setRowCount(static_cast<int>(plan.securities.size()));
    for (int row = 0; row < static_cast<int>(plan.securities.size()); ++row) {
        const SecurityMatch& match = plan.securities[static_cast<size_t>(row)];
        // The security shows its ticker, or its CUSIP when it has no ticker.
        m_securities->setItem(row, 0, cell(text(match.security.ticker.empty() ? match.security.cusip
                                                                               : match.security.ticker)));
        m_securities->setItem(row, 1, cell(text(match.security.name)));
        // The user's word: an account of the portfolio, or leaving it out.
        auto* account = new QComboBox(m_securities);
        // Item 0 is no choice and the last item is "Leave out" with a QString as data; the
        // accounts in between carry a QStringList of the set code's number and the description,
        // and the handler below tells the three apart by position and data type.
        account->addItem("(choose an account)");
        for (const CandidateAccount& candidate : candidates)
            account->addItem(text(candidate.label()), QVariant::fromValue(QStringList{
                                                           QString::number(CodeNumber(candidate.ref.setCode)),
                                                           text(candidate.ref.description)}));
        account->addItem("Leave out", QString("leave out"));
        if (match.leftOut) {
            account->setCurrentIndex(account->count() - 1);
        } else if (match.account) {
            // Items 1 to count - 2 are the accounts, skipping the first and the "Leave out" items;
            // the one whose set code and description equal the matched account becomes current.
            for (int i = 1; i + 1 < account->count(); ++i) {
                const QStringList data = account->itemData(i).toStringList();
                if (SetCodeFromNumber(data.value(0).toInt()) == match.account->setCode
                    && data.value(1).toStdString() == match.account->description)
                    account->setCurrentIndex(i);
            }
        }
        // Connected after the current index is set, so filling the box does not send choices; row
        // is the security's index in plan.securities, which is the index session.choose() takes.
        connect(account, &QComboBox::currentIndexChanged, this, [this, row, account](int index) {
            const QVariant data = account->itemData(index);
            if (index == 0) {
                m_session.choose(static_cast<size_t>(row), std::nullopt);
            } else if (data.typeId() == QMetaType::QString) {
                m_session.choose(static_cast<size_t>(row), MatchChoice{MatchChoice::Kind::LeaveOut, {}});
            } else {
                const QStringList ref = data.toStringList();
                m_session.choose(static_cast<size_t>(row),
                                 MatchChoice{MatchChoice::Kind::Account,
                                             {SetCodeFromNumber(ref.value(0).toInt()), ref.value(1).toStdString()}});
            }
            // Drawn anew once this signal is over: the table replaces the
            // combo box that sends it.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    try {
                        showPlan();
                    } catch (const CommandError& error) {
                        showProblem(text(error.what()));
                    }
                },
                Qt::QueuedConnection);
        });
        m_securities->setCellWidget(row, 2, account);
        QString matchedBy = text(match.matchedBy);
        // A security with neither an account nor leaving out is unmatched: with no candidates it
        // has no fitting account, with several it needs the user to pick one.
        if (!match.account && !match.leftOut)
            matchedBy = match.candidates.empty() ? "not matched: choose an account"
                                                 : "several accounts fit: choose one";
        m_securities->setItem(row, 3, cell(matchedBy));
    }
    m_securities->resizeColumnsToContents();

    m_transactions->setRowCount(static_cast<int>(plan.rows.size()));
    for (int row = 0; row < static_cast<int>(plan.rows.size()); ++row) {
        const PlannedRow& planned = plan.rows[static_cast<size_t>(row)];
        const StatementTransaction& t = planned.transaction;
        QString action = text(ActionName(t.action));
        // A split with a known ratio shows it, as "2 for 1" when splitNew is 2 and splitOld is 1;
        // an Other action shows the statement's own action text in brackets.
        if (t.action == StatementAction::Split && t.splitNew > 0)
            action += " " + number(t.splitNew) + " for " + number(t.splitOld);
        else if (t.action == StatementAction::Other && !t.actionText.empty())
            action += " (" + text(t.actionText) + ")";
        // Shares are shown for every action but Other and a split with a ratio; a split whose
        // splitNew is 0 still shows its share count.
        const bool shares = t.action != StatementAction::Other && !(t.action == StatementAction::Split && t.splitNew > 0);
        m_transactions->setItem(row, 0, cell(QString::number(t.line), Qt::AlignRight));
        m_transactions->setItem(row, 1, cell(text(IsoDate(t.date))));
        m_transactions->setItem(row, 2, cell(action));
        m_transactions->setItem(row, 3, cell(text(t.security.label())));
        m_transactions->setItem(row, 4, cell(shares ? number(t.shares) : QString(), Qt::AlignRight));
        // Price is blank for Other and for every split.
        m_transactions->setItem(row, 5, cell(t.action != StatementAction::Other && t.action != StatementAction::Split
                                                 ? number(t.price)
                                                 : QString(),
                                             Qt::AlignRight));
        m_transactions->setItem(row, 6, cell(planned.account ? accountLabel(candidates, *planned.account) : QString()));
        m_transactions->setItem(row, 7, cell(text(StatusName(planned.status))));
        m_transactions->setItem(row, 8, cell(text(planned.why)));
    }
    m_transactions->resizeColumnsToContents();

    QStringList skipped;
    for (const SkippedLine& line : plan.skipped)
        skipped << text(DescribeSkippedLine(line));
    m_skipped->setPlainText(skipped.join("\n"));

    const int fresh = plan.count(RowStatus::New);
    m_status->setText(QString("%1 statement: %2 new, %3 duplicate, %4 moving no shares, %5 left out, %6 unmatched, "
                              "%7 refused.%8")
                          .arg(text(FormatName(plan.format)))
                          .arg(fresh)
                          .arg(plan.count(RowStatus::Duplicate))
                          .arg(plan.count(RowStatus::NotRecorded))
                          .arg(plan.count(RowStatus::LeftOut))
                          .arg(plan.count(RowStatus::Unmatched))
                          .arg(plan.count(RowStatus::Refused))
                          .arg(plan.importable() ? QString()
                                                 : QString(" Match every security (or leave it out) and mend what "
                                                           "is refused to import.")));
    // An importable plan with no new rows, such as a statement already imported, leaves Import
    // disabled.
    m_import->setEnabled(plan.importable() && fresh > 0);
}

void StatementsWindow::import()
{
    try {
        const StatementPlan imported = m_session.import();
        // showPlan runs first so that the plan is rebuilt against the updated portfolio and the
        // status line holds its new summary, which the import report then prefixes.
        showPlan();
        m_status->setText(QString("Imported %1 transaction(s) into portfolio %2. %3")
                              .arg(imported.count(RowStatus::New))
                              .arg(imported.portfolio)
                              .arg(m_status->text()));
    } catch (const CommandError& error) {
        showProblem(text(error.what()));
    }
}

ColumnMapDialog::ColumnMapDialog(const CsvHeading& heading, const ColumnMap& guess, QWidget* parent)
    : QDialog(parent)
    , m_broker(new QLineEdit(QString::fromStdString(guess.broker), this))
    , m_dates(new QComboBox(this))
    , m_missing(new QLabel(this))
    , m_ok(nullptr)
{
    setWindowTitle("Statements - the columns of this CSV layout");
    auto* form = new QFormLayout;
    m_broker->setPlaceholderText("the broker's name, to know the layout again");
    form->addRow("Broker:", m_broker);
    m_dates->addItem("month/day/year", QString("MDY"));
    m_dates->addItem("day.month.year", QString("DMY"));
    m_dates->addItem("year-month-day", QString("YMD"));
    // The guessed date order is selected through its key, MDY, DMY or YMD, stored as each item's
    // data.
    m_dates->setCurrentIndex(m_dates->findData(QString::fromStdString(DateOrderKey(guess.dateOrder))));
    form->addRow("Dates:", m_dates);
    const auto& columns = AllStatementColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        auto* choice = new QComboBox(this);
        choice->addItem("(none)");
        for (const std::string& field : heading.fields)
            choice->addItem(QString::fromStdString(field));
        if (const auto found = guess.columns.find(columns[i]); found != guess.columns.end())
            choice->setCurrentIndex(std::max(0, choice->findText(QString::fromStdString(found->second))));
        connect(choice, &QComboBox::currentIndexChanged, this, &ColumnMapDialog::check);
        form->addRow(QString(kColumnNames[i]) + ":", choice);
        m_columnChoices.push_back(choice);
    }
    connect(m_broker, &QLineEdit::textChanged, this, &ColumnMapDialog::check);
    m_missing->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString("The headings of line %1. Choose the heading of each column once; the "
                                         "layout is remembered under the broker's name.")
                                     .arg(heading.line),
                                 this));
    layout->addLayout(form);
    layout->addWidget(m_missing);
    layout->addWidget(buttons);
    // Run once so that OK starts disabled when the guess leaves something still needed.
    check();
}

QComboBox* ColumnMapDialog::columnChoice(int column) const
{
    // at() throws std::out_of_range for an index outside the column rows.
    return m_columnChoices.at(static_cast<size_t>(column));
}

ColumnMap ColumnMapDialog::columnMap() const
{
    ColumnMap map;
    // The broker's name is trimmed, so a name of blanks counts as empty in check().
    map.broker = m_broker->text().trimmed().toStdString();
    map.dateOrder = DateOrderOfKey(m_dates->currentData().toString().toStdString()).value_or(DateOrder::MonthDayYear);
    const auto& columns = AllStatementColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Index 0 is "(none)", so only columns with a heading chosen enter the mapping, and each
        // takes the heading's text.
        if (m_columnChoices[i]->currentIndex() > 0)
            map.columns[columns[i]] = m_columnChoices[i]->currentText().toStdString();
    }
    return map;
}

void ColumnMapDialog::check()
{
    const ColumnMap map = columnMap();
    // On top of the columns MissingColumns reports, the broker's name is required, since the
    // layout is remembered under it; with both lacking the text reads "the broker's name, "
    // followed by the columns.
    std::string missing = MissingColumns(map);
    if (map.broker.empty())
        missing = missing.empty() ? "the broker's name" : "the broker's name, " + missing;
    m_missing->setText(missing.empty() ? QString() : "Still needed: " + QString::fromStdString(missing) + ".");
    m_ok->setEnabled(missing.empty());
}

}  // namespace tallowmere
