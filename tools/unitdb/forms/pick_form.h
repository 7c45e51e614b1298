// The shared "Pick List" dialog: a list of numbers with names; the caller
// reads the chosen line when it closed with OK.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;
class QStatusBar;

namespace unitdb {

class TPickForm : public QDialog {
    Q_OBJECT
public:
    explicit TPickForm(QWidget* parent = nullptr);

    // FillList: the caption and lines, line 0 selected.
    void FillList(const QString& caption, const std::vector<std::string>& lines);
    int SelectedIndex() const;
    void Select(int line);

    QListWidget* ListBox1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
};

} // namespace unitdb
