// statements: the companion that funds starts for its Import statements
// command. It reads a broker's or bank's statement (OFX, QFX, QIF or CSV),
// shows which transactions it would record in which accounts, and records the
// new ones in the portfolio's log and holdings; without a window it does the
// same from the command line, and it exports the log for ledger, beancount or
// a spreadsheet.
#include <QApplication>
#include <QMessageBox>

#include <clocale>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/command_line.h"
#include "base/errors.h"
#include "base/files.h"
#include "companions/statement_export.h"
#include "platform/qt/runtime_directory.h"
#include "statements/statements_session.h"
#include "statements/statements_window.h"

namespace {

using namespace tallowmere;

constexpr const char* kUsage =
    "Usage: statements [--home DIR] [--portfolio N] [FILE]\n"
    "  or:  statements [--home DIR] [--portfolio N] --import FILE\n"
    "                  [--map SECURITY=ACCOUNT]... [--broker NAME --columns LIST\n"
    "                  [--dates MDY|DMY|YMD]] [--yes]\n"
    "  or:  statements --export FORMAT [--home DIR] [--portfolio N] [--year YYYY] FILE\n"
    "  or:  statements --help | --version\n"
    "\n"
    "  --home DIR        the data home of funds (default $TALLOWMERE_HOME, else\n"
    "                    $XDG_DATA_HOME/tallowmere, else ~/.local/share/tallowmere)\n"
    "  --portfolio N     1, 2, 3 or 9 (demonstration) in place of the portfolio\n"
    "                    funds named in funds.cfg\n"
    "  FILE              open the window on the statement FILE\n"
    "  --import FILE     read the statement FILE without a window and list what it\n"
    "                    would record: new, duplicate (imported before), not\n"
    "                    recorded (no shares move), unmatched, refused\n"
    "  --yes             record the new transactions; only when every security\n"
    "                    is matched and nothing is refused, else nothing is\n"
    "                    written and the status is 1\n"
    "  --map SECURITY=ACCOUNT\n"
    "                    the account (its description, or SET:DESCRIPTION with\n"
    "                    the set's code or name) of the security with that\n"
    "                    ticker, CUSIP or name; remembered once imported\n"
    "  --broker NAME     the name of a CSV layout's column mapping\n"
    "  --columns LIST    its columns as date=HEADING,action=HEADING,symbol=...,\n"
    "                    cusip=..., description=..., shares=..., price=...,\n"
    "                    amount=..., id=... (remembered once imported)\n"
    "  --dates ORDER     how its dates read: MDY (default), DMY or YMD\n"
    "  --export FORMAT   write the portfolio's transaction log into FILE as\n"
    "                    ledger, beancount or csv, or the realized gains of one\n"
    "                    tax year as gains-csv (with --year)\n"
    "  --help            print this text and exit\n"
    "  --version         print the version and exit\n"
    "\n"
    "Statements: OFX 1.x (SGML) and 2.x (XML) and QFX through libofx, QIF\n"
    "investment sections (!Type:Invst), and CSV with a column mapping chosen\n"
    "once per broker. Purchases, sales, reinvested dividends and splits are\n"
    "recorded; a statement imported twice adds nothing.\n";

// Filled by parse. An empty string or a zero means the option was not given, which the checks at
// the end of parse and the choice of mode in main rely on; main prints problem when valid is
// false.
struct CommandLine {
    std::string home;
    // 0 keeps the portfolio named in funds.cfg; parse accepts only 1, 2, 3 or 9 otherwise.
    int portfolio = 0;
    std::string file;
    std::string importFile;
    // SECURITY and ACCOUNT pairs in the order given; importWithoutWindow applies them in that
    // order.
    std::vector<std::pair<std::string, std::string>> maps;
    std::string broker;
    std::string columns;
    std::string dates;
    bool yes = false;
    std::string exportFormat;
    // Zero when no --year was given; otherwise a year from 1950 to 2049.
    int year = 0;
    bool help = false;
    bool version = false;
    bool valid = true;
    std::string problem;  // why the line does not read
};

// Reads every word and records each complaint through RefuseCommandLine instead of stopping, then
// checks how the options combine; the returned line is acted on by main only when it is valid.
CommandLine parse(int argc, char** argv)
{
    CommandLine line;
    // Takes the next word as the option's value whatever it looks like, so "--home --yes" makes
    // "--yes" the home; with no word left it refuses the line and gives nullopt, which the callers
    // turn into an empty value.
    const auto value = [&](int& i, const std::string& word) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            RefuseCommandLine(line, word + " needs a value");
            return std::nullopt;
        }
        return std::string(argv[++i]);
    };
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help" || word == "-h") {
            line.help = true;
        } else if (word == "--version") {
            line.version = true;
        } else if (word == "--yes") {
            line.yes = true;
        } else if (word == "--home") {
            line.home = value(i, word).value_or("");
        } else if (word == "--portfolio") {
            const auto text = value(i, word);
            // Both a word that does not read as a whole number and a number other than 1, 2, 3 or
            // 9 are refused.
            if (text && (!ReadWholeNumber(*text, line.portfolio)
                         || (line.portfolio != 1 && line.portfolio != 2 && line.portfolio != 3
                             && line.portfolio != 9)))
                RefuseCommandLine(line, "--portfolio takes 1, 2, 3 or 9, not " + *text);
        } else if (word == "--import") {
            line.importFile = value(i, word).value_or("");
        } else if (word == "--map") {
            const auto text = value(i, word);
            // Split at the first '=': "VTI=Brokerage" gives ("VTI", "Brokerage") and "A=B=C" gives
            // ("A", "B=C"); no '=', an empty security such as "=X" or an empty account such as
            // "X=" is refused.
            const auto equals = text ? text->find('=') : std::string::npos;
            if (text && (equals == std::string::npos || equals == 0 || equals + 1 == text->size()))
                RefuseCommandLine(line, "--map needs SECURITY=ACCOUNT, not " + *text);
            else if (text)
                line.maps.emplace_back(text->substr(0, equals), text->substr(equals + 1));
        } else if (word == "--broker") {
            line.broker = value(i, word).value_or("");
        } else if (word == "--columns") {
            line.columns = value(i, word).value_or("");
        } else if (word == "--dates") {
            line.dates = value(i, word).value_or("");
            // Only a non-empty value is checked, because an empty one has already been refused as
            // missing.
            if (!line.dates.empty() && !DateOrderOfKey(line.dates))
                RefuseCommandLine(line, "--dates takes MDY, DMY or YMD, not " + line.dates);
        } else if (word == "--export") {
            line.exportFormat = value(i, word).value_or("");
            if (!line.exportFormat.empty() && !ExportFormatNamed(line.exportFormat))
                RefuseCommandLine(line, "--export takes ledger, beancount, csv or gains-csv, not " + line.exportFormat);
        } else if (word == "--year") {
            const auto text = value(i, word);
            // A year outside 1950 to 2049 is refused, as is a word that does not read as a whole
            // number.
            if (text && (!ReadWholeNumber(*text, line.year) || line.year < 1950 || line.year > 2049))
                RefuseCommandLine(line, "--year takes a year from 1950 to 2049, not " + *text);
        } else if (word.size() > 1 && word.front() == '-') {
            RefuseCommandLine(line, "unknown option " + word);
        } else if (line.file.empty()) {
            line.file = word;
        } else {
            RefuseCommandLine(line, "one file at a time: " + word);
        }
    }
    // From here the options are checked together; the modes come from non-empty values, so an
    // option whose value was missing counts as not given.
    const bool importing = !line.importFile.empty();
    const bool exporting = !line.exportFormat.empty();
    if (importing && exporting)
        RefuseCommandLine(line, "--import and --export go one at a time");
    if (importing && !line.file.empty())
        RefuseCommandLine(line, "a statement both with --import and without it: " + line.file);
    if (exporting && line.file.empty())
        RefuseCommandLine(line, "--export needs the FILE to write");
    // Other export formats accept a --year and do not use it; only gains-csv needs one.
    if (exporting && line.exportFormat == "gains-csv" && line.year == 0)
        RefuseCommandLine(line, "--export gains-csv needs --year YYYY");
    if (!exporting && line.year != 0)
        RefuseCommandLine(line, "--year goes with --export gains-csv");
    // These options only change an import without a window, so they are refused elsewhere,
    // including --yes.
    if (!importing && (line.yes || !line.maps.empty() || !line.columns.empty() || !line.broker.empty()))
        RefuseCommandLine(line, "--yes, --map, --broker and --columns go with --import");
    // True exactly when one of the two is given without the other.
    if (line.columns.empty() != line.broker.empty())
        RefuseCommandLine(line, "--columns and --broker go together");
    if (!line.dates.empty() && line.columns.empty())
        RefuseCommandLine(line, "--dates goes with --columns");
    return line;
}

// "date=Trade Date,action=Action,..." as a mapping; the reason when it does
// not read.
std::optional<ColumnMap> columnsOf(const CommandLine& line, std::string& problem)
{
    // Called only when --columns was given; parse has made sure --broker came with it and that any
    // --dates value names an order, so the dereference has a value.
    ColumnMap map;
    map.broker = line.broker;
    map.dateOrder = line.dates.empty() ? DateOrder::MonthDayYear : *DateOrderOfKey(line.dates);
    std::string rest = line.columns;
    // Splits on commas, then each part at its first '=': "date=Trade Date,action=Action" gives
    // date to "Trade Date" and then action to "Action". A heading therefore cannot hold a comma,
    // and a key given twice keeps its last heading.
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string part = rest.substr(0, comma);
        rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
        const auto equals = part.find('=');
        const auto column = equals == std::string::npos ? std::nullopt : ColumnOfKey(part.substr(0, equals));
        // Refuses an empty part (as from ",,"), a part with no '=', an unknown column name and an
        // empty heading.
        if (!column || equals + 1 >= part.size()) {
            problem = "--columns: a column as name=HEADING, not \"" + part + "\"";
            return std::nullopt;
        }
        map.columns[*column] = part.substr(equals + 1);
    }
    // A mapping that reads can still lack a column MissingColumns requires, which is refused with
    // its report.
    const std::string missing = MissingColumns(map);
    if (!missing.empty()) {
        problem = "--columns lacks " + missing;
        return std::nullopt;
    }
    return map;
}

// Eight decimals, then trailing zeros and a bare point trimmed: 12.5 prints "12.50000000" and
// becomes "12.5"; 3.0 becomes "3.", then "3".
std::string number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.8f", value);
    std::string shown = text;
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.pop_back();
    return shown;
}

// Falls back to the stored description when the account is not among the candidates of this
// portfolio.
std::string accountLabel(const std::vector<CandidateAccount>& candidates, const AccountRef& ref)
{
    for (const CandidateAccount& candidate : candidates) {
        if (candidate.ref == ref)
            return candidate.label();
    }
    return ref.description;
}

// Rows and the summary go to standard output; skipped lines and unmatched securities go to
// standard error. With imported set, rows still New are shown as "imported" and the summary says
// "imported" for "new".
void listPlan(const StatementPlan& plan, const std::vector<CandidateAccount>& candidates, const std::string& file,
              bool imported)
{
    for (const SkippedLine& skipped : plan.skipped)
        std::cerr << "statements: " << file << ": skipped " << DescribeSkippedLine(skipped) << "\n";
    for (const PlannedRow& row : plan.rows) {
        const StatementTransaction& t = row.transaction;
        std::cout << "line " << t.line << "  " << IsoDate(t.date) << "  " << ActionName(t.action);
        // A split with a known ratio prints it, for example "2 for 1" when splitNew is 2 and
        // splitOld is 1.
        if (t.action == StatementAction::Split && t.splitNew > 0)
            std::cout << " " << number(t.splitNew) << " for " << number(t.splitOld);
        if (!t.security.label().empty())
            std::cout << "  " << t.security.label();
        // Shares and price are printed only for actions that move them, not for Other or Split.
        if (t.action != StatementAction::Other && t.action != StatementAction::Split)
            std::cout << "  " << number(t.shares) << " at " << number(t.price);
        if (row.account)
            std::cout << "  -> " << accountLabel(candidates, *row.account);
        const std::string status = imported && row.status == RowStatus::New ? "imported" : StatusName(row.status);
        std::cout << "  " << status;
        if (!row.why.empty())
            std::cout << " (" << row.why << ")";
        std::cout << "\n";
    }
    // A security with an account or left out needs nothing; each other one gets a --map hint,
    // naming the accounts that fit when there are some.
    for (const SecurityMatch& match : plan.securities) {
        if (match.account || match.leftOut)
            continue;
        std::cerr << "statements: unmatched " << match.security.label();
        if (!match.security.name.empty() && match.security.name != match.security.label())
            std::cerr << " (" << match.security.name << ")";
        if (!match.candidates.empty()) {
            std::cerr << ", which fits";
            for (const AccountRef& ref : match.candidates)
                std::cerr << " \"" << accountLabel(candidates, ref) << "\"";
        }
        std::cerr << ": give --map " << match.security.label() << "=ACCOUNT\n";
    }
    std::cout << "statements: " << plan.count(RowStatus::New) << (imported ? " imported, " : " new, ")
              << plan.count(RowStatus::Duplicate) << " duplicate, " << plan.count(RowStatus::NotRecorded)
              << " not recorded, " << plan.count(RowStatus::LeftOut) << " left out, "
              << plan.count(RowStatus::Unmatched) << " unmatched, " << plan.count(RowStatus::Refused)
              << " refused\n";
}

// Returns 2 when --columns does not read, 1 when a mapping is still needed, a --map fails, the
// plan is not importable or a CommandError is thrown, and 0 otherwise; without --yes nothing is
// written and the status still tells whether the plan is importable.
int importWithoutWindow(const CommandLine& line)
{
    try {
        StatementsSession session(line.home, line.portfolio);
        session.open(line.importFile);
        // The mapping is set before the --map choices, because setColumnMap rereads the statement
        // and clears the choices made so far.
        if (!line.columns.empty()) {
            std::string problem;
            const auto map = columnsOf(line, problem);
            if (!map) {
                std::cerr << "statements: " << problem << "\n";
                return 2;
            }
            session.setColumnMap(*map);
        }
        // With no remembered mapping and no --columns, nothing can be read; the heading line, when
        // found, is printed so the user can write --columns from it.
        if (session.needsColumnMap()) {
            std::cerr << "statements: " << line.importFile
                      << ": no column mapping is remembered for this CSV layout; map it once in the window, or give "
                         "--broker NAME --columns date=HEADING,action=HEADING,...\n";
            if (const auto heading = FindCsvHeading(session.source().text.text)) {
                std::cerr << "statements: its headings (line " << heading->line << "):";
                for (const std::string& field : heading->fields)
                    std::cerr << " \"" << field << "\"";
                std::cerr << "\n";
            }
            return 1;
        }
        const std::vector<CandidateAccount> candidates = session.candidates();
        const std::vector<SecurityId> securities = StatementSecurities(session.statement());
        // The candidates are fetched once, before the loop; the first --map whose account or
        // security cannot be found stops the import with status 1.
        for (const auto& [security, account] : line.maps) {
            std::string problem;
            const auto ref = AccountNamed(candidates, account, problem);
            if (!ref) {
                std::cerr << "statements: --map " << security << "=" << account << ": " << problem << "\n";
                return 1;
            }
            // A ticker, CUSIP or name can fit several securities of the statement, and each of
            // them gets the same account.
            const std::vector<std::size_t> named = SecuritiesNamed(securities, security);
            if (named.empty()) {
                std::cerr << "statements: --map " << security << ": the statement has no security of that ticker, "
                          << "CUSIP or name\n";
                return 1;
            }
            for (const std::size_t index : named)
                session.choose(index, MatchChoice{MatchChoice::Kind::Account, *ref});
        }
        const StatementPlan& plan = session.plan();
        if (!line.yes) {
            listPlan(plan, candidates, line.importFile, false);
            std::cout << "statements: nothing written (--yes records the new transactions)\n";
            // Status 0 tells a script that adding --yes would record; 1 means something is
            // unmatched or refused.
            return plan.importable() ? 0 : 1;
        }
        // With --yes, a plan that is not importable writes nothing and lists why.
        if (!plan.importable()) {
            listPlan(plan, candidates, line.importFile, false);
            std::cerr << "statements: nothing written\n";
            return 1;
        }
        // The plan import() returns shows what was done, so it is listed instead of the preview.
        const StatementPlan imported = session.import();
        listPlan(imported, candidates, line.importFile, true);
        return 0;
    } catch (const CommandError& error) {
        std::cerr << "statements: " << error.what() << "\n";
        return 1;
    }
}

int exportWithoutWindow(const CommandLine& line)
{
    try {
        StatementsSession session(line.home, line.portfolio);
        const ExportInput input = ReadExportInput(session.portfolio());
        std::string text;
        // parse has refused an export format that ExportFormatNamed does not know, and this runs
        // only when one was given, so the dereference has a value.
        switch (*ExportFormatNamed(line.exportFormat)) {
        case ExportFormat::Ledger:
            text = LedgerJournal(input);
            break;
        case ExportFormat::Beancount:
            text = BeancountFile(input);
            break;
        case ExportFormat::Csv:
            text = LogCsv(input);
            break;
        case ExportFormat::GainsCsv:
            text = GainsCsv(input, line.year);
            // The gains file is still written when sales of that year are not matched yet; the
            // warning only tells how many.
            if (const int open = OpenSalesOfYear(input, line.year); open > 0)
                std::cerr << "statements: " << open << " sale(s) of " << line.year
                          << " are not matched yet; run Capital gains in funds to list them\n";
            break;
        }
        // The text is only written once every format step has succeeded, so a thrown CommandError
        // leaves the file untouched.
        RewriteDataFile(line.file, text);
        std::cout << "statements: " << line.file << ": portfolio " << input.portfolio << ", "
                  << input.records.size() << " log records as " << line.exportFormat << "\n";
        return 0;
    } catch (const CommandError& error) {
        std::cerr << "statements: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const CommandLine line = parse(argc, argv);
    // A problem is printed only when neither --help nor --version was asked for, since those are
    // answered despite a bad line.
    if (!line.valid && !line.help && !line.version)
        std::cerr << "statements: " << line.problem << "\n";
    // When StandardOptionsExit gives a status, main returns it and nothing else runs.
    if (const auto status = StandardOptionsExit(line, kUsage))
        return *status;
    // The data files keep a decimal point whatever the user's language writes.
    std::setlocale(LC_NUMERIC, "C");
    // Import and export run without a window and without QApplication.
    if (!line.importFile.empty())
        return importWithoutWindow(line);
    if (!line.exportFormat.empty())
        return exportWithoutWindow(line);

    EnsureRuntimeDirectory();
    QApplication application(argc, argv);
    // The desktop matches the window with its menu entry (name and icon) by this.
    QGuiApplication::setDesktopFileName("tallowmere-statements");
    // Set again because constructing QApplication takes the locale from the environment, which can
    // bring back a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    // The session is built inside the try so that a broken data home is shown in a message box as
    // well as on standard error; declared before the window, it outlives the window that keeps a
    // reference to it.
    std::unique_ptr<StatementsSession> session;
    try {
        session = std::make_unique<StatementsSession>(line.home, line.portfolio);
    } catch (const CommandError& error) {
        std::cerr << "statements: " << error.what() << "\n";
        QMessageBox::critical(nullptr, "Statements", QString::fromStdString(error.what()));
        return 1;
    }
    StatementsWindow window(*session);
    // A FILE given on the command line is loaded before the window is shown.
    if (!line.file.empty())
        window.load(QString::fromStdString(line.file));
    window.show();
    return application.exec();
}
