/*
 * Gathers every subsystem's templates into one list, built once on the first call to
 * DialogTemplates. It looks templates up in that list by number or by name with a linear search
 * that returns the first match in collection order.
 */
#include "resources/dialog_template.h"

namespace tallowmere {

namespace {
std::vector<DialogTemplate> collectTemplates()
{
    std::vector<DialogTemplate> templates;
    AddShellDialogs(templates);
    AddReportDialogs(templates);
    AddAccountDialogs(templates);
    AddUtilityDialogs(templates);
    AddTelephoneDialogs(templates);
    AddConfigurationDialogs(templates);
    AddCompanionsDialogs(templates);
    return templates;
}
}  // namespace

const std::vector<DialogTemplate>& DialogTemplates()
{
    static const std::vector<DialogTemplate> templates = collectTemplates();
    return templates;
}

const DialogTemplate* FindDialogTemplate(int number)
{
    for (const auto& dialog : DialogTemplates()) {
        if (dialog.number == number)
            return &dialog;
    }
    return nullptr;
}

const DialogTemplate* FindDialogTemplate(const std::string& name)
{
    for (const auto& dialog : DialogTemplates()) {
        // Unnamed templates are skipped, so a search for an empty name returns nullptr.
        if (!dialog.name.empty() && dialog.name == name)
            return &dialog;
    }
    return nullptr;
}

}  // namespace tallowmere
