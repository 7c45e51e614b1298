// PlotvaneKRV, the scenario utility: loads, repairs and saves the game's
// scenario slots with the game's own loaders, working in the game folder.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "tools/scenutil/forms/form_main.h"
#include "tools/scenutil/model/session.h"

namespace {

// An error that escapes an event is shown and the program goes on.
class PlotvaneApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            QMessageBox::critical(nullptr, applicationName(), QString::fromLocal8Bit(e.what()));
        } catch (...) {
            QMessageBox::critical(nullptr, applicationName(), "Unexpected error");
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    PlotvaneApplication app(argc, argv);
    app.setApplicationName("Karvoden Plotvane");
    try {
        scenutil::StartGameCore();
        scenutil::TFormScenutilMain window;
        window.show();
        app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, app.applicationName(), QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
