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
// default), when it exists, accepts jobs and is not stopped.
std::optional<QString> acceptingDefaultPrinter()
{
    cups_dest_t* destination = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!destination)
        return std::nullopt;
    const char* accepting
        = cupsGetOption("printer-is-accepting-jobs", destination->num_options, destination->options);
    const char* state = cupsGetOption("printer-state", destination->num_options, destination->options);
    constexpr const char* kStopped = "5";
    std::optional<QString> name;
    if ((!accepting || std::strcmp(accepting, "true") == 0) && (!state || std::strcmp(state, kStopped) != 0))
        name = QString::fromLocal8Bit(destination->name);
    cupsFreeDests(1, destination);
    return name;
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
    close();
    const std::string fileName = m_systemInfo.environment("TALLOWMERE_PRN").value_or(std::string());
    if (!fileName.empty()) {
        if (!openFile(fileName))
            return false;
    } else {
        const std::optional<QString> printer = acceptingDefaultPrinter();
        if (!printer)
            return false;
        m_target = Target::DefaultPrinter;
        m_printerName = *printer;
    }
    m_pages = PageCollector();
    m_open = true;
    return true;
}

bool QtPrinter::openFile(const std::string& name)
{
    const QString path = QString::fromStdString(name);
    const bool fresh = path != m_startedFile;
    if (path.endsWith(".pdf", Qt::CaseInsensitive)) {
        // The pages are laid out at each form feed and at the close; here the
        // file is only tried, and an empty one is not left behind.
        if (fresh && QFile::exists(path) && !QFile::remove(path))
            return false;
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        const bool empty = probe.size() == 0;
        probe.close();
        if (empty)
            probe.remove();
        m_target = Target::PdfFile;
        m_pdfName = path;
        if (fresh)
            m_pdfPages.clear();
    } else {
        m_textFile.setFileName(path);
        const QIODevice::OpenMode mode = fresh ? QIODevice::Truncate : QIODevice::Append;
        if (!m_textFile.open(QIODevice::WriteOnly | mode | QIODevice::Unbuffered))
            return false;
        m_target = Target::TextFile;
    }
    m_startedFile = path;
    return true;
}

bool QtPrinter::write(std::string_view text)
{
    if (!m_open)
        return false;
    if (m_target == Target::TextFile)
        return m_textFile.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    bool accepted = true;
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
        return m_textFile.flush() && m_textFile.error() == QFileDevice::NoError;
    case Target::PdfFile:
        return true;
    case Target::DefaultPrinter:
        return acceptingDefaultPrinter() == m_printerName;
    }
    return false;
}

void QtPrinter::close()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_target == Target::TextFile)
        m_textFile.close();
    else
        finishPage(m_pages.takeCurrent());
}

bool QtPrinter::finishPage(std::string page)
{
    if (IsBlankPage(page))
        return true;
    if (m_target == Target::DefaultPrinter)
        return submitJob(page);
    m_pdfPages.push_back(std::move(page));
    // Laid out beside the file and renamed over it, so a reader never meets a
    // half-written PDF.
    const QString temporary = m_pdfName + ".tmp";
    if (!WritePagesAsPdf(m_pdfPages, temporary, PrintPageSize({}), "Tallowmere")) {
        QFile::remove(temporary);
        return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary.toStdString(), m_pdfName.toStdString(), error);
    return !error;
}

bool QtPrinter::submitJob(const std::string& page)
{
    QTemporaryFile job(QDir::tempPath() + "/tallowmere-XXXXXX.pdf");
    if (!job.open())
        return false;
    job.close();
    const QString title = "Tallowmere printout " + QString::number(++m_jobs);
    if (!WritePagesAsPdf({page}, job.fileName(), PrintPageSize(m_printerName), title))
        return false;
    // CUPS has its own copy once the call returns; the temporary file goes then.
    const int jobId = cupsPrintFile2(CUPS_HTTP_DEFAULT, m_printerName.toLocal8Bit().constData(),
                                     job.fileName().toLocal8Bit().constData(), title.toUtf8().constData(), 0, nullptr);
    return jobId > 0;
}

}  // namespace tallowmere
