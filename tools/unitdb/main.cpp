// GravlinKRV: bare main window until its forms are built.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("GravlinKRV");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
