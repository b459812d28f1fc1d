// Modal dialogs built from the numbered templates of the resources, the message
// boxes and the one-line input box. A dialog exchanges its control values through
// a transfer record keyed by control number.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace tallowmere {

// Control number -> value: edit texts as typed, check boxes and radio buttons
// "1" or "0", list boxes the text of the selected line.
using TransferRecord = std::map<int, std::string>;

enum class DialogResult { Ok, Cancel };
enum class Answer { Yes, No };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Runs template `number` with the values of `transfer` in its controls; on OK
    // the controls' values are copied back. `help` runs when the Help button
    // (control 998) is pressed.
    virtual DialogResult run(int number, TransferRecord& transfer, const std::function<void()>& help) = 0;
    virtual Answer askYesNo(const std::string& caption, const std::string& text) = 0;
    // A question before something is removed for good: the box offers No
    // first, so that Enter or Escape keeps what was asked about. The text
    // names what goes.
    virtual Answer confirmRemoval(const std::string& caption, const std::string& text)
    {
        return askYesNo(caption, text);
    }
    virtual void showMessage(const std::string& caption, const std::string& text) = 0;
    // The one-line input box: `text` holds the starting text and receives the
    // answer on OK; at most maxLength - 1 characters are accepted.
    virtual DialogResult inputBox(const std::string& caption, const std::string& prompt, std::string& text,
                                  int maxLength) = 0;
};

}  // namespace tallowmere
