/*
 * Shows the start-up picture and the about box, both over JPEG files read through libjpeg.
 * LoadJpegPicture decodes in two passes, first for the size and then for the pixels, and gives a
 * null image on failure; the splash then shows a text and the about box goes without a background.
 * The splash only runs and stops its timer and does not close itself. The about box hands its
 * links to the dialogs object, which must outlive it.
 */
#include "tools/unitdb/forms/splash.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

#include "formats/file_io.h"

#include "tools/common/centre_on_screen.h"
#include "tools/unitdb/forms/dialogs.h"
#include "tools/unitdb/model/editor_settings.h"

namespace unitdb {

namespace {

// mgr must stay the first member: libjpeg knows only its address, and OnJpegError casts that back
// to the whole struct to reach jump.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info)
{
    // libjpeg requires that error_exit does not return, and its default one ends the process. The
    // jump makes setjmp in DecodeJpeg return 1 instead.
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

} // namespace

namespace {

// The libjpeg work of one pass, free of C++ objects so that its error jump
// skips no destructor. With rows null only the size is read.
bool DecodeJpeg(const std::vector<std::uint8_t>& bytes, int& width, int& height, std::uint8_t* rows, long stride)
{
    jpeg_decompress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    // Set before the first libjpeg call that can fail, or the jump would have no target. info
    // starts zeroed, so it can be destroyed even if its creation failed.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Must come after jpeg_read_header, which sets the default colour space, and before
    // jpeg_start_decompress, which uses it.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // The first pass comes with size 0 by 0 and null rows, so it leaves below with the size and
    // true. On the second pass a size other than the one allocated for gives false before a row is
    // written.
    bool ok = info.output_components == 3 && int(info.output_width) == width && int(info.output_height) == height;
    if (!rows || !ok) {
        width = int(info.output_width);
        height = int(info.output_height);
        jpeg_destroy_decompress(&info);
        return !rows;
    }
    while (info.output_scanline < info.output_height) {
        // stride is the distance between lines, padding included. QImage aligns lines to 4 bytes,
        // so at width 5 a line has 15 bytes of colour but takes 16, and row 2 starts at 32.
        // jpeg_read_scanlines advances output_scanline, which ends the loop.
        JSAMPROW row = rows + long(info.output_scanline) * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QImage LoadJpegPicture(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !fmt::ReadWholeFile(path, bytes) || bytes.empty()) return {};
    int width = 0, height = 0;
    if (!DecodeJpeg(bytes, width, height, nullptr, 0)) return {};
    // Checked before the image is allocated: 8000 by 8000 at three bytes a pixel already takes
    // 192,000,000 bytes.
    if (width < 1 || height < 1 || width > 8000 || height > 8000) return {};
    QImage out(width, height, QImage::Format_RGB888);
    if (!DecodeJpeg(bytes, width, height, out.bits(), out.bytesPerLine())) return {};
    return out;
}

TSplash::TSplash(const std::string& folder, QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(640, 480);
    Image1 = new QLabel(this);
    Image1->setGeometry(0, 0, 640, 480);
    QImage picture = LoadJpegPicture(FindFileIn(folder, kSplashPicture));
    if (!picture.isNull()) Image1->setPixmap(QPixmap::fromImage(picture.scaled(640, 480)));
    else Image1->setText("GravlinKRV");
    Image1->setAlignment(Qt::AlignCenter);
    Timer1 = new QTimer(this);
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TSplash::Timer1Timer);
    Timer1->start();
    CentreOnScreen(*this);
}

// Timeout, key and mouse all end in a stopped timer, and the window stays open. Whoever shows the
// splash has to close it.
void TSplash::Timer1Timer() { Timer1->stop(); }
void TSplash::keyReleaseEvent(QKeyEvent*) { Timer1->stop(); }
void TSplash::mousePressEvent(QMouseEvent*) { Timer1->stop(); }

namespace {

const char* const kForumAddress = "https://forum.karvoden.example/gravlin";
const char* const kInfoAddress = "https://karvoden.example/gravlin/info.html";

} // namespace

TmyAboutBox::TmyAboutBox(const std::string& folder, EditorDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(400, 300);
    auto* background = new QLabel(this);
    // Placed by hand outside the layout and created before the panel, so it lies beneath it.
    background->setGeometry(0, 0, 400, 300);
    QImage picture = LoadJpegPicture(FindFileIn(folder, kAboutPicture));
    if (!picture.isNull()) background->setPixmap(QPixmap::fromImage(picture.scaled(400, 300)));
    auto* outer = new QVBoxLayout(this);
    outer->addStretch();
    // The texts sit on a light panel so they read over any picture.
    auto* panel = new QWidget(this);
    panel->setObjectName("aboutPanel");
    panel->setStyleSheet("#aboutPanel { background: rgba(255, 255, 255, 200); border-radius: 4px; }");
    panel->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(panel);
    auto* layout = new QVBoxLayout(panel);
    auto* version = new QLabel("Gravlin for Ostrel  Version 1.23 (17 Mar 2010)", panel);
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);
    layout->addWidget(version);
    layout->addWidget(new QLabel("Discussion forum:", panel));
    // The label does not open links itself, so a click arrives as linkActivated and goes through
    // dialogs_. Text and handler share one constant and cannot differ.
    Label4 = new QLabel(QString("<a href=\"%1\">%1</a>").arg(kForumAddress), panel);
    layout->addWidget(Label4);
    layout->addWidget(new QLabel("Information page:", panel));
    Label5 = new QLabel(QString("<a href=\"%1\">%1</a>").arg(kInfoAddress), panel);
    layout->addWidget(Label5);
    SpeedButton1 = new QPushButton("OK", panel);
    layout->addWidget(SpeedButton1, 0, Qt::AlignRight);
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Label4, &QLabel::linkActivated, this, &TmyAboutBox::Label4Click);
    connect(Label5, &QLabel::linkActivated, this, &TmyAboutBox::Label5Click);
}

void TmyAboutBox::Label4Click() { dialogs_.OpenUrl(QUrl(kForumAddress)); }
void TmyAboutBox::Label5Click() { dialogs_.OpenUrl(QUrl(kInfoAddress)); }

} // namespace unitdb
