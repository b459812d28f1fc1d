// The window of quotes: the price file chosen, the table of what funds will
// import (symbol, description, the price funds has, the new price, where in the
// file it stands), a choice of reading for each ambiguous price, the lines the
// file's reader passed over, and Import or Cancel. Import writes quote.dat and
// ends the program; Cancel ends it and writes nothing. The price file can be
// chosen, typed or pasted.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tallowmere {

class QuotesSession;

class QuotesWindow : public QDialog {
    Q_OBJECT
public:
    explicit QuotesWindow(QuotesSession& session, QWidget* parent = nullptr);
    // Reads the price file and fills the table (also what Choose does after
    // the file dialog).
    void load(const QString& priceFile);

    QTableWidget* table() const { return m_table; }
    QPushButton* importButton() const { return m_import; }
    QLabel* statusLabel() const { return m_status; }
    QPlainTextEdit* skippedList() const { return m_skipped; }
    QLineEdit* fileEdit() const { return m_file; }

    // Keeps the window's size and place for the next start.
    void done(int result) override;

private:
    void choose();
    void import();
    void showSummary();

    QuotesSession& m_session;
    QLineEdit* m_file;
    QTableWidget* m_table;
    QLabel* m_status;
    QPlainTextEdit* m_skipped;
    QPushButton* m_import;
    // The file the table shows, so that leaving the field unchanged reads nothing again.
    QString m_loaded;
};

}  // namespace tallowmere
