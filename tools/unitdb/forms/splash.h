// The splash screen shown at start and the about box: one picture each,
// decoded from a JPEG file with libjpeg.
#pragma once

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <string>

class QLabel;
class QPushButton;
class QTimer;

namespace unitdb {

// A baseline or progressive JPEG as an RGB image; a null image when the file
// is missing or damaged.
QImage LoadJpegPicture(const std::string& path);

inline constexpr const char* kSplashPicture = "GVKRVSplash.jpg";
inline constexpr const char* kAboutPicture = "GVKRVAbout.jpg";

class TSplash : public QWidget {
    Q_OBJECT
public:
    // The picture comes from the editor's folder; without it the splash is plain.
    explicit TSplash(const std::string& folder, QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QTimer* Timer1 = nullptr;   // 3000 ms; any of the events below stops it

public slots:
    void Timer1Timer();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;   // FormKeyUp
    void mousePressEvent(QMouseEvent* event) override; // FormMouseDown, Image1MouseDown
};

class TmyAboutBox : public QDialog {
    Q_OBJECT
public:
    TmyAboutBox(const std::string& folder, class EditorDialogs& dialogs, QWidget* parent = nullptr);

    QLabel* Label4 = nullptr;   // the forum link
    QLabel* Label5 = nullptr;   // the information page link
    QPushButton* SpeedButton1 = nullptr;   // OK

public slots:
    void Label4Click();
    void Label5Click();

private:
    EditorDialogs& dialogs_;
};

} // namespace unitdb
