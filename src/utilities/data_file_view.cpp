/*
 * Shows the archive, the sales log or the accounts-screen copy in the text window and prints the
 * same lines in pages. The dialog's radio choice selects the file; the price history is handed to
 * ShowViewedSets instead. The whole file is loaded and turned into display lines by ViewedLines:
 * archive entries are parsed and laid out by ArchiveViewLine, screen-copy lines are narrowed by
 * NarrowLine with kScreenCopySteps, and sales-log lines pass through unchanged. Each line then
 * goes both to the window and to a PagedPrint, whose counter starts new printed pages with the
 * header.
 */
#include "utilities/data_file_view.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "view/context.h"
#include "base/numbers.h"
#include "view/printer_output.h"
#include "view/timing.h"
#include "base/utf8_text.h"
#include "resources/utilities_dialog_numbers.h"
#include "storage/archive_file.h"
#include "storage/portfolio_files.h"
#include "utilities/data_file_browse.h"
#include "utilities/manual_text.h"

namespace tallowmere {

namespace {

using Step = NarrowingStep;
using Kind = NarrowingStep::Kind;

// copy.dat is written by the companion programs with wide columns; these steps
// take out the blanks and separators between them, from the right so that the
// positions still count from the original line.
constexpr std::array<NarrowingStep, 15> kScreenCopySteps{{
    {Kind::Delete, 96, 1},
    {Kind::Delete, 87, 2},
    {Kind::Delete, 79, 2},
    {Kind::Delete, 66, 3},
    {Kind::Delete, 64, 1},
    {Kind::Delete, 56, 2},
    {Kind::Delete, 54, 1},
    {Kind::Delete, 38, 2},
    {Kind::Delete, 36, 1},
    {Kind::Delete, 16, 3},
    {Kind::Delete, 14, 1},
    // A description marked with an asterisk shows without it.
    {Kind::BlankFirstAsterisk, 15, 32},
    {Kind::Delete, 7, 4},
    {Kind::Delete, 5, 1},
    {Kind::Delete, 1, 3},
}};

// Every header resets the counter to kPageStart and each line adds one, so lines print at counts 2
// through 54. That is 53 lines per page, and the 54th triggers a form feed.
constexpr int kPageLines = 55;
constexpr int kPageStart = 2;

// Splits by characters rather than bytes, so a multibyte character is one element and step
// positions count characters.
std::vector<std::string> splitCharacters(std::string_view line)
{
    std::vector<std::string> characters;
    while (!line.empty()) {
        const std::string_view one = CutToCharacters(line, 1);
        characters.emplace_back(one);
        line.remove_prefix(one.size());
    }
    return characters;
}

// Appends a field, keeping at least one blank between two fields that fill
// their columns to the brim.
void appendField(std::string& line, const std::string& field)
{
    // "ABC" followed by "12.50" becomes "ABC 12.50". A padded field that begins with a blank is
    // appended as it is.
    if (!line.empty() && line.back() != ' ' && !field.empty() && field.front() != ' ')
        line += ' ';
    line += field;
}

// Only the first asterisk is blanked; any later ones stay.
std::string blankFirstAsterisk(std::string text)
{
    const auto star = text.find('*');
    if (star != std::string::npos)
        text[star] = ' ';
    return text;
}

// The default also covers PriceHistory, which ViewDataFiles hands off before asking for a path.
const std::string& viewedPath(const Context& ctx, ViewedFile file)
{
    switch (file) {
    case ViewedFile::Archive:
        return ctx.portfolio().paths().shareArc;
    case ViewedFile::SalesLog:
        return ctx.portfolio().paths().salesLog;
    default:
        return ctx.portfolio().paths().copyDat;
    }
}

// Same scheme as the delete dialog: the first field holding "1" wins, and Archive is the answer
// when none does.
ViewedFile chosenFile(const TransferRecord& transfer)
{
    for (int choice = 1; choice <= kViewChoiceCount; ++choice) {
        const auto found = transfer.find(kFirstViewRadio + choice - 1);
        if (found != transfer.end() && found->second == "1")
            return static_cast<ViewedFile>(choice);
    }
    return ViewedFile::Archive;
}

}  // namespace

// Steps apply in order to the line as the earlier steps left it. That is why kScreenCopySteps work
// from right to left: a deletion then leaves the positions to its left unchanged.
std::string NarrowLine(std::string_view line, std::span<const NarrowingStep> steps)
{
    std::vector<std::string> characters = splitCharacters(line);
    for (const NarrowingStep& step : steps) {
        const auto size = static_cast<int>(characters.size());
        const int start = step.position - 1;
        switch (step.kind) {
        case Kind::Delete:
            if (start >= 0 && start < size) {
                // The count is clipped to what remains. On a 10-character line, {Delete, 9, 5}
                // removes characters 9 and 10 only.
                const int count = std::min(step.extent, size - start);
                characters.erase(characters.begin() + start, characters.begin() + start + count);
            }
            break;
        case Kind::InsertBlank:
            characters.insert(characters.begin() + std::clamp(start, 0, size), " ");
            break;
        case Kind::BlankFirstAsterisk:
            // As 0-based indices this searches from position-1 up to, but not including, extent.
            // That is 1-based positions `position` through `extent`, stopping at the line's end.
            for (int i = std::max(start, 0); i < std::min(step.extent, size); ++i) {
                if (characters[static_cast<std::size_t>(i)] == "*") {
                    characters[static_cast<std::size_t>(i)] = " ";
                    break;
                }
            }
            break;
        }
    }
    std::string narrowed;
    for (const std::string& character : characters)
        narrowed += character;
    return narrowed;
}

std::string NarrowScreenCopyLine(std::string_view line)
{
    return NarrowLine(line, kScreenCopySteps);
}

std::string ArchiveViewLine(const ArchiveEntry& entry)
{
    // The set name takes 14 columns, then one fixed blank, then the description in 17 columns. The
    // later fields go through appendField.
    std::string line = PadLeftToCharacters(entry.setName, 14);
    line += ' ';
    line += PadLeftToCharacters(blankFirstAsterisk(entry.description), 17);
    appendField(line, PadLeftToCharacters(entry.date, 10));
    appendField(line, FormatFixed(entry.bought, 10, 2));
    appendField(line, FormatFixed(entry.sold, 10, 2));
    appendField(line, FormatFixed(entry.price, 7, 2));
    appendField(line, FormatFixed(entry.value, 10, 2));
    return line;
}

std::vector<std::string> ViewHeader(ViewedFile file)
{
    switch (file) {
    case ViewedFile::Archive:
        return {"     FUND        DESCRIPTION      DATE    BOUGHT    SOLD      PRICE    VALUE"};
    case ViewedFile::SalesLog:
        return {RightAligned("ACCOUNT", 12) + RightAligned("SHARES", 17) + RightAligned("DATE", 7)
                    + RightAligned("PRICE", 11) + RightAligned("DATE", 8) + RightAligned("PRICE", 10)
                    + RightAligned("GAIN/", 10),
                RightAligned(" SOLD", 27) + RightAligned("BOUGHT", 11) + RightAligned("BOUGHT", 10)
                    + RightAligned("SOLD", 7) + RightAligned("SOLD", 10) + RightAligned("LOSS", 9)};
    case ViewedFile::ScreenCopy:
        return {"FUND     DESCRIPTION      ACCOUNT No.   CODE   SHARES  YIELD  PRICE    VALUE"};
    case ViewedFile::PriceHistory:
        break;
    }
    return {};
}

// ParseArchive may throw on a malformed archive before any line is produced.
std::vector<std::string> ViewedLines(ViewedFile file, const std::string& fileName, const std::string& text)
{
    std::vector<std::string> lines;
    if (file == ViewedFile::Archive) {
        for (const ArchiveEntry& entry : ParseArchive(fileName, text))
            lines.push_back(ArchiveViewLine(entry));
        return lines;
    }
    std::istringstream stream(text);
    ForEachManualLine(stream, [&](std::string_view line) {
        // Screen-copy lines are narrowed; sales-log lines are kept verbatim.
        lines.push_back(file == ViewedFile::ScreenCopy ? NarrowScreenCopyLine(line) : std::string(line));
    });
    return lines;
}

// The header is printed at construction, so even a file with no lines prints one page holding the
// header.
PagedPrint::PagedPrint(Context& ctx, std::vector<std::string> header)
    : m_ctx(ctx)
    , m_header(std::move(header))
{
    printHeader();
}

void PagedPrint::printHeader()
{
    for (const std::string& line : m_header)
        PrintLine(m_ctx, line);
    // The counter is set to 2 whatever the header's line count: the one-line headers also count as
    // two.
    m_counter = kPageStart;
}

void PagedPrint::line(std::string_view text)
{
    // A full page is closed only when another line follows, so a listing that
    // fills its last page exactly gets no page holding the header alone.
    if (m_counter >= kPageLines) {
        PrintFormFeed(m_ctx);
        printHeader();
    }
    PrintLine(m_ctx, text);
    ++m_counter;
}

void PagedPrint::finish()
{
    // Ejects the last page, whether it is full or not.
    PrintFormFeed(m_ctx);
}

void ViewDataFiles(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    ctx.shell.screenState = kNoScreen;
    TransferRecord transfer;
    for (int choice = 1; choice <= kViewChoiceCount; ++choice)
        transfer[kFirstViewRadio + choice - 1] = choice == 1 ? "1" : "0";
    if (ctx.ports.dialogs.run(kViewFilesDialog, transfer, [&ctx] { ctx.ports.help.showTopic("view-data-files"); })
        == DialogResult::Cancel)
        return;
    const ViewedFile file = chosenFile(transfer);
    if (file == ViewedFile::PriceHistory) {
        ShowViewedSets(ctx);
        return;
    }

    TextWindow& window = ctx.ports.textWindow;
    const std::string& path = viewedPath(ctx, file);
    // Here any key returns to the screen, unlike the continue prompt used after a listing.
    if (FileMissing(ctx.home(), path)) {
        window.bringToTop();
        window.clear();
        window.write("File does not exist, press <ENTER>");
        window.readKey();
        ctx.ports.screen.bringToTop();
        return;
    }
    // Read whole before anything is shown: a damaged archive is reported
    // instead of half a listing.
    const std::string text = LoadDataFile(ctx.home(), path);
    const std::vector<std::string> lines = ViewedLines(file, path, text);

    window.bringToTop();
    window.clear();
    const std::vector<std::string> header = ViewHeader(file);
    for (const std::string& line : header) {
        window.write(line);
        window.lineEnd();
    }
    // The window gets its header first; the printer's header comes from PagedPrint's constructor.
    PagedPrint printed(ctx, header);
    for (const std::string& line : lines) {
        window.write(line);
        window.lineEnd();
        printed.line(line);
    }
    printed.finish();
    // The listing stays in the window until the user continues.
    ContinueFromTextWindow(ctx, 20);
}

}  // namespace tallowmere
