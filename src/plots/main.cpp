// plots: the companion that funds starts for its Plotting and Transactions
// commands. It reads funds.cfg from the data home for the launch code and the
// portfolio number funds left there, and opens on the charts or on the
// transaction entry. With --export it draws one chart into a PNG or PDF file
// and ends, without a window.
#include <QApplication>
#include <QMessageBox>

#include <clocale>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "base/command_line.h"
#include "base/errors.h"
#include "companions/plot_series.h"
#include "platform/qt/runtime_directory.h"
#include "plots/chart_export.h"
#include "plots/plots_session.h"
#include "plots/plots_window.h"
#include "storage/update_journal.h"

namespace {

constexpr const char* kUsage =
    "Usage: plots [--home DIR] [--portfolio N]\n"
    "  or:  plots [--home DIR] [--portfolio N] [CHOICE]... --export FILE\n"
    "  or:  plots --help | --version\n"
    "\n"
    "  --home DIR             the data home of funds (default $TALLOWMERE_HOME,\n"
    "                         else $XDG_DATA_HOME/tallowmere, else\n"
    "                         ~/.local/share/tallowmere)\n"
    "  --portfolio N          1, 2, 3 or 9 (demonstration) in place of the portfolio\n"
    "                         funds named in funds.cfg\n"
    "  --export FILE          draw one chart into FILE (.png or .pdf) and end,\n"
    "                         without a window: the whole portfolio unless a\n"
    "                         CHOICE narrows it\n"
    "\n"
    "The choices of the exported chart:\n"
    "  --set CODE             the accounts of one set together (1-20 a fund group,\n"
    "                         94 the stocks)\n"
    "  --account DESCRIPTION  the one account of that name (in the set --set names)\n"
    "  --from mm-dd-yy        the first day of the chart (default: the first day\n"
    "                         with data)\n"
    "  --to mm-dd-yy          the last day of the chart (default: the last day with\n"
    "                         data)\n"
    "\n"
    "  --help                 print this text and exit\n"
    "  --version              print the version and exit\n";

struct CommandLine {
    std::string home;
    int portfolio = 0;
    int setNumber = 0;  // 0: no set named
    std::string account;
    std::string from;
    std::string to;
    std::string exportFile;
    bool help = false;
    bool version = false;
    bool valid = true;
    std::string problem;  // why the line does not read
};

// Options that take a value are looked up in two maps pointing into the result's fields; a
// repeated option overwrites the earlier value, and parsing goes on past a refused word. "--set x"
// gives "--set needs a whole number, not x".
CommandLine parse(int argc, char** argv)
{
    CommandLine line;
    const std::map<std::string, std::string*> texts{{"--home", &line.home},     {"--account", &line.account},
                                                    {"--from", &line.from},     {"--to", &line.to},
                                                    {"--export", &line.exportFile}};
    const std::map<std::string, int*> numbers{{"--portfolio", &line.portfolio}, {"--set", &line.setNumber}};
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool takesValue = texts.contains(word) || numbers.contains(word);
        if (word == "--help" || word == "-h") {
            line.help = true;
        } else if (word == "--version") {
            line.version = true;
        } else if (!takesValue) {
            // A word longer than one character that starts with '-' is an unknown option; anything
            // else, a lone '-' included, is refused as a file.
            tallowmere::RefuseCommandLine(line, word.size() > 1 && word.front() == '-' ? "unknown option " + word
                                                                 : "plots takes no file: " + word);
        } else if (i + 1 == argc) {
            tallowmere::RefuseCommandLine(line, word + " needs a value");
        } else if (texts.contains(word)) {
            *texts.at(word) = argv[++i];
        } else if (!tallowmere::ReadWholeNumber(argv[++i], *numbers.at(word))) {
            tallowmere::RefuseCommandLine(line, word + " needs a whole number, not " + argv[i]);
        }
    }
    return line;
}

int exportChart(tallowmere::PlotsSession& session, const CommandLine& line)
{
    using namespace tallowmere;
    const PlotPortfolio& portfolio = session.portfolio();
    // A --set of 0 names no set.
    ChartChoice choice{line.setNumber != 0 ? std::optional(SetCodeFromNumber(line.setNumber)) : std::nullopt, nullptr};
    if (!line.account.empty()) {
        // With a set named, the account is looked up in that set only; without one, in the whole
        // portfolio.
        choice.account = choice.setCode ? portfolio.find(*choice.setCode, line.account) : portfolio.find(line.account);
        if (choice.account == nullptr) {
            std::cerr << "plots: portfolio " << portfolio.number << " has no account \"" << line.account << "\"\n";
            return 1;
        }
        // The set code is taken from the account found, so the chart and its title match that
        // account.
        choice.setCode = choice.account->setCode;
    }
    const ChartContent content = MakeContent(portfolio, choice);
    auto range = FullRange(content);
    if (!range) {
        std::cerr << "plots: nothing to plot: no transaction and no price of this choice\n";
        return 1;
    }
    // Each date given replaces its own end of the full range; a date left out keeps the end where
    // the data lies.
    for (const auto& [text, bound] : {std::pair{&line.from, &range->first}, std::pair{&line.to, &range->last}}) {
        if (text->empty())
            continue;
        const auto day = CalendarDay(*text);
        if (!day) {
            std::cerr << "plots: " << *text << " is no date (mm-dd-yy)\n";
            // Exit status 2 for an unreadable date; 1 for a missing account, nothing to plot or a
            // file that cannot be written.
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

// Asks whether to keep the data files as they are and set the journal aside;
// true once it is.
bool offerToSetJournalAside(const tallowmere::UnfinishedJournal& unfinished)
{
    const QString question = QString::fromStdString(
        "The change recorded in " + unfinished.file() + " cannot be finished.\n\n" + unfinished.problem()
        + "\n\nKeep the data files as they are and set the journal aside as " + tallowmere::kJournalName
        + ".failed?");
    // No is the default button, so Enter alone keeps the journal in place and the program ends.
    if (QMessageBox::question(nullptr, "Plots", question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    tallowmere::QtClock clock;
    // The data home is the folder that holds the journal file.
    tallowmere::DataHome home(std::filesystem::path(unfinished.file()).parent_path().string(), clock);
    tallowmere::SetJournalAside(home);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const CommandLine line = parse(argc, argv);
    if (!line.valid && !line.help && !line.version)
        std::cerr << "plots: " << line.problem << "\n";
    // When this gives a status, the program ends with it before any window or Qt application is
    // made.
    if (const auto status = tallowmere::StandardOptionsExit(line, kUsage))
        return *status;
    const bool exporting = !line.exportFile.empty();
    // An export needs no display.
    if (exporting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tallowmere::EnsureRuntimeDirectory();
    QApplication application(argc, argv);
    // The desktop matches the window with its menu entry (name and icon) by this.
    QGuiApplication::setDesktopFileName("tallowmere-plots");
    // The data files keep a decimal point whatever the user's language writes.
    std::setlocale(LC_NUMERIC, "C");

    std::unique_ptr<tallowmere::PlotsSession> session;
    try {
        // The inner try allows one retry after the journal is set aside; a second failure is not
        // offered again.
        try {
            session = std::make_unique<tallowmere::PlotsSession>(line.home, line.portfolio);
        } catch (const tallowmere::UnfinishedJournal& unfinished) {
            // A change left half done that cannot be finished must not keep
            // the user out: the files may be kept as they are.
            if (exporting || !offerToSetJournalAside(unfinished))
                throw;
            session = std::make_unique<tallowmere::PlotsSession>(line.home, line.portfolio);
        }
    } catch (const tallowmere::CommandError& error) {
        std::cerr << "plots: " << error.what() << "\n";
        // Without a window, only standard error carries the message.
        if (!exporting)
            QMessageBox::critical(nullptr, "Plots", QString::fromStdString(error.what()));
        return 1;
    }
    if (exporting)
        return exportChart(*session, line);
    // The session decides whether the window opens on the charts or on the transaction entry.
    tallowmere::PlotsWindow window(*session, session->startView());
    window.show();
    return application.exec();
}
