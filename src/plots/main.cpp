// plots: the companion that funds starts for its Plotting and Transactions
// commands. It reads funds.cfg from the data home for the launch code and the
// portfolio number funds left there, and opens on the charts or on the
// transaction entry. With --export it draws one chart into a PNG or PDF file
// and ends, without a window.
#include <QApplication>
#include <QMessageBox>

#include <clocale>
#include <iostream>
#include <string>

#include "base/command_line.h"
#include "base/errors.h"
#include "companions/plot_series.h"
#include "platform/qt/runtime_directory.h"
#include "plots/chart_export.h"
#include "plots/plots_session.h"
#include "plots/plots_window.h"

namespace {

constexpr const char* kUsage =
    "usage: plots [--home DIR] [--portfolio N]\n"
    "       plots [--home DIR] [--portfolio N] [--set CODE] [--account DESCRIPTION]\n"
    "             [--from mm-dd-yy] [--to mm-dd-yy] --export FILE.png|FILE.pdf\n"
    "       plots --help | --version\n"
    "\n"
    "  --home DIR        the data home of funds (default $TALLOWMERE_HOME, else\n"
    "                    $XDG_DATA_HOME/tallowmere, else ~/.local/share/tallowmere)\n"
    "  --portfolio N     1, 2, 3 or 9 (demonstration) in place of the portfolio\n"
    "                    funds named in funds.cfg\n"
    "  --export FILE     draw one chart into FILE and end, without a window:\n"
    "                    the account named by --account, else the accounts of the\n"
    "                    set --set (1-20 a fund group, 94 the stocks) together,\n"
    "                    else the whole portfolio\n"
    "  --from, --to      the first and last day of the exported chart\n"
    "                    (default: all days with data)\n";

struct CommandLine {
    std::string home;
    int portfolio = 0;
    int setCode = 0;
    std::string account;
    std::string from;
    std::string to;
    std::string exportFile;
    bool help = false;
    bool version = false;
    bool valid = true;
};

bool wholeNumber(const std::string& text, int& number)
{
    try {
        std::size_t used = 0;
        number = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

CommandLine parse(int argc, char** argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        if (word == "--help" || word == "-h") {
            line.help = true;
        } else if (word == "--version") {
            line.version = true;
        } else if (!hasValue) {
            line.valid = false;
        } else if (word == "--home") {
            line.home = argv[++i];
        } else if (word == "--portfolio") {
            line.valid = wholeNumber(argv[++i], line.portfolio) && line.valid;
        } else if (word == "--set") {
            line.valid = wholeNumber(argv[++i], line.setCode) && line.valid;
        } else if (word == "--account") {
            line.account = argv[++i];
        } else if (word == "--from") {
            line.from = argv[++i];
        } else if (word == "--to") {
            line.to = argv[++i];
        } else if (word == "--export") {
            line.exportFile = argv[++i];
        } else {
            line.valid = false;
        }
    }
    return line;
}

int exportChart(tallowmere::PlotsSession& session, const CommandLine& line)
{
    using namespace tallowmere;
    const PlotPortfolio& portfolio = session.portfolio();
    ChartChoice choice{line.setCode, nullptr};
    if (!line.account.empty()) {
        choice.account = line.setCode != 0 ? portfolio.find(line.setCode, line.account) : portfolio.find(line.account);
        if (choice.account == nullptr) {
            std::cerr << "plots: portfolio " << portfolio.number << " has no account \"" << line.account << "\"\n";
            return 1;
        }
        choice.setCode = choice.account->setCode;
    }
    const ChartContent content = MakeContent(portfolio, choice);
    auto range = FullRange(content);
    if (!range) {
        std::cerr << "plots: nothing to plot: no transaction and no price of this choice\n";
        return 1;
    }
    for (const auto& [text, bound] : {std::pair{&line.from, &range->first}, std::pair{&line.to, &range->last}}) {
        if (text->empty())
            continue;
        const auto day = CalendarDay(*text);
        if (!day) {
            std::cerr << "plots: " << *text << " is no date (mm-dd-yy)\n";
            return 2;
        }
        *bound = *day;
    }
    const QString problem =
        ExportChart(content, *range, session.currencySymbol(), QString::fromStdString(line.exportFile));
    if (!problem.isEmpty()) {
        std::cerr << "plots: " << problem.toStdString() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const CommandLine line = parse(argc, argv);
    if (const auto status = tallowmere::StandardOptionsExit(line, kUsage))
        return *status;
    const bool exporting = !line.exportFile.empty();
    // An export needs no display.
    if (exporting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tallowmere::EnsureRuntimeDirectory();
    QApplication application(argc, argv);
    // The data files keep a decimal point whatever the user's language writes.
    std::setlocale(LC_NUMERIC, "C");

    std::unique_ptr<tallowmere::PlotsSession> session;
    try {
        session = std::make_unique<tallowmere::PlotsSession>(line.home, line.portfolio);
    } catch (const tallowmere::CommandError& error) {
        std::cerr << "plots: " << error.what() << "\n";
        if (!exporting)
            QMessageBox::critical(nullptr, "Plots", QString::fromStdString(error.what()));
        return 1;
    }
    if (exporting)
        return exportChart(*session, line);
    tallowmere::PlotsWindow window(*session, session->startView());
    window.show();
    return application.exec();
}
