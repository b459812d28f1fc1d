// The printer output on Linux. Normally it is the system's default printer
// through CUPS: the text is laid out in a monospace font (printed_pages.h), a
// form feed starts a new page and sends the job so far, and closing sends the
// rest, so a report prints when it ends. With TALLOWMERE_PRN set the output
// goes to that file instead: the text as sent (CR LF, form feeds kept), or its
// pages in a PDF when the name ends in ".pdf". The file collects what one run
// prints: the first opening in a run starts it afresh, later ones add to it.
#pragma once

#include <QFile>
#include <QString>

#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/qt/printed_pages.h"
#include "platform/system_info.h"

namespace tallowmere {

class QtPrinter : public Printer {
public:
    // TALLOWMERE_PRN is read through `systemInfo` each time the output opens.
    explicit QtPrinter(const SystemInfo& systemInfo);
    // What is still open goes out when the program ends.
    ~QtPrinter() override;
    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    // False when no default printer exists or it does not accept jobs, when
    // CUPS cannot be reached, or when the file cannot be written (refusal()
    // says which).
    bool open() override;
    bool isOpen() const override { return m_open; }
    // False when a job or the file write was refused.
    bool write(std::string_view text) override;
    // For a printer, whether it still accepts jobs; nothing is sent, so the
    // printer test's blank wastes no sheet.
    bool flush() override;
    void close() override;
    PrinterRefusal refusal() const override { return m_refusal; }

private:
    enum class Target { DefaultPrinter, TextFile, PdfFile };

    bool openFile(const std::string& name);
    // Records why the printer refused; false, for the caller to return.
    bool refuse(PrinterRefusal::Kind kind, const QString& name, const QString& detail);
    // The default printer when it takes jobs; otherwise why not, recorded.
    bool findDefaultPrinter();
    bool finishPage(std::string page);
    bool submitJob(const std::string& page);

    const SystemInfo& m_systemInfo;
    Target m_target = Target::DefaultPrinter;
    bool m_open = false;
    QString m_printerName;
    QFile m_textFile;
    QString m_pdfName;
    // The file begun in this run; a later opening of it adds to it.
    QString m_startedFile;
    std::vector<std::string> m_pdfPages;
    PageCollector m_pages;
    int m_jobs = 0;
    PrinterRefusal m_refusal;
};

}  // namespace tallowmere
