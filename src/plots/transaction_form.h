// The transaction entry view: a purchase, a sale or a reinvested dividend or
// distribution of one account, typed into a form and recorded through the
// core (accounts/transaction_entry.h), with the account's recent records in
// a table beside it.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "storage/set_code.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace tallowmere {

class PlotsSession;

class TransactionForm : public QWidget {
    Q_OBJECT

public:
    explicit TransactionForm(PlotsSession& session, QWidget* parent = nullptr);

    // The account list is made again from the portfolio as loaded now.
    void portfolioReloaded();

signals:
    // A transaction was written; the portfolio has been loaded again.
    void recorded(SetCode setCode, const std::string& description);

private:
    struct Choice {
        SetCode setCode{};
        int position = 0;
        std::string description;
    };

    void fillAccounts();
    void accountChanged();
    void record();
    void showRecent();
    void say(const QString& text, bool problem);

    PlotsSession& m_session;
    std::vector<Choice> m_choices;
    QComboBox* m_account;
    QButtonGroup* m_kind;
    QLineEdit* m_date;
    QLineEdit* m_shares;
    QLineEdit* m_price;
    QLabel* m_holding;
    QLabel* m_message;
    QTableWidget* m_recent;
};

}  // namespace tallowmere
