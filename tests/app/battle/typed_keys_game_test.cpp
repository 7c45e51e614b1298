// Keys typed at a person's speed and faster reach the text box they are
// typed into, each once and in order: a saved game named on the orders
// screen's SAVE list keeps the name typed, and the list shows it.
#include "platform/window_messages.h"

#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

constexpr std::int16_t kSave = 22, kFirstSlotRow = 2, kLeaveList = 9999;
constexpr int kSlot = 2;  // an empty slot of the starter folder
const std::string kName = "T5 painted lake";

// The orders screen's own panel stays listed while the save list runs over it.
bool OnSideZerosOrders() { return OnOrdersScreen() && ViewingSide == 0 && !ScreenDriver::Shows("NEXT"); }
bool OnSaveList() { return ScreenDriver::Shows("NEXT") && ScreenDriver::Shows("EXIT") && ScreenDriver::ShowsButton(kFirstSlotRow); }

class TypedKeys : public WholeGame {};

TEST_F(TypedKeys, ANameTypedFastIntoTheSaveBoxIsKeptWhole)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        HotSeatOrders(d, 0);
        d.When("SAVE", OnSideZerosOrders, [](StepInput& in) { in.Button(kSave); });
        d.When("the save list, a slot and its name", OnSaveList, [](StepInput& in) {
            in.Wait(5).Button(static_cast<std::int16_t>(kFirstSlotRow + kSlot));
            plat::ScriptedInput& s = in.Script();
            std::uint64_t f = in.EndFrame() + 20;
            // The game's title is erased by BackSpaces a frame apart, two
            // of them in some frames; the name comes three frames (60 ms)
            // a key, its last word a key every frame.
            for (int i = 0; i < 50; ++i, ++f) {
                s.Key(f, plat::vk::kBack);
                if (i % 3 == 0) s.Key(f, plat::vk::kBack);
            }
            const std::size_t split = kName.find(" lake");
            for (std::size_t i = 0; i < split; ++i, f += 3) s.Type(f, kName.substr(i, 1));
            s.Type(f, kName.substr(split));
            f += kName.size() - split + 1;
            s.Key(f, plat::vk::kReturn);
            in.Wait(static_cast<int>(f - in.EndFrame()) + 10);
        });
        d.When("back on the orders screen, the list again", OnSideZerosOrders, [](StepInput& in) {
            if (!std::filesystem::exists(SaveFileName(SaveTypeGame, kSlot, 0))) Fault("nothing was saved in the slot");
            in.Button(kSave);
        });
        d.When("the list shows the name typed", OnSaveList, [](StepInput& in) {
            if (!ScreenDriver::Shows(kName.c_str()))
                Fault("the slot's row reads \"" + ListRowLabel(ListSavedGames, kSlot) + "\"");
            in.Button(kLeaveList);
        });
        d.When("back again", OnSideZerosOrders, [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
