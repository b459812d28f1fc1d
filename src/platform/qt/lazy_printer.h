// The printer output as funds holds it: the real printer lives in a module that
// is loaded the first time the output is opened, so that a run that never
// prints never maps the printing libraries. Without the module the printer
// counts as not ready.
#pragma once

#include <memory>
#include <string>

#include "platform/printer.h"
#include "platform/system_info.h"

namespace tallowmere {

// Where an installed or built funds finds the module: beside itself, or in
// ../lib/tallowmere.
std::string DefaultPrinterModuleFolders();

class LazyPrinter : public Printer {
public:
    // The module is looked for in `moduleFolders`, ':'-separated, in order.
    LazyPrinter(const SystemInfo& systemInfo, std::string moduleFolders);
    ~LazyPrinter() override;

    bool open() override;
    bool isOpen() const override { return m_printer && m_printer->isOpen(); }
    bool write(std::string_view text) override { return m_printer && m_printer->write(text); }
    bool flush() override { return m_printer && m_printer->flush(); }
    void close() override
    {
        if (m_printer)
            m_printer->close();
    }
    PrinterRefusal refusal() const override;

private:
    bool load();

    const SystemInfo& m_systemInfo;
    std::string m_moduleFolders;
    std::unique_ptr<Printer> m_printer;
    bool m_tried = false;
};

}  // namespace tallowmere
