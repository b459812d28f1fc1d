// The window of statements: the statement file chosen and the portfolio it
// goes to; the securities it names, each with the account it is matched to (a
// choice for those not matched yet, or leaving one out); the preview of every
// transaction with what the import will do with it and why; the lines passed
// over; and Import, which records the new transactions, or Close. A CSV file
// whose layout has no mapping yet opens the column mapping first.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tallowmere {

class StatementsSession;
struct ColumnMap;
struct CsvHeading;

class StatementsWindow : public QDialog {
    Q_OBJECT
public:
    explicit StatementsWindow(StatementsSession& session, QWidget* parent = nullptr);
    // Reads the statement file and shows its preview (also what Choose does
    // after the file dialog). A CSV file without a mapping asks for one.
    void load(const QString& file);

    QTableWidget* securitiesTable() const { return m_securities; }
    QTableWidget* transactionsTable() const { return m_transactions; }
    QPushButton* importButton() const { return m_import; }
    QLabel* statusLabel() const { return m_status; }
    QPlainTextEdit* skippedList() const { return m_skipped; }
    QComboBox* portfolioChoice() const { return m_portfolio; }

    // Keeps the window's size and place for the next start.
    void done(int result) override;

private:
    void choose();
    void editColumns();
    bool askColumns();
    void showPlan();
    void import();
    void portfolioChosen(int index);
    void showProblem(const QString& text);

    StatementsSession& m_session;
    QLineEdit* m_file;
    QPushButton* m_columns;
    QComboBox* m_portfolio;
    QTableWidget* m_securities;
    QTableWidget* m_transactions;
    QPlainTextEdit* m_skipped;
    QLabel* m_status;
    QPushButton* m_import;
};

// The column mapping of a CSV layout: the broker's name, the order of its
// dates and the heading of each column, filled with a first guess.
class ColumnMapDialog : public QDialog {
    Q_OBJECT
public:
    ColumnMapDialog(const CsvHeading& heading, const ColumnMap& guess, QWidget* parent = nullptr);
    ColumnMap columnMap() const;

    QLineEdit* brokerEdit() const { return m_broker; }
    QComboBox* columnChoice(int column) const;
    QPushButton* okButton() const { return m_ok; }

private:
    void check();

    QLineEdit* m_broker;
    QComboBox* m_dates;
    std::vector<QComboBox*> m_columnChoices;
    QLabel* m_missing;
    QPushButton* m_ok;
};

}  // namespace tallowmere
