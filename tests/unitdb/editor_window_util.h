// The editor's window under test: a game folder of its own made from the
// starter folder, and dialogs that answer from a script.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/unitdb/forms/dialogs.h"
#include "tools/unitdb/forms/main_form.h"

#include "tests/common/qt_monkey.h"
#include "tests/unitdb/ob_test_util.h"

namespace unitdb::test {

namespace fs = std::filesystem;

// One QApplication for the test binary, made on first use.
inline void EnsureApp() { qt_monkey::EnsureApplication("test_unitdb"); }

struct ScriptedDialogs : EditorDialogs {
    struct Shown {
        BoxKind kind;
        std::string caption, text;
    };
    std::vector<Shown> messages;
    std::vector<std::string> questions;
    std::deque<Answer> answers;                              // none left: No
    std::deque<std::optional<QString>> saveFiles;            // none left: cancelled
    std::deque<std::function<bool(QDialog&)>> modal;         // none left: cancelled
    std::vector<std::string> modalTitles;
    std::vector<QUrl> urls;

    void Message(BoxKind kind, const QString& caption, const QString& text) override
    {
        messages.push_back({kind, caption.toStdString(), text.toStdString()});
    }
    Answer Ask(const QString&, const QString& text, bool) override
    {
        questions.push_back(text.toStdString());
        if (answers.empty()) return Answer::No;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> SaveFile(const SaveDialogSetup&) override
    {
        std::optional<QString> f;
        if (saveFiles.empty()) return f;
        f.swap(saveFiles.front());
        saveFiles.pop_front();
        return f;
    }
    bool RunModal(QDialog& dialog) override
    {
        modalTitles.push_back(dialog.windowTitle().toStdString());
        if (modal.empty()) return false;
        auto f = modal.front();
        modal.pop_front();
        return f(dialog);
    }
    bool OpenUrl(const QUrl& url) override
    {
        urls.push_back(url);
        return true;
    }
};

// A copy of the starter folder's editor files, OB files, icons and pictures.
struct EditorGameFolder {
    obtest::TempDir dir;
    fs::path game, obFolder, editorFolder;
    explicit EditorGameFolder(const std::string& name) : dir(name)
    {
        game = dir.path / "game";
        const fs::path starter(KRV_GAMEFOLDER);
        for (const char* sub : {"game data/OObs", "game data/graphics", "game data/pictures", "GravlinKRV"}) {
            fs::create_directories(game / sub);
            for (const auto& e : fs::directory_iterator(starter / sub)) {
                std::string n = e.path().filename().string();
                bool wanted = std::string(sub) != "game data/graphics" ||
                              (n.size() > 4 && (n.substr(0, 4) == "icon" || n.substr(0, 4) == "Icon"));
                if (e.is_regular_file() && wanted) fs::copy_file(e.path(), game / sub / n);
            }
        }
        obFolder = game / "game data/OObs";
        editorFolder = game / "GravlinKRV";
    }
};

struct EditorWindow {
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<TSDIAppForm> form;
    explicit EditorWindow(const EditorGameFolder& folder)
    {
        EnsureApp();
        auto d = std::make_unique<ScriptedDialogs>();
        dialogs = d.get();
        form = std::make_unique<TSDIAppForm>(folder.editorFolder.string(), folder.editorFolder.string(), std::move(d));
    }
    // Loads nation n's line of the OB list.
    void Load(int nation)
    {
        form->JexListBox->setCurrentRow(nation - 1);
        form->OpenBtnClick();
    }
    void Type(const std::string& control, const std::string& text)
    {
        QLineEdit* e = form->Edit(control);
        ASSERT_NE(e, nullptr) << control;
        e->setText(QString::fromStdString(text));
    }
    std::string Text(const std::string& control) const { return form->Edit(control)->text().toStdString(); }
    std::string LabelText(const std::string& control) const { return form->Label(control)->text().toStdString(); }
};

// Answers the pick list: chooses a line (and OK), or cancels with nothing.
inline std::function<bool(QDialog&)> PickLine(int line)
{
    return [line](QDialog& d) {
        auto* list = d.findChild<QListWidget*>();
        if (list) list->setCurrentRow(line);
        return true;
    };
}

// A PNG of a widget for a person to look at.
inline void SavePng(QWidget& w, const std::string& name)
{
    fs::create_directories(KRV_TEST_OUTPUT);
    EXPECT_TRUE(w.grab().save(QString(KRV_TEST_OUTPUT) + "/" + QString::fromStdString(name)));
}

} // namespace unitdb::test
