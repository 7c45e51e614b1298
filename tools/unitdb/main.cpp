// GravlinKRV: the unit database editor. Shows the splash until its timer, a
// key or a click ends it, then the main window over the working directory's
// game folder.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include "tools/unitdb/forms/dialogs.h"
#include "tools/unitdb/forms/hint_filter.h"
#include "tools/unitdb/forms/main_form.h"
#include "tools/unitdb/forms/splash.h"
#include "tools/unitdb/model/editor_settings.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    std::string working = QDir::currentPath().toStdString();
    std::string editorFolder = unitdb::SettingsFolder(programFolder, working);
    {
        unitdb::TSplash splash(editorFolder);
        splash.show();
        splash.repaint();
        while (splash.Timer1->isActive()) app.processEvents(QEventLoop::WaitForMoreEvents);
    }
    app.setApplicationName("Gravlin - Ostrel V 1");
    auto dialogs = std::make_unique<unitdb::QtEditorDialogs>(nullptr);
    unitdb::QtEditorDialogs* raw = dialogs.get();
    unitdb::TSDIAppForm window(programFolder, working, std::move(dialogs));
    *raw = unitdb::QtEditorDialogs(&window);
    app.setStyle(new unitdb::HintPauseStyle(window.Settings().hintPauseMs));
    window.show();
    return app.exec();
}
