// The unit editor used at random: over a copy of the starter folder, clicks,
// typing, list choices and menu actions, its questions answered at random and
// its forms worked at random before they close. It must take any of it
// without a crash or a sanitizer report.
#include <QApplication>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "tests/common/qt_monkey.h"
#include "tests/unitdb/editor_window_util.h"

namespace unitdb::test {
namespace {

// Dialogs a random user answers: any answer, a save under the folder or none,
// a few random acts in a form before OK or Cancel.
struct RandomDialogs : EditorDialogs {
    std::mt19937& rng;
    fs::path folder;
    int depth = 0;
    RandomDialogs(std::mt19937& r, fs::path f) : rng(r), folder(std::move(f)) {}
    void Message(BoxKind, const QString&, const QString&) override {}
    Answer Ask(const QString&, const QString&, bool withCancel) override
    {
        const unsigned n = withCancel ? 3 : 2;
        return static_cast<Answer>(rng() % n);
    }
    std::optional<QString> SaveFile(const SaveDialogSetup&) override { return qt_monkey::RandomSave(rng, folder, ".obf"); }
    bool RunModal(QDialog& dialog) override { return qt_monkey::WorkModal(dialog, rng, depth); }
    bool OpenUrl(const QUrl&) override { return false; }
};

TEST(UnitEditorMonkey, RandomUseOfTheWholeWindowNeverBreaksIt)
{
    const qt_monkey::Runs runs = qt_monkey::RunsFromEnvironment(3, 300);
    EnsureApp();
    for (int seed = 1; seed <= runs.seeds; ++seed) {
        EditorGameFolder folder("krv_unitdb_monkey");
        std::mt19937 rng(static_cast<unsigned>(seed));
        qt_monkey::ModalAnswerer answerer(rng);
        auto dialogs = std::make_unique<RandomDialogs>(rng, folder.obFolder);
        TSDIAppForm form(folder.editorFolder.string(), folder.editorFolder.string(), std::move(dialogs));
        form.show();
        for (int i = 0; i < runs.acts && form.isVisible(); ++i) {
            qt_monkey::RandomAct(&form, rng);
            QApplication::processEvents();
        }
    }
}

}  // namespace
}  // namespace unitdb::test
