// Viewing the record files of the open portfolio (command 161): the archive
// share.arc, the sales log sales.log and the accounts-screen copy copy.dat are
// shown in the text window under their column headers, and printed in pages
// with the header again on every page while the printer is on. The price
// history is browsed account by account (data_file_browse.h). Nothing here
// writes a data file.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

struct ArchiveEntry;
struct Context;

// The files of the view dialog, numbered as its choices.
enum class ViewedFile { Archive = 1, SalesLog = 2, ScreenCopy = 3, PriceHistory = 4 };

// One step of narrowing a line for the 80-column window, on 1-based character
// positions. A step that reaches past the end of a short line does what it can
// and never fails: a deletion takes the characters that are there, an insertion
// past the end goes at the end, a missing asterisk is no change.
struct NarrowingStep {
    enum class Kind { Delete, InsertBlank, BlankFirstAsterisk };
    Kind kind = Kind::Delete;
    int position = 1;
    // Delete: how many characters; BlankFirstAsterisk: the last position searched.
    int extent = 1;
};

std::string NarrowLine(std::string_view line, std::span<const NarrowingStep> steps);

// A line of copy.dat as shown: its fixed columns squeezed to fit the window.
std::string NarrowScreenCopyLine(std::string_view line);

// An archived transaction as shown under the archive's header, built from its
// fields: set name (14), description (17, its first asterisk blanked), date
// (10), bought and sold (10/2), price (7/2) and value (10/2). A field wider than
// its column keeps one blank before it instead of running into its neighbour.
std::string ArchiveViewLine(const ArchiveEntry& entry);

// The column header of a viewed file: one line, two for the sales log.
std::vector<std::string> ViewHeader(ViewedFile file);

// The shown lines of a file's text, in order, without the header. share.arc
// is read by its fields (a malformed archive throws DataFileError); the other
// files line by line, each line up to 255 characters.
std::vector<std::string> ViewedLines(ViewedFile file, const std::string& fileName, const std::string& text);

// A printed listing in pages: `header` starts every page; a page holds the
// header and 53 lines, and the next line starts a new page after a form feed.
class PagedPrint {
public:
    PagedPrint(Context& ctx, std::vector<std::string> header);
    void line(std::string_view text);
    // The last form feed.
    void finish();

private:
    void printHeader();
    Context& m_ctx;
    std::vector<std::string> m_header;
    int m_counter = 0;
};

// Command 161: dialog 650, then the chosen file.
void ViewDataFiles(Context& ctx);

}  // namespace tallowmere
