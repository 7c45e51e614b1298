// The cost calculator used at random: clicks, typing, grid choices and menu
// actions; its file dialogs answered with copies of the starter OB files, a
// damaged copy, a save under a scratch folder or a cancel; its questions at
// random. It must take any of it without a crash or a sanitizer report.
#include <QApplication>
#include <filesystem>
#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "tools/costcalc/forms/form_main.h"

#include "tests/common/qt_monkey.h"
#include "tests/costcalc/ob_fixture.h"

namespace costcalc {
namespace {

namespace fs = std::filesystem;

struct RandomDialogs : CalcDialogs {
    std::mt19937& rng;
    fs::path dir;
    std::vector<fs::path> obFiles;
    RandomDialogs(std::mt19937& r, fs::path d) : rng(r), dir(std::move(d))
    {
        const fs::path starter = fs::path(KRV_GAMEFOLDER) / "game data" / "OObs";
        for (const auto& e : fs::directory_iterator(starter))
            if (e.is_regular_file() && obFiles.size() < 4) {
                fs::copy_file(e.path(), dir / e.path().filename());
                obFiles.push_back(dir / e.path().filename());
            }
        // A copy cut short and one with its middle overwritten.
        std::ifstream in(obFiles.front(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(dir / "obat_short.obf", std::ios::binary) << bytes.substr(0, bytes.size() / 3);
        for (std::size_t i = bytes.size() / 4; i < bytes.size() / 2; ++i) bytes[i] = static_cast<char>(rng());
        std::ofstream(dir / "obat_damaged.obf", std::ios::binary) << bytes;
        obFiles.push_back(dir / "obat_short.obf");
        obFiles.push_back(dir / "obat_damaged.obf");
    }
    std::optional<QString> OpenFile(const FileDialogSetup&) override
    {
        if (rng() % 4 == 0) return std::nullopt;
        return QString::fromStdString(obFiles[rng() % obFiles.size()].string());
    }
    std::optional<QString> SaveFile(const FileDialogSetup&) override { return qt_monkey::RandomSave(rng, dir, ".txt"); }
    bool Confirm(const QString&) override { return rng() % 2 == 0; }
    void Error(const QString&, const QString&) override {}
};

TEST(TallyforgeMonkey, RandomUseOfTheWholeWindowNeverBreaksIt)
{
    const qt_monkey::Runs runs = qt_monkey::RunsFromEnvironment(3, 300);
    qt_monkey::EnsureApplication("tallyforge");
    for (int seed = 1; seed <= runs.seeds; ++seed) {
        const fs::path dir = test::TempFolder("monkey_" + std::to_string(seed));
        std::mt19937 rng(static_cast<unsigned>(seed));
        qt_monkey::ModalAnswerer answerer(rng);
        {
            TFormMain form(QString::fromStdString((dir / "tallyforge").string()), std::make_unique<RandomDialogs>(rng, dir));
            form.show();
            for (int i = 0; i < runs.acts && form.isVisible(); ++i) {
                qt_monkey::RandomAct(&form, rng);
                QApplication::processEvents();
            }
        }
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace costcalc
