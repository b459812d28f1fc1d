/*
 * Builds the transaction entry tab: an account combo filled from every set of the loaded
 * portfolio, radio buttons for the kind, date, shares and price fields, and a table of the chosen
 * account's recent records. m_choices runs parallel to the combo's items, so a combo index picks
 * an account's set code, position and description; each handler checks the index against it before
 * use. Recording builds a TransactionEntry from the trimmed field texts and passes it to
 * RecordTransaction. It then reloads the session, rebuilds the list and emits recorded.
 */
#include "plots/transaction_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "accounts/transaction_entry.h"
#include "base/dates.h"
#include "base/errors.h"
#include "plots/plots_session.h"
#include "storage/transaction_log.h"

namespace tallowmere {

namespace {

// At most this many records of the account are listed in the table.
constexpr std::size_t kRecentCount = 15;

// Negative shares always mean a sale. Otherwise a zero cashFlag marks a reinvestment or opening
// record, and any other value a purchase. For example, -10 shares read as "Sale" whatever cashFlag
// holds.
QString kindOf(const TransactionRecord& record)
{
    if (record.shares < 0)
        return QObject::tr("Sale");
    return record.cashFlag == 0 ? QObject::tr("Reinvested / opening") : QObject::tr("Purchase");
}

}  // namespace

TransactionForm::TransactionForm(PlotsSession& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_account(new QComboBox(this))
    , m_kind(new QButtonGroup(this))
    , m_date(new QLineEdit(this))
    , m_shares(new QLineEdit(this))
    , m_price(new QLineEdit(this))
    , m_holding(new QLabel(this))
    , m_message(new QLabel(this))
    , m_recent(new QTableWidget(0, 5, this))
{
    auto* kinds = new QGroupBox(tr("Transaction"), this);
    auto* kindLayout = new QVBoxLayout(kinds);
    // Each button's id in the group is the TransactionKind value, so record() can turn checkedId()
    // straight back into a kind.
    const std::pair<TransactionKind, QString> kindNames[] = {
        {TransactionKind::Purchase, tr("&Purchase")},
        {TransactionKind::Sale, tr("&Sale")},
        {TransactionKind::Reinvestment, tr("&Reinvested dividend or distribution")},
    };
    for (const auto& [kind, name] : kindNames) {
        auto* button = new QRadioButton(name, kinds);
        button->setObjectName(QString("kind%1").arg(static_cast<int>(kind)));
        m_kind->addButton(button, static_cast<int>(kind));
        kindLayout->addWidget(button);
    }
    // QButtonGroup is exclusive by default, so once Purchase is checked here one button always
    // stays checked and checkedId() always names a kind.
    m_kind->button(static_cast<int>(TransactionKind::Purchase))->setChecked(true);

    m_account->setObjectName("account");
    m_date->setObjectName("date");
    m_shares->setObjectName("shares");
    m_price->setObjectName("price");
    m_message->setObjectName("message");
    m_recent->setObjectName("recent");
    m_date->setPlaceholderText("mm-dd-yy");
    m_date->setMaxLength(10);
    m_shares->setMaxLength(20);
    m_price->setMaxLength(20);
    auto* fields = new QFormLayout;
    fields->addRow(tr("&Account:"), m_account);
    fields->addRow(QString(), m_holding);
    fields->addRow(kinds);
    fields->addRow(tr("&Date:"), m_date);
    fields->addRow(tr("S&hares:"), m_shares);
    fields->addRow(tr("Pr&ice per share:"), m_price);
    auto* recordButton = new QPushButton(tr("Re&cord"), this);
    recordButton->setObjectName("record");
    recordButton->setDefault(true);
    fields->addRow(QString(), recordButton);
    m_message->setWordWrap(true);
    fields->addRow(m_message);

    // The five headings match the five columns the table was created with and the five cells
    // filled in showRecent().
    m_recent->setHorizontalHeaderLabels({tr("Date"), tr("Kind"), tr("Shares"), tr("Price"), tr("Amount")});
    m_recent->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_recent->setSelectionMode(QAbstractItemView::NoSelection);
    m_recent->verticalHeader()->hide();
    m_recent->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto* left = new QWidget(this);
    left->setLayout(fields);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(tr("Recent records of this account, newest first:"), this));
    right->addWidget(m_recent, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(left, 1);
    layout->addLayout(right, 1);

    // These are connected before fillAccounts(), which silences the combo while filling it, so
    // accountChanged() is called explicitly at the end.
    connect(m_account, &QComboBox::currentIndexChanged, this, &TransactionForm::accountChanged);
    connect(recordButton, &QPushButton::clicked, this, &TransactionForm::record);
    for (QLineEdit* edit : {m_date, m_shares, m_price})
        connect(edit, &QLineEdit::returnPressed, this, &TransactionForm::record);
    fillAccounts();
    // Today's date comes from the data home's clock.
    m_date->setText(QString::fromStdString(TodayDate(m_session.home().now())));
    accountChanged();
}

void TransactionForm::fillAccounts()
{
    // The account on show is remembered by set code and description rather than by index, so it
    // can be selected again after a reload that adds or reorders accounts. With no valid index, a
    // default Choice is used and the first account is selected.
    const int index = m_account->currentIndex();
    const Choice shown = index >= 0 && index < static_cast<int>(m_choices.size())
                             ? m_choices[static_cast<size_t>(index)]
                             : Choice{};
    m_choices.clear();
    // Blocks currentIndexChanged while the combo is cleared and refilled, so accountChanged()
    // never runs against a half-built m_choices. Callers run it afterwards.
    const QSignalBlocker quiet(m_account);
    m_account->clear();
    int again = 0;
    for (const auto& set : m_session.portfolio().sets) {
        for (const auto& account : set.accounts) {
            if (account.setCode == shown.setCode && account.description == shown.description)
                again = static_cast<int>(m_choices.size());
            m_choices.push_back({account.setCode, account.position, account.description});
            m_account->addItem(QString::fromStdString(set.name) + ": " + QString::fromStdString(account.description));
        }
    }
    // -1 leaves the combo empty when the portfolio has no accounts, and accountChanged() then
    // reports that.
    m_account->setCurrentIndex(m_choices.empty() ? -1 : again);
}

void TransactionForm::portfolioReloaded()
{
    fillAccounts();
    accountChanged();
}

void TransactionForm::accountChanged()
{
    const int index = m_account->currentIndex();
    // This index check also covers the empty portfolio, whose combo index is -1.
    if (index < 0 || index >= static_cast<int>(m_choices.size())) {
        m_holding->setText(tr("This portfolio has no fund or stock accounts."));
        m_recent->setRowCount(0);
        return;
    }
    const Choice& choice = m_choices[static_cast<size_t>(index)];
    // If the account is not found, the holding label and price field keep their old text, but the
    // recent table is still refreshed.
    const PlotAccount* account = m_session.portfolio().find(choice.setCode, choice.description);
    if (account != nullptr) {
        m_holding->setText(tr("Holding: %1 shares at %2")
                               .arg(QString::number(account->quantity, 'f', 3), QString::number(account->price, 'f', 2)));
        // The price field is prefilled with the account's current price, replacing whatever was
        // typed there.
        m_price->setText(QString::number(account->price, 'f', 2));
    }
    showRecent();
}

void TransactionForm::showRecent()
{
    const int index = m_account->currentIndex();
    // The table is emptied first, so an invalid index leaves it blank rather than stale.
    m_recent->setRowCount(0);
    if (index < 0 || index >= static_cast<int>(m_choices.size()))
        return;
    const Choice& choice = m_choices[static_cast<size_t>(index)];
    const auto recent =
        RecentTransactions(m_session.portfolio().log, choice.setCode, choice.description, kRecentCount);
    m_recent->setRowCount(static_cast<int>(recent.size()));
    for (std::size_t i = 0; i < recent.size(); ++i) {
        const TransactionRecord& record = recent[i];
        const QString cells[] = {QString::fromStdString(record.date), kindOf(record),
                                 QString::number(record.shares, 'f', 3), QString::number(record.price, 'f', 2),
                                 QString::number(record.shares * record.price, 'f', 2)};
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // The shares, price and amount columns are right-aligned.
            if (column >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_recent->setItem(static_cast<int>(i), column, item);
        }
    }
}

void TransactionForm::say(const QString& text, bool problem)
{
    // Problems are shown in red; an empty style sheet restores the default look.
    m_message->setStyleSheet(problem ? "color: #c00000;" : "");
    m_message->setText(text);
}

void TransactionForm::record()
{
    const int index = m_account->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_choices.size()))
        return;
    // A copy, not a reference: portfolioReloaded() below clears m_choices, and the choice is still
    // needed afterwards for the message and the signal.
    const Choice choice = m_choices[static_cast<size_t>(index)];
    TransactionEntry entry;
    entry.setCode = choice.setCode;
    entry.position = choice.position;
    entry.description = choice.description;
    entry.kind = static_cast<TransactionKind>(m_kind->checkedId());
    entry.date = m_date->text().trimmed().toStdString();
    entry.shares = m_shares->text().trimmed().toStdString();
    entry.price = m_price->text().trimmed().toStdString();
    try {
        // A refusal shows its message and returns before reload, leaving every field as typed for
        // correction.
        const RecordOutcome outcome = RecordTransaction(m_session.dataPortfolio(), entry);
        if (!outcome.recorded) {
            say(QString::fromStdString(outcome.message), true);
            return;
        }
        // The reload sits inside the try so that a failing reload is also reported as a problem
        // and the success path is skipped.
        m_session.reload();
    } catch (const CommandError& error) {
        say(QString::fromStdString(error.what()), true);
        return;
    }
    // The button text loses its mnemonic and is lowercased ("&Sale" becomes "sale"). The shares
    // text is read here, before it is cleared below.
    say(tr("Recorded: %1 of %2 shares of %3 at %4.")
            .arg(m_kind->checkedButton()->text().remove('&').toLower(), m_shares->text().trimmed(),
                 QString::fromStdString(choice.description), m_price->text().trimmed()),
        false);
    m_shares->clear();
    // Rebuilds the account list from the reloaded portfolio, keeping the same account selected,
    // and refreshes its holding and recent table.
    portfolioReloaded();
    emit recorded(choice.setCode, choice.description);
}

}  // namespace tallowmere
