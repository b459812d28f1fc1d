// iconbuilder DIR [my%demo] [--no-start]: puts funds of the installation folder
// DIR into the user's application menu, in a folder "Tallowmere", shows what it
// created, and starts funds (with my%demo when asked) without waiting for it.
// The entry starts funds on the user's data; my%demo adds the demonstration as
// a desktop action of it. A file that cannot be written is named in the window
// and on standard error, and the program ends with status 1. --help, --version
// and a line that does not read are answered before anything is written.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "iconbuilder/menu_entry.h"
#include "platform/qt/runtime_directory.h"

namespace {

using namespace tallowmere::iconbuilder;

constexpr const char* kUsage =
    "Usage: iconbuilder DIR [my%demo] [--no-start]\n"
    "  or:  iconbuilder --help | --version\n"
    "\n"
    "Puts DIR/funds into the user's application menu (a folder \"Tallowmere\"\n"
    "with the entry and its icon, in $XDG_DATA_HOME and $XDG_CONFIG_HOME), shows\n"
    "what it created and starts funds.\n"
    "\n"
    "  DIR          the folder that holds the funds program\n"
    "  my%demo      add \"Open the demonstration portfolio\" to the entry and start\n"
    "               funds on the demonstration portfolio this once\n"
    "  --no-start   write the entry without starting funds\n"
    "  --help       print this text and exit\n"
    "  --version    print the version and exit\n";

// How long the list stays on screen before the program ends by itself.
constexpr int kShowMilliseconds = 1500;

std::optional<std::string> environment(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return std::string(qgetenv(name).constData());
}

class ItemsWindow : public QWidget {
public:
    ItemsWindow()
    {
        setWindowTitle("iconbuilder");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel("Program group items", this));
        m_list = new QListWidget(this);
        layout->addWidget(m_list);
        resize(560, 220);
    }
    void add(const std::string& line) { m_list->addItem(QString::fromStdString(line)); }

private:
    QListWidget* m_list = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
    const Request request = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!request.valid && !request.help && !request.version)
        std::cerr << "iconbuilder: " << request.problem << "\n";
    if (const auto status = tallowmere::StandardOptionsExit(request, kUsage))
        return *status;
    tallowmere::EnsureRuntimeDirectory();
    QApplication application(argc, argv);
    QApplication::setApplicationName("iconbuilder");

    ItemsWindow window;
    window.show();
    int status = 0;
    std::error_code ignored;
    const std::string funds =
        FundsProgramPath(std::filesystem::absolute(request.installationFolder, ignored).lexically_normal().string());
    window.add(funds + (request.demonstration ? std::string(" ") + kDemonstrationArgument : std::string()));

    QFile iconFile(":/iconbuilder/my_icon.png");
    iconFile.open(QIODevice::ReadOnly);
    const QByteArray icon = iconFile.readAll();
    const int iconSize = QImage::fromData(icon).width();
    const XdgFolders folders =
        ChooseXdgFolders(environment("XDG_DATA_HOME"), environment("XDG_CONFIG_HOME"), environment("HOME"));
    try {
        for (const std::string& written : WriteMenuEntry(folders, funds, request.demonstration,
                                                         std::string_view(icon.constData(), icon.size()), iconSize)) {
            window.add("created " + written);
            std::cout << written << "\n";
        }
    } catch (const MenuEntryError& error) {
        window.add(std::string("not created: ") + error.what());
        std::cerr << "iconbuilder: " << error.what() << "\n";
        status = 1;
    }

    if (status == 0 && request.start) {
        QStringList arguments;
        if (request.demonstration)
            arguments << kDemonstrationArgument;
        if (!QProcess::startDetached(QString::fromStdString(funds), arguments)) {
            window.add(funds + " could not be started");
            std::cerr << "iconbuilder: " << funds << " could not be started\n";
            status = 1;
        }
    }
    QTimer::singleShot(kShowMilliseconds, &application, [status] { QCoreApplication::exit(status); });
    return application.exec();
}
