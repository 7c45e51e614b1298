// Tallyforge, the unit cost calculator: prices the units of OB files.
#include "tools/common/guarded_application.h"
#include "tools/costcalc/forms/form_main.h"

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    app.setApplicationName("Quorvale Points Calculator");
    costcalc::TFormMain window(QCoreApplication::applicationFilePath(), nullptr);
    window.show();
    return app.exec();
}
