// The scenario utility used at random: over a copy of the starter folder,
// clicks, typing, list and grid choices and menu actions, its questions
// answered at random and its forms worked at random before they close. It
// must take any of it without a crash or a sanitizer report.
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <random>

#include "tools/scenutil/forms/dialogs.h"
#include "tools/scenutil/forms/form_main.h"

#include "tests/common/qt_monkey.h"

#include "scenutil_fixture.h"

using namespace scenutil;

namespace {

// Answers a random user gives: any, a save under the folder or none, a few
// random acts in a form before OK or Cancel.
struct RandomDialogs : ScenDialogs {
    std::mt19937& rng;
    std::filesystem::path folder;
    int depth = 0;
    RandomDialogs(std::mt19937& r, std::filesystem::path f) : rng(r), folder(std::move(f)) {}
    bool Ask(const QString&, const QString&) override { return rng() % 2 == 0; }
    void Inform(const QString&, const QString&) override {}
    std::optional<QString> SaveFile(const SaveDialogSetup&) override { return qt_monkey::RandomSave(rng, folder, ".txt"); }
    bool RunModal(QDialog& dialog) override { return qt_monkey::WorkModal(dialog, rng, depth); }
};

class ScenutilMonkey : public ScenutilTest {};

TEST_F(ScenutilMonkey, RandomUseOfTheWholeWindowNeverBreaksIt)
{
    const qt_monkey::Runs runs = qt_monkey::RunsFromEnvironment(3, 300);
    qt_monkey::EnsureApplication("test_scenutil");
    for (int seed = 1; seed <= runs.seeds; ++seed) {
        std::mt19937 rng(static_cast<unsigned>(seed));
        qt_monkey::ModalAnswerer answerer(rng);
        TFormScenutilMain window(std::make_unique<RandomDialogs>(rng, std::filesystem::current_path()));
        window.show();
        // Most seeds start from one of the starter scenarios loaded: at random
        // the list's 1000 slots, nearly all unused, seldom load one.
        if (seed % 4 != 0) {
            window.ListBoxScennames->setCurrentRow(seed % 6);
            window.ButtonTestClick();
        }
        for (int i = 0; i < runs.acts && window.isVisible(); ++i) {
            qt_monkey::RandomAct(&window, rng);
            QApplication::processEvents();
        }
    }
}

}  // namespace
