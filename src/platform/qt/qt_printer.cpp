/*
 * Sends the printer stream to the default CUPS printer, to a text file or to a PDF file, chosen
 * again at each open() from TALLOWMERE_PRN. For a text file each write goes straight out. For the
 * printer and the PDF, PageCollector cuts the stream at form feeds, and finishPage handles each
 * completed page while skipping blank ones. A printer page becomes a one-page PDF job sent to
 * CUPS, whereas PDF pages pile up in m_pdfPages and the whole file is rewritten at each page.
 * Every failure goes through refuse(), which records the kind, name and detail that refusal()
 * reports, then returns false.
 */
#include "platform/qt/qt_printer.h"

#include <QDir>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <cstring>
#include <filesystem>
#include <optional>

namespace tallowmere {

namespace {

// The default destination (LPDEST, PRINTER, lpoptions, then the server's
// default) and whether it takes jobs now: it accepts them and is not stopped.
struct DefaultPrinter {
    QString name;
    // A missing option does not count against the printer: only an explicit refusal or the stopped
    // state clears it.
    bool takesJobs = false;
    QString stateMessage;  // what the printer says about itself, if anything
};

std::optional<DefaultPrinter> defaultPrinter()
{
    // A null name and instance ask CUPS for the default destination; it is freed below once its
    // options have been copied out.
    cups_dest_t* destination = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!destination)
        return std::nullopt;
    const char* accepting
        = cupsGetOption("printer-is-accepting-jobs", destination->num_options, destination->options);
    const char* state = cupsGetOption("printer-state", destination->num_options, destination->options);
    const char* message = cupsGetOption("printer-state-message", destination->num_options, destination->options);
    constexpr const char* kStopped = "5";
    DefaultPrinter printer;
    printer.name = QString::fromLocal8Bit(destination->name);
    // With accepting "false" the result is false; with both options absent it is true.
    printer.takesJobs
        = (!accepting || std::strcmp(accepting, "true") == 0) && (!state || std::strcmp(state, kStopped) != 0);
    printer.stateMessage = message ? QString::fromUtf8(message) : QString();
    cupsFreeDests(1, destination);
    return printer;
}

// Whether the CUPS server answers at all: without it no printer can be found.
bool printServerAnswers()
{
    // A blocking connect to the configured server that gives up after 3000 ms; the connection is
    // closed at once, since only reachability matters.
    http_t* connection
        = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 3000, nullptr);
    if (!connection)
        return false;
    httpClose(connection);
    return true;
}

}  // namespace

QtPrinter::QtPrinter(const SystemInfo& systemInfo)
    : m_systemInfo(systemInfo)
{
}

QtPrinter::~QtPrinter()
{
    close();
}

bool QtPrinter::open()
{
    // Reopening first sends what the previous opening left behind; close() does nothing when the
    // output is already closed.
    close();
    // Read at each opening, so a changed value takes effect at the next report; unset or empty
    // means the default printer.
    const std::string fileName = m_systemInfo.environment("TALLOWMERE_PRN").value_or(std::string());
    if (!fileName.empty()) {
        if (!openFile(fileName))
            return false;
    } else {
        if (!findDefaultPrinter())
            return false;
        m_target = Target::DefaultPrinter;
    }
    // Nothing is lost here, because close() already took the last page of the previous collector.
    m_pages = PageCollector();
    m_open = true;
    return true;
}

bool QtPrinter::refuse(PrinterRefusal::Kind kind, const QString& name, const QString& detail)
{
    m_refusal = {kind, name.toStdString(), detail.toStdString()};
    return false;
}

bool QtPrinter::findDefaultPrinter()
{
    const std::optional<DefaultPrinter> printer = defaultPrinter();
    if (!printer) {
        // A missing destination is told apart afterwards: with the server down it is NoService,
        // with it up NoPrinter, carrying CUPS's last error.
        if (!printServerAnswers())
            return refuse(PrinterRefusal::Kind::NoService, {}, {});
        return refuse(PrinterRefusal::Kind::NoPrinter, {}, QString::fromUtf8(cupsLastErrorString()));
    }
    // Kept even when the printer takes no jobs, so the refusal and a later flush() compare against
    // this name.
    m_printerName = printer->name;
    if (!printer->takesJobs)
        return refuse(PrinterRefusal::Kind::JobRefused, printer->name,
                      printer->stateMessage.isEmpty() ? QString("it is stopped or takes no jobs") : printer->stateMessage);
    return true;
}

bool QtPrinter::openFile(const std::string& name)
{
    const QString path = QString::fromStdString(name);
    // Only a path other than the last file begun starts afresh: reopening the same path appends
    // text or keeps its PDF pages, while going A, then B, then A starts A over.
    const bool fresh = path != m_startedFile;
    if (path.endsWith(".pdf", Qt::CaseInsensitive)) {
        // The pages are laid out at each form feed and at the close; here the
        // file is only tried, and an empty one is not left behind.
        if (fresh && QFile::exists(path) && !QFile::remove(path))
            return refuse(PrinterRefusal::Kind::FileRefused, path, "it cannot be replaced");
        QFile probe(path);
        // Append proves the path writable without truncating a PDF written earlier in this run.
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            return refuse(PrinterRefusal::Kind::FileRefused, path, probe.errorString());
        const bool empty = probe.size() == 0;
        probe.close();
        // Only an empty file is removed, which is one the probe itself created; a PDF written
        // earlier stays.
        if (empty)
            probe.remove();
        m_target = Target::PdfFile;
        m_pdfName = path;
        if (fresh)
            m_pdfPages.clear();
    } else {
        m_textFile.setFileName(path);
        // Truncate starts the file afresh; Unbuffered sends each write straight to the file.
        const QIODevice::OpenMode mode = fresh ? QIODevice::Truncate : QIODevice::Append;
        if (!m_textFile.open(QIODevice::WriteOnly | mode | QIODevice::Unbuffered))
            return refuse(PrinterRefusal::Kind::FileRefused, path, m_textFile.errorString());
        m_target = Target::TextFile;
    }
    m_startedFile = path;
    return true;
}

bool QtPrinter::write(std::string_view text)
{
    if (!m_open)
        return false;
    if (m_target == Target::TextFile) {
        // A short write counts as a refusal, as a failed one does.
        if (m_textFile.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()))
            return true;
        return refuse(PrinterRefusal::Kind::FileRefused, m_textFile.fileName(), m_textFile.errorString());
    }
    bool accepted = true;
    // finishPage comes first in the expression, so every completed page is handled even after one
    // fails; the result is false if any page failed.
    for (std::string& page : m_pages.add(text))
        accepted = finishPage(std::move(page)) && accepted;
    return accepted;
}

bool QtPrinter::flush()
{
    if (!m_open)
        return false;
    switch (m_target) {
    case Target::TextFile:
        if (m_textFile.flush() && m_textFile.error() == QFileDevice::NoError)
            return true;
        return refuse(PrinterRefusal::Kind::FileRefused, m_textFile.fileName(), m_textFile.errorString());
    case Target::PdfFile:
        return true;
    case Target::DefaultPrinter: {
        // Saved because findDefaultPrinter overwrites m_printerName.
        const QString printer = m_printerName;
        // Still the same default printer, and it still takes jobs.
        if (!findDefaultPrinter())
            return false;
        if (m_printerName == printer)
            return true;
        const QString now = m_printerName;
        // The earlier name is restored, so the next flush compares against the printer the output
        // opened on.
        m_printerName = printer;
        return refuse(PrinterRefusal::Kind::JobRefused, printer, "the default printer is now " + now);
    }
    }
    return false;
}

void QtPrinter::close()
{
    if (!m_open)
        return;
    m_open = false;
    // Only the text file holds a handle; for the printer or the PDF, the text after the last form
    // feed goes out as one more page.
    if (m_target == Target::TextFile)
        m_textFile.close();
    else
        finishPage(m_pages.takeCurrent());
}

bool QtPrinter::finishPage(std::string page)
{
    // A blank page counts as accepted, though nothing is sent or added.
    if (IsBlankPage(page))
        return true;
    if (m_target == Target::DefaultPrinter)
        return submitJob(page);
    m_pdfPages.push_back(std::move(page));
    // Laid out beside the file and renamed over it, so a reader never meets a
    // half-written PDF.
    const QString temporary = m_pdfName + ".tmp";
    // Every page so far is laid out again, so each form feed rewrites the whole PDF with one more
    // page.
    if (!WritePagesAsPdf(m_pdfPages, temporary, PrintPageSize({}), "Tallowmere")) {
        QFile::remove(temporary);
        return refuse(PrinterRefusal::Kind::FileRefused, m_pdfName, "its pages could not be written");
    }
    std::error_code error;
    // On a POSIX system, rename replaces the existing PDF in one step, provided the temporary file
    // is on the same file system.
    std::filesystem::rename(temporary.toStdString(), m_pdfName.toStdString(), error);
    if (error)
        return refuse(PrinterRefusal::Kind::FileRefused, m_pdfName, QString::fromStdString(error.message()));
    return true;
}

bool QtPrinter::submitJob(const std::string& page)
{
    // QTemporaryFile replaces the Xs with a unique part and removes the file when job is destroyed
    // at the end of this call.
    QTemporaryFile job(QDir::tempPath() + "/tallowmere-XXXXXX.pdf");
    if (!job.open())
        return refuse(PrinterRefusal::Kind::JobRefused, m_printerName,
                      "the job could not be prepared in " + QDir::tempPath() + ": " + job.errorString());
    // Closed so that WritePagesAsPdf can write it by name; the file itself lasts until job is
    // destroyed.
    job.close();
    // Numbered per printer object from 1, so the first job is titled "Tallowmere printout 1".
    const QString title = "Tallowmere printout " + QString::number(++m_jobs);
    if (!WritePagesAsPdf({page}, job.fileName(), PrintPageSize(m_printerName), title))
        return refuse(PrinterRefusal::Kind::JobRefused, m_printerName, "the job could not be prepared");
    // CUPS has its own copy once the call returns; the temporary file goes then.
    const int jobId = cupsPrintFile2(CUPS_HTTP_DEFAULT, m_printerName.toLocal8Bit().constData(),
                                     job.fileName().toLocal8Bit().constData(), title.toUtf8().constData(), 0, nullptr);
    // cupsPrintFile2 returns 0 when the job fails, and cupsLastErrorString then gives the reason.
    if (jobId > 0)
        return true;
    return refuse(PrinterRefusal::Kind::JobRefused, m_printerName, QString::fromUtf8(cupsLastErrorString()));
}

}  // namespace tallowmere
