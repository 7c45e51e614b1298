// Tallyforge, the unit cost calculator: prices the units of OB files.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "tools/costcalc/forms/form_main.h"

namespace {

// An error that escapes an event is shown and the program goes on.
class TallyforgeApplication : public QApplication {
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
    TallyforgeApplication app(argc, argv);
    app.setApplicationName("Quorvale Points Calculator");
    costcalc::TFormMain window(QCoreApplication::applicationFilePath(), nullptr);
    window.show();
    return app.exec();
}
