/*
 * Loads the printer module on the first open, from the first listed folder whose library loads and
 * exports the entry point, and forwards each call to the printer it creates; without one, writes
 * and flushes return false and refusal names the missing module.
 */
#include "platform/qt/lazy_printer.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

#include "platform/qt/printer_module.h"

namespace tallowmere {

std::string DefaultPrinterModuleFolders()
{
    const QString programs = QCoreApplication::applicationDirPath();
    // Colon-separated, as load() splits it.
    return (programs + ":" + programs + "/../lib/tallowmere").toStdString();
}

LazyPrinter::LazyPrinter(const SystemInfo& systemInfo, std::string moduleFolders)
    : m_systemInfo(systemInfo)
    , m_moduleFolders(std::move(moduleFolders))
{
}

// The module stays loaded to the end of the program, so the printer it made can
// finish what is open when the program ends.
LazyPrinter::~LazyPrinter() = default;

bool LazyPrinter::load()
{
    // One attempt per object: a failed search is not repeated on later opens.
    if (m_tried)
        return m_printer != nullptr;
    m_tried = true;
    const QStringList folders = QString::fromStdString(m_moduleFolders).split(':', Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        QLibrary module(folder + "/" + kPrinterModuleName);
        if (!module.load())
            continue;
        const auto create = reinterpret_cast<TallowmereCreatePrinter>(module.resolve(kPrinterModuleEntry));
        if (!create)
            continue;
        // A null printer from create ends the search; later folders are not tried.
        m_printer.reset(create(&m_systemInfo));
        return m_printer != nullptr;
    }
    return false;
}

PrinterRefusal LazyPrinter::refusal() const
{
    if (m_printer)
        return m_printer->refusal();
    return {PrinterRefusal::Kind::NoService, {},
            "the printing module " + std::string(kPrinterModuleName) + " was not found beside funds"};
}

bool LazyPrinter::open()
{
    return load() && m_printer->open();
}

}  // namespace tallowmere
