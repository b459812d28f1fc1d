// quotes: the companion that funds starts for its Download quotes command. It
// reads a price file the user downloaded from a broker or a quote site, matches
// it with the listing of securities (quote.log) and writes quote.dat, which
// funds imports when quotes ends. With --csv it does so without a window.
#include <QApplication>
#include <QMessageBox>

#include <clocale>
#include <iostream>
#include <memory>
#include <string>

#include "base/command_line.h"
#include "base/errors.h"
#include "platform/qt/runtime_directory.h"
#include "quotes/quotes_session.h"
#include "quotes/quotes_window.h"

namespace {

constexpr const char* kUsage =
    "Usage: quotes [--home DIR] [FILE]\n"
    "  or:  quotes [--home DIR] --csv FILE\n"
    "  or:  quotes --help | --version\n"
    "\n"
    "  --home DIR   the data home of funds (default $TALLOWMERE_HOME, else\n"
    "               $XDG_DATA_HOME/tallowmere, else ~/.local/share/tallowmere)\n"
    "  FILE         open the window on the price file FILE\n"
    "  --csv FILE   write quote.dat from the price file FILE and end, without a\n"
    "               window; a file that cannot be read leaves quote.dat as it was\n"
    "  --help       print this text and exit\n"
    "  --version    print the version and exit\n";

struct CommandLine {
    std::string home;
    std::string csv;
    std::string priceFile;  // shown in the window at once (a file opened from the desktop)
    bool help = false;
    bool version = false;
    bool valid = true;
    std::string problem;  // why the line does not read
};

void refuse(CommandLine& line, const std::string& problem)
{
    if (line.valid)
        line.problem = problem;
    line.valid = false;
}

CommandLine parse(int argc, char** argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help" || word == "-h")
            line.help = true;
        else if (word == "--version")
            line.version = true;
        else if ((word == "--home" || word == "--csv") && i + 1 < argc)
            (word == "--home" ? line.home : line.csv) = argv[++i];
        else if (word == "--home" || word == "--csv")
            refuse(line, word + " needs a value");
        else if (word.size() > 1 && word.front() == '-')
            refuse(line, "unknown option " + word);
        else if (line.priceFile.empty())
            line.priceFile = word;
        else
            refuse(line, "one price file at a time: " + word);
    }
    if (!line.csv.empty() && !line.priceFile.empty())
        refuse(line, "a price file both with --csv and without it: " + line.priceFile);
    return line;
}

int writeWithoutWindow(const CommandLine& line)
{
    using namespace tallowmere;
    try {
        QuotesSession session(line.home);
        const QuotesPlan& plan = session.plan(line.csv);
        session.write();
        int found = 0;
        for (const QuotePreviewRow& row : plan.rows)
            found += row.newPrice ? 1 : 0;
        std::cout << "quotes: " << session.reportPath() << ": " << found << " of " << plan.rows.size()
                  << " investments priced\n";
        for (const QuotePreviewRow& row : plan.rows) {
            if (!row.newPrice)
                std::cout << "quotes: no price for " << row.symbol << "\n";
        }
        return 0;
    } catch (const CommandError& error) {
        std::cerr << "quotes: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const CommandLine line = parse(argc, argv);
    if (!line.valid && !line.help && !line.version)
        std::cerr << "quotes: " << line.problem << "\n";
    if (const auto status = tallowmere::StandardOptionsExit(line, kUsage))
        return *status;
    // The data files keep a decimal point whatever the user's language writes.
    std::setlocale(LC_NUMERIC, "C");
    if (!line.csv.empty())
        return writeWithoutWindow(line);

    tallowmere::EnsureRuntimeDirectory();
    QApplication application(argc, argv);
    // The desktop matches the window with its menu entry (name and icon) by this.
    QGuiApplication::setDesktopFileName("tallowmere-quotes");
    std::setlocale(LC_NUMERIC, "C");
    std::unique_ptr<tallowmere::QuotesSession> session;
    try {
        session = std::make_unique<tallowmere::QuotesSession>(line.home);
    } catch (const tallowmere::CommandError& error) {
        std::cerr << "quotes: " << error.what() << "\n";
        QMessageBox::critical(nullptr, "Quotes", QString::fromStdString(error.what()));
        return 1;
    }
    tallowmere::QuotesWindow window(*session);
    if (!line.priceFile.empty())
        window.load(QString::fromStdString(line.priceFile));
    window.show();
    window.exec();
    return 0;
}
