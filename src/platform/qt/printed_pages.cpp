/*
 * Splits report text into pages at form feeds, then writes those pages to a PDF. PageCollector
 * keeps the unfinished page between calls to add, and takeCurrent hands over whatever remains
 * after the last form feed. WritePagesAsPdf decodes and tab-expands each page's lines, shrinks the
 * font so the widest line fits, and carries a long page over several sheets. PrintPageSize gives
 * the printer's own default page size, or else Letter or A4 according to the locale.
 */
#include "platform/qt/printed_pages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringDecoder>

#include <algorithm>

namespace tallowmere {

namespace {

// A page prints at 10 point unless its widest line is too wide, and never below 5 point. At 5
// point a still wider line runs past the printable width.
constexpr double kLargestPointSize = 10;
constexpr double kSmallestPointSize = 5;
constexpr int kTabWidth = 8;

// Reports are written in UTF-8; a byte sequence that is not is taken as Latin-1,
// as old files of the DOS years may be.
QString decoded(std::string_view text)
{
    // If any byte of the line fails to decode, the whole line is read as Latin-1, not just the
    // stray byte.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (utf8.hasError())
        result = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    return result;
}

QStringList pageLines(std::string_view page)
{
    QStringList lines;
    size_t start = 0;
    while (start < page.size()) {
        // A trailing '\r' is dropped, so "a\r\nb" gives "a" and "b". A final line without '\n' is
        // kept, and a page that ends in '\n' adds no empty last line.
        size_t end = page.find('\n', start);
        const bool lastWithoutEnd = end == std::string_view::npos;
        if (lastWithoutEnd)
            end = page.size();
        std::string_view line = page.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        QString text;
        for (QChar c : decoded(line)) {
            // Pads to the next multiple of 8 of the text built so far: after "ab" a tab adds 6
            // blanks, and at length 8 it adds 8.
            if (c == u'\t')
                text += QString(kTabWidth - text.size() % kTabWidth, u' ');
            else if (c != u'\r')
                text += c;
        }
        lines << text;
        start = end + 1;
    }
    return lines;
}

QFont printFont(double pointSize)
{
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    return font;
}

}  // namespace

std::vector<std::string> PageCollector::add(std::string_view text)
{
    std::vector<std::string> completed;
    for (char c : text) {
        // Each form feed closes a page, even an empty one, so "\f\f" yields an empty page. The
        // '\r's and a single '\n' right after it are skipped, and this state carries across calls.
        if (c == '\f') {
            completed.push_back(takeCurrent());
            m_afterFormFeed = true;
            continue;
        }
        if (m_afterFormFeed && c == '\r')
            continue;
        const bool swallowed = m_afterFormFeed && c == '\n';
        m_afterFormFeed = false;
        if (!swallowed)
            m_page += c;
    }
    return completed;
}

std::string PageCollector::takeCurrent()
{
    std::string page;
    page.swap(m_page);
    return page;
}

bool IsBlankPage(std::string_view page)
{
    // An empty page also counts as blank.
    return std::all_of(page.begin(), page.end(), [](char c) { return c == ' ' || c == '\r' || c == '\n'; });
}

QPageSize PrintPageSize(const QString& printerName)
{
    if (!printerName.isEmpty()) {
        const QPageSize own = QPrinterInfo::printerInfo(printerName).defaultPageSize();
        if (own.isValid())
            return own;
    }
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

bool WritePagesAsPdf(const std::vector<std::string>& pages, const QString& path, const QPageSize& pageSize,
                     const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(pageSize);
    printer.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
    printer.setDocName(title);
    printer.setCreator("Tallowmere");
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    bool firstSheet = true;
    for (const std::string& page : pages) {
        const QStringList lines = pageLines(page);
        qsizetype widest = 1;
        for (const QString& line : lines)
            widest = std::max(widest, line.size());
        // A wide report is printed smaller rather than cut at the margin.
        QFont font = printFont(kLargestPointSize);
        const double width = QFontMetricsF(font, &printer).horizontalAdvance(QString(widest, u'M'));
        if (width > area.width())
            font = printFont(std::max(kSmallestPointSize, kLargestPointSize * area.width() / width));
        painter.setFont(font);
        const QFontMetricsF metrics(font, &printer);
        // Rows restart at zero for each page, so every page after the first begins a new sheet. A
        // page of 130 lines at 60 per sheet takes three sheets, and a page with no lines takes
        // none.
        const int linesPerSheet = std::max(1, static_cast<int>(area.height() / metrics.lineSpacing()));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int row = static_cast<int>(i % linesPerSheet);
            if (row == 0) {
                if (!firstSheet && !printer.newPage())
                    return false;
                firstSheet = false;
            }
            painter.drawText(QPointF(0, row * metrics.lineSpacing() + metrics.ascent()), lines[i]);
        }
    }
    return painter.end();
}

}  // namespace tallowmere
