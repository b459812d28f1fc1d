// The pages of the printer output: the text stream cut into pages at its form
// feeds, and the pages laid out in a monospace font in a PDF with Qt Print
// Support. The printer output hands these PDFs to CUPS or keeps one as its file.
#pragma once

#include <QPageSize>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// Collects the printer stream and gives back each page a form feed ends. The
// line end that follows a form feed belongs to it ("FF CR LF" ends a page),
// so the next page does not start with an empty line.
class PageCollector {
public:
    // Adds text; returns the pages it completed, in order.
    std::vector<std::string> add(std::string_view text);
    // The page being filled, taken out; the collector starts empty again.
    std::string takeCurrent();

private:
    std::string m_page;
    bool m_afterFormFeed = false;
};

// True when the page holds nothing but blanks and line ends: such a page is
// never sent, so the printer test's blank and the line end after a report's
// last form feed print no empty sheet.
bool IsBlankPage(std::string_view page);

// The page size to lay out pages on: the printer's own default when it has
// one, otherwise Letter or A4 by the user's locale.
QPageSize PrintPageSize(const QString& printerName);

// Lays the pages out (CR LF or LF lines, a page longer than a sheet running on
// to the next) and writes the PDF. False when it cannot be written.
bool WritePagesAsPdf(const std::vector<std::string>& pages, const QString& path, const QPageSize& pageSize,
                     const QString& title);

}  // namespace tallowmere
