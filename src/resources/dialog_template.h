// Dialog templates as data: a number (and for some a name), a caption, a size in
// dialog units and numbered controls. The Qt builder makes dialogs from them; the
// code of a dialog only fills and reads its transfer record.
#pragma once

#include <string>
#include <vector>

namespace tallowmere {

enum class ControlKind {
    Static,
    Edit,
    PasswordEdit,  // typing shown masked
    MultiLineEdit,
    CheckBox,
    RadioButton,
    PushButton,
    DefaultButton,
    ListBox,
    GroupBox,
    // A push button that lets the user pick a folder and puts its path into
    // the edit numbered `target`; it does not close the dialog.
    FolderButton,
};

// The standard button numbers.
inline constexpr int kOkButton = 1;
inline constexpr int kCancelButton = 2;
inline constexpr int kHelpButton = 998;

struct ControlTemplate {
    int id = -1;  // -1 for controls the program never addresses
    ControlKind kind = ControlKind::Static;
    std::string text;
    // Position and size in dialog units (a quarter of the average character
    // width across, an eighth of the character height down).
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int maxLength = 0;  // edits: characters accepted (0: no limit)
    int group = 0;      // radio buttons of one group share the number
    int target = 0;     // folder buttons: the edit that receives the folder
    bool disabled = false;  // shown greyed; the user cannot change it
};

struct DialogTemplate {
    int number = 0;
    std::string name;  // for the few templates known by name, "PASSWORD"
    std::string caption;
    int width = 0;
    int height = 0;
    std::vector<ControlTemplate> controls;
};

const std::vector<DialogTemplate>& DialogTemplates();
// The template of that number, or nullptr.
const DialogTemplate* FindDialogTemplate(int number);
// The template of that name, or nullptr.
const DialogTemplate* FindDialogTemplate(const std::string& name);

// Each subsystem lists its own templates.
void AddShellDialogs(std::vector<DialogTemplate>& templates);
void AddReportDialogs(std::vector<DialogTemplate>& templates);
void AddAccountDialogs(std::vector<DialogTemplate>& templates);
void AddUtilityDialogs(std::vector<DialogTemplate>& templates);
void AddTelephoneDialogs(std::vector<DialogTemplate>& templates);
void AddConfigurationDialogs(std::vector<DialogTemplate>& templates);
void AddCompanionsDialogs(std::vector<DialogTemplate>& templates);

}  // namespace tallowmere
