// The plots window: the charts and the transaction entry as two tabs, the
// export of the chart on show, and help on both.
#pragma once

#include <QMainWindow>

#include <memory>

#include "companions/plot_portfolio.h"

class QTabWidget;

namespace tallowmere {

class ChartPanel;
class HelpWindow;
class PlotsSession;
class TransactionForm;

class PlotsWindow : public QMainWindow {
    Q_OBJECT

public:
    PlotsWindow(PlotsSession& session, PlotsView view);
    ~PlotsWindow() override;

protected:
    // Keeps the window's size and place for the next start.
    void closeEvent(QCloseEvent* event) override;

private:
    void exportChart(const QString& suffix);
    void reloadFiles();
    void showHelp(const QString& anchor);

    PlotsSession& m_session;
    QTabWidget* m_tabs;
    ChartPanel* m_charts;
    TransactionForm* m_form;
    std::unique_ptr<HelpWindow> m_help;
};

}  // namespace tallowmere
