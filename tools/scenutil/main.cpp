// PlotvaneKRV, the scenario utility: loads, repairs and saves the game's
// scenario slots with the game's own loaders, working in the game folder.
#include "tools/common/guarded_application.h"
#include "tools/scenutil/forms/form_main.h"
#include "tools/scenutil/model/session.h"

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    app.setApplicationName("Karvoden Plotvane");
    try {
        scenutil::StartGameCore();
        scenutil::TFormScenutilMain window;
        window.show();
        app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, app.applicationName(), QString::fromLocal8Bit(e.what()));
        return 1;
    }
    return 0;
}
