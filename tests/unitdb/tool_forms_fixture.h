// A scripted host for the tool dialogs: the document, the answers to their
// questions and a record of what they told the main window.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>

#include "tools/unitdb/forms/tool_host.h"

#include "tests/unitdb/editor_window_util.h"
#include "tests/unitdb/ob_test_util.h"

namespace tooltest {

namespace fs = std::filesystem;

// The test binary's one application object.
inline void App() { unitdb::test::EnsureApp(); }

// Plays the user and the main window for a tool dialog, so its handlers run with nobody at the
// screen. ScriptedAnswers takes prepared replies from the front of its queues and notes what was
// asked; FakeHost owns the document, hands both to the dialog and records what the dialog reports
// back. A test fills the queues before it runs the dialog, and a queue that has run dry answers No
// or cancelled.
struct ScriptedAnswers : unitdb::ToolAnswers {
    std::deque<bool> confirms;            // empty: No
    QStringList questions, informs;
    std::function<int(QDialog&)> modal;   // runs the dialog's handlers and returns its result
    std::deque<QString> files;            // empty: cancelled
    std::vector<unitdb::TextFileDialog> fileDialogs;
    QString pdf;                          // where a print goes; empty: cancelled
    std::optional<QFont> font;
    std::deque<int> picks;

    bool Confirm(const QString& caption, const QString& text) override
    {
        // Recorded before the answer is looked up, so a question with no scripted answer still
        // shows up in the list.
        questions << caption + ": " + text;
        if (confirms.empty()) return false;
        bool a = confirms.front();
        confirms.pop_front();
        return a;
    }
    void Inform(const QString& caption, const QString& text) override { informs << caption + ": " + text; }
    // The function in modal has to call the dialog's handlers itself. With none set, no handler
    // runs and the dialog counts as rejected.
    int ShowModal(QDialog& dialog) override { return modal ? modal(dialog) : QDialog::Rejected; }
    // Opening and saving share one queue, so names must be queued in the order the dialogs come:
    // with "a" and "b" queued, an open followed by a save gets "a", then "b".
    std::optional<QString> NextFile(const unitdb::TextFileDialog& setup)
    {
        fileDialogs.push_back(setup);
        if (files.empty()) return std::nullopt;
        QString f = files.front();
        files.pop_front();
        return f;
    }
    std::optional<QString> OpenTextFile(const unitdb::TextFileDialog& s) override { return NextFile(s); }
    std::optional<QString> SaveTextFile(const unitdb::TextFileDialog& s) override { return NextFile(s); }
    bool SetUpPrinter(QPrinter& printer) override
    {
        if (pdf.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
    std::optional<QFont> ChooseFont(const QFont&) override { return font; }
    int Pick(unitdb::PickKind) override
    {
        // The kind of pick is ignored: all kinds draw on the same queue, in call order.
        if (picks.empty()) return unitdb::kPickCancelled;
        int p = picks.front();
        picks.pop_front();
        return p;
    }
};

struct FakeHost : unitdb::ToolHost {
    std::unique_ptr<unitdb::ObDocument> doc = std::make_unique<unitdb::ObDocument>();
    unitdb::ObNameTables names;
    ScriptedAnswers answers;
    int page = 2;
    QString exeFolder = "/tmp/";
    QStringList status;
    std::vector<unitdb::BulkChange> changes;
    std::function<void()> onChange;
    int transparent = 240;
    std::vector<int> colourHistory;
    std::vector<unitdb::PreviewImage> previews;

    FakeHost()
    {
        names.nationNames[11] = "West Germany";
        names.nationNames[12] = "USA";
        names.unitClassNames[59] = "Main Battle Tank";
        names.unitClassNames[1] = "Infantry";
    }
    unitdb::ObDocument& Document() override { return *doc; }
    const unitdb::ObNameTables& Names() const override { return names; }
    unitdb::ToolAnswers& Answers() override { return answers; }
    int CurrentPage() const override { return page; }
    QString ExeFolder() const override { return exeFolder; }
    void ShowStatus(const QString& text) override { status << text; }
    void RecordChanged(const unitdb::BulkChange& change) override
    {
        // Stored before the callback runs, so onChange can already read this change at the back of
        // the list.
        changes.push_back(change);
        if (onChange) onChange();
    }
    int TransparentColour() const override { return transparent; }
    void SetTransparentColour(int c) override
    {
        transparent = c;
        colourHistory.push_back(c);
    }
    std::vector<unitdb::PreviewImage> VisiblePreviews() override { return previews; }

    // Loads a starter OB file (or a copy of it in folder).
    void Load(int nation, const fs::path& folder = fs::path(KRV_GAMEFOLDER) / "game data" / "OObs")
    {
        // The folder reaches the loader only through the document, so it has to be set before the
        // call below.
        doc->obFolder = folder.string();
        doc->currentNation = static_cast<std::uint16_t>(nation);
        unitdb::ObMessage message;
        // A failed assertion returns from Load only. The calling test carries on unless it checks
        // for a fatal failure itself.
        ASSERT_EQ(unitdb::LoadOBRecord(*doc, nation, &message), 0) << message.text;
    }
};

// Saves a grab of the widget for a person to look at.
inline void SavePng(QWidget& w, const QString& name)
{
    fs::create_directories(KRV_TEST_OUTPUT);
    // Handles the waiting layout and paint events first, so that the grab shows the widget's
    // present state.
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QString(KRV_TEST_OUTPUT) + "/" + name + ".png")) << name.toStdString();
}

} // namespace tooltest
