/*
 * Builds the plots main window around one PlotsSession: a tab widget holding the chart panel and
 * the transaction form, a File menu for chart export, reloading and exit, and a Help menu that
 * opens one shared help window at an anchor. When the form records a transaction, the chart panel
 * is refreshed from the reloaded portfolio and turned to that account. Reloading from the menu
 * reloads the session first and refreshes both tabs only if that succeeds. The window's geometry
 * is restored at start and saved on close under the key "plots".
 */
#include "plots/plots_window.h"

#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>

#include "base/errors.h"
#include "platform/qt/qt_help.h"
#include "platform/qt/window_geometry.h"
#include "plots/chart_export.h"
#include "plots/chart_panel.h"
#include "plots/plots_session.h"
#include "plots/transaction_form.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

PlotsWindow::PlotsWindow(PlotsSession& session, PlotsView view)
    : m_session(session)
    , m_tabs(new QTabWidget(this))
    , m_charts(new ChartPanel(session, m_tabs))
    , m_form(new TransactionForm(session, m_tabs))
{
    const int number = session.portfolio().number;
    // The demonstration portfolio gets its own title instead of its number.
    setWindowTitle(number == kDemonstrationPortfolio ? tr("Plots — demonstration portfolio")
                                                     : tr("Plots — portfolio %1").arg(number));
    m_tabs->addTab(m_charts, tr("&Charts"));
    m_tabs->addTab(m_form, tr("&Transactions"));
    // The two branches have different pointer types (TransactionForm* and ChartPanel*), so one is
    // cast to their common base QWidget* to give the conditional a single type.
    m_tabs->setCurrentWidget(view == PlotsView::TransactionEntry ? static_cast<QWidget*>(m_form) : m_charts);
    setCentralWidget(m_tabs);

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("Export chart as &PNG..."), this, [this] { exportChart("png"); });
    file->addAction(tr("Export chart as P&DF..."), this, [this] { exportChart("pdf"); });
    file->addSeparator();
    file->addAction(tr("&Reload files"), QKeySequence::Refresh, this, &PlotsWindow::reloadFiles);
    file->addSeparator();
    file->addAction(tr("E&xit"), QKeySequence::Quit, this, &QWidget::close);
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("&Charts"), this, [this] { showHelp("plots-charts"); });
    help->addAction(tr("&Transaction entry"), this, [this] { showHelp("plots-transactions"); });

    // The chart panel is refreshed from the newly loaded portfolio before it is asked to show the
    // recorded account, so that account is found with its new data.
    connect(m_form, &TransactionForm::recorded, this, [this](SetCode setCode, const std::string& description) {
        m_charts->portfolioReloaded();
        m_charts->showAccount(setCode, description);
    });
    // Room for two charts side by side, on screens that have it; the window
    // opens within smaller ones (1024 x 768), and where the user left it.
    if (!RestoreWindowGeometry(*this, "plots"))
        resize(FitIntoScreen(*this, QSize(1100, 720)));
}

void PlotsWindow::closeEvent(QCloseEvent* event)
{
    SaveWindowGeometry(*this, "plots");
    QMainWindow::closeEvent(event);
}

PlotsWindow::~PlotsWindow() = default;

void PlotsWindow::exportChart(const QString& suffix)
{
    // Any suffix other than "pdf" gets the PNG filter.
    const QString filter = suffix == "pdf" ? tr("PDF files (*.pdf)") : tr("PNG pictures (*.png)");
    QString path = QFileDialog::getSaveFileName(this, tr("Export chart"), "chart." + suffix, filter);
    if (path.isEmpty())
        return;
    // A name typed without the extension gets it: "growth" becomes "growth.png". The check ignores
    // case, so "CHART.PDF" is kept as it is.
    if (!path.endsWith("." + suffix, Qt::CaseInsensitive))
        path += "." + suffix;
    // An empty result means the export worked; any other text is the reason it failed.
    const QString problem = ExportChart(m_charts->content(), m_charts->range(), m_session.currencySymbol(), path);
    if (!problem.isEmpty())
        QMessageBox::warning(this, tr("Export chart"), problem);
}

// Picks up what funds (or a second plots) changed meanwhile.
void PlotsWindow::reloadFiles()
{
    // If reload throws, the session's portfolio keeps its earlier load because the assignment
    // never happens. The early return then leaves both tabs showing that earlier state.
    try {
        m_session.reload();
    } catch (const CommandError& error) {
        QMessageBox::warning(this, tr("Reload files"), QString::fromStdString(error.what()));
        return;
    }
    m_charts->portfolioReloaded();
    m_form->portfolioReloaded();
}

void PlotsWindow::showHelp(const QString& anchor)
{
    // The help window is created on first use and reused for every later help request.
    if (!m_help)
        m_help = std::make_unique<HelpWindow>();
    m_help->showAnchor(anchor);
    m_help->show();
    m_help->raise();
}

}  // namespace tallowmere
