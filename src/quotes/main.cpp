// quotes: the companion that funds starts for its Download quotes command. It
// reads a price file the user downloaded from a broker or a quote site, matches
// it with the listing of securities (quote.log) and writes quote.dat, which
// funds imports when quotes ends. With --csv it does so without a window.
#include <QApplication>
#include <QMessageBox>

#include <cctype>
#include <clocale>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/command_line.h"
#include "base/errors.h"
#include "companions/price_file.h"
#include "platform/qt/runtime_directory.h"
#include "quotes/quotes_session.h"
#include "quotes/quotes_window.h"

namespace {

// Usage text handed to StandardOptionsExit for --help and for a command line that does not read.
constexpr const char* kUsage =
    "Usage: quotes [--home DIR] [FILE]\n"
    "  or:  quotes [--home DIR] --csv FILE [--confirm SYMBOL=PRICE]...\n"
    "  or:  quotes --help | --version\n"
    "\n"
    "  --home DIR   the data home of funds (default $TALLOWMERE_HOME, else\n"
    "               $XDG_DATA_HOME/tallowmere, else ~/.local/share/tallowmere)\n"
    "  FILE         open the window on the price file FILE\n"
    "  --csv FILE   write quote.dat from the price file FILE and end, without a\n"
    "               window; a file that cannot be read leaves quote.dat as it was\n"
    "  --confirm SYMBOL=PRICE\n"
    "               the reading of a price that reads two ways (\"612,345\" is\n"
    "               612.345 or 612345); without it such a price that neither\n"
    "               the file nor the price held settles writes nothing\n"
    "  --help       print this text and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "The price file is a table with a heading line naming a symbol column\n"
    "(Symbol, Ticker) and a price column (Price, Last, Last Price, Share Price,\n"
    "Current Price, Market Price, Close, Closing Price, Last Sale, NAV, ...),\n"
    "fields separated by commas, semicolons or tabs, in UTF-8, UTF-16 or\n"
    "Windows-1252. Blank, title, account, total and note lines and repeated\n"
    "headings are passed over and listed on standard error.\n";

struct CommandLine {
    // An empty home is passed on as it is to QuotesSession, which then takes the data home from
    // the environment.
    std::string home;
    // A non-empty csv selects the run without a window.
    std::string csv;
    std::string priceFile;  // shown in the window at once (a file opened from the desktop)
    // Kept in the order given on the command line.
    std::vector<std::pair<std::string, double>> confirmed;  // --confirm SYMBOL=PRICE
    bool help = false;
    bool version = false;
    bool valid = true;
    std::string problem;  // why the line does not read
};

// Splits at the first '=': "VTI=612.345" gives symbol "VTI" and price 612.345. It refuses the
// value when there is no '=', the symbol is empty, the price does not read as a number, or the
// price reads two ways, as "612,345" does.
void takeConfirmation(CommandLine& line, const std::string& value)
{
    const auto equals = value.find('=');
    const auto number =
        equals == std::string::npos ? std::nullopt : tallowmere::ReadNumberText(value.substr(equals + 1));
    if (equals == 0 || !number || number->ambiguous()) {
        tallowmere::RefuseCommandLine(line, "--confirm needs SYMBOL=PRICE with a price that reads one way, not " + value);
        return;
    }
    line.confirmed.emplace_back(value.substr(0, equals), number->readings[0]);
}

// Options may come in any order. --home and --csv take the next word, and a later one overrides an
// earlier one. A bare "-" is taken as a file name, since only words longer than one character
// starting with '-' count as options.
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
        else if (word == "--confirm" && i + 1 < argc)
            takeConfirmation(line, argv[++i]);
        else if (word == "--home" || word == "--csv" || word == "--confirm")
            tallowmere::RefuseCommandLine(line, word + " needs a value");
        else if (word.size() > 1 && word.front() == '-')
            tallowmere::RefuseCommandLine(line, "unknown option " + word);
        else if (line.priceFile.empty())
            line.priceFile = word;
        else
            tallowmere::RefuseCommandLine(line, "one price file at a time: " + word);
    }
    // For example, "quotes --csv a.csv b.csv" sets priceFile to "b.csv" and is refused here.
    if (!line.csv.empty() && !line.priceFile.empty())
        tallowmere::RefuseCommandLine(line, "a price file both with --csv and without it: " + line.priceFile);
    // --confirm only has an effect on the run without a window.
    if (line.csv.empty() && !line.confirmed.empty())
        tallowmere::RefuseCommandLine(line, "--confirm goes with --csv; the window asks for itself");
    return line;
}

std::string upper(std::string text)
{
    // Each char goes through unsigned char, because std::toupper on a negative char value is
    // undefined.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Whole numbers print with no decimals. Others print with six decimals, and trailing zeros and a
// bare point are then dropped: 12.5 gives "12.500000", then "12.5".
std::string priceText(double price)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(price == std::floor(price) ? 0 : 6) << price;
    std::string shown = text.str();
    // The trimming only runs when there is a point, so a whole number such as "100" keeps its
    // zeros.
    if (shown.find('.') != std::string::npos) {
        while (shown.back() == '0')
            shown.pop_back();
        if (shown.back() == '.')
            shown.pop_back();
    }
    return shown;
}

// Applies --confirm; false (with the reason on standard error) when a
// confirmation names no ambiguous price or neither of its readings.
bool applyConfirmations(tallowmere::QuotesSession& session, const tallowmere::QuotesPlan& plan,
                        const CommandLine& line)
{
    using namespace tallowmere;
    bool good = true;
    // Every confirmation is checked against every row whose price reads two ways, matching symbols
    // without regard to case. One symbol can therefore confirm several rows.
    for (const auto& [symbol, price] : line.confirmed) {
        bool used = false;
        for (std::size_t i = 0; i < plan.rows.size(); ++i) {
            const QuotePreviewRow& row = plan.rows[i];
            if (row.readings.size() != 2 || upper(row.symbol) != upper(symbol))
                continue;
            used = true;
            try {
                session.confirm(i, price);
            } catch (const CommandError&) {
                std::cerr << "quotes: --confirm " << symbol << "=" << priceText(price) << ": \"" << row.priceText
                          << "\" reads " << priceText(row.readings[0]) << " or " << priceText(row.readings[1]) << "\n";
                good = false;
            }
        }
        if (!used) {
            std::cerr << "quotes: --confirm " << symbol << ": the file has no price of " << symbol
                      << " that reads two ways\n";
            good = false;
        }
    }
    return good;
}

int writeWithoutWindow(const CommandLine& line)
{
    using namespace tallowmere;
    // The steps run in order: plan the file, list skipped lines, apply confirmations, refuse on
    // any row still ambiguous, and only then write. Any failure before write() returns 1 without
    // writing quote.dat.
    try {
        QuotesSession session(line.home);
        const QuotesPlan& plan = session.plan(line.csv);
        for (const SkippedLine& skipped : plan.skipped)
            std::cerr << "quotes: " << line.csv << ": skipped " << DescribeSkippedLine(skipped) << "\n";
        if (!applyConfirmations(session, plan, line)) {
            std::cerr << "quotes: nothing written\n";
            return 1;
        }
        const std::vector<std::size_t> waiting = UnconfirmedRows(plan);
        if (!waiting.empty()) {
            for (std::size_t i : waiting) {
                const QuotePreviewRow& row = plan.rows[i];
                std::cerr << "quotes: " << line.csv << ", line " << row.line << ": the price of " << row.symbol
                          << " \"" << row.priceText << "\" is ambiguous: " << priceText(row.readings[0]) << " or "
                          << priceText(row.readings[1]) << " (confirm one with --confirm " << row.symbol << "=PRICE)\n";
            }
            std::cerr << "quotes: nothing written\n";
            return 1;
        }
        session.write();
        // Counts the rows that got a new price, for the summary line.
        int found = 0;
        for (const QuotePreviewRow& row : plan.rows)
            found += row.newPrice ? 1 : 0;
        std::cout << "quotes: " << session.reportPath() << ": " << found << " of " << plan.rows.size()
                  << " investments priced\n";
        for (const QuotePreviewRow& row : plan.rows) {
            if (!row.newPrice) {
                std::cout << "quotes: no price for " << row.symbol << "\n";
                continue;
            }
            std::cout << "quotes: " << row.symbol << " " << priceText(*row.newPrice) << " (line "
                      << row.line;
            // A non-empty settledBy means an ambiguous price was given a single reading, and the
            // output names what chose it.
            if (!row.settledBy.empty())
                std::cout << ", \"" << row.priceText << "\" read as settled by " << row.settledBy;
            std::cout << ")\n";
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
    // The problem is printed only when help or version was not asked for, since those exit
    // cleanly.
    if (!line.valid && !line.help && !line.version)
        std::cerr << "quotes: " << line.problem << "\n";
    // A returned status means the run ends here, whether for help, version or a command line that
    // does not read.
    if (const auto status = tallowmere::StandardOptionsExit(line, kUsage))
        return *status;
    // The data files keep a decimal point whatever the user's language writes.
    std::setlocale(LC_NUMERIC, "C");
    // The run without a window returns before any QApplication is built.
    if (!line.csv.empty())
        return writeWithoutWindow(line);

    tallowmere::EnsureRuntimeDirectory();
    QApplication application(argc, argv);
    // The desktop matches the window with its menu entry (name and icon) by this.
    QGuiApplication::setDesktopFileName("tallowmere-quotes");
    // Building a QApplication sets the C locale from the environment on Unix, so the numeric
    // locale is set back to "C" after it.
    std::setlocale(LC_NUMERIC, "C");
    std::unique_ptr<tallowmere::QuotesSession> session;
    // A data home that cannot be opened is reported on standard error and in a dialog, and the
    // program ends with 1.
    try {
        session = std::make_unique<tallowmere::QuotesSession>(line.home);
    } catch (const tallowmere::CommandError& error) {
        std::cerr << "quotes: " << error.what() << "\n";
        QMessageBox::critical(nullptr, "Quotes", QString::fromStdString(error.what()));
        return 1;
    }
    tallowmere::QuotesWindow window(*session);
    // A price file named on the command line is loaded before the window first shows.
    if (!line.priceFile.empty())
        window.load(QString::fromStdString(line.priceFile));
    window.show();
    window.exec();
    return 0;
}
