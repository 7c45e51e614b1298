// The Qt application of the companion programs: an error that escapes an
// event handler is shown in a message box and the program goes on.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <exception>

class GuardedApplication : public QApplication {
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
