// A battle built from the opening menu's BATTLE button: the human side 0 buys
// on the purchase screens (paging the list, swapping a type on the formation
// buy screen, deleting a formation from the unit list), the computer buys
// side 1 from its pick lists, and the battle reaches the deployment menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "game/app/shell/start_menu.h"
#include "game/data/ob/slots.h"
#include "game/rules/setup/formation_buy.h"
#include "game/screens/flow/turn_menus.h"
#include "game/view/shell/panels.h"

namespace battle_test {
namespace {

constexpr std::int16_t kBattle = 4, kDone = 999, kArmour = 1001, kInfantry = 1003, kNextPage = 8001;
constexpr std::int16_t kBuy = 2, kLeaveBuy = 4, kExitGame = 7;

// The id of the active button whose label begins with the text; -1 none.
std::int16_t ButtonLabelled(const std::string& text)
{
    for (PanelRecord* p = ActivePanels(); p != nullptr; p = p->Next)
        for (const ButtonRecord* b = p->FirstButton; b != nullptr; b = b->Next)
            if (b->Id > 0 && std::string(b->Label).rfind(text, 0) == 0) return b->Id;
    return -1;
}

bool OnPurchaseScreen()
{
    return ScreenDriver::ShowsButton(kDone) && ScreenDriver::Shows("ARMOUR");
}

bool OnBuyScreen()
{
    return ScreenDriver::Shows("BUY") && ScreenDriver::ShowsButton(kLeaveBuy) && !ScreenDriver::ShowsButton(kDone);
}

int UnitsOf(int side)
{
    int n = 0;
    for (const UnitRecord& u : gUnit) n += u.InUse && u.Side == side ? 1 : 0;
    return n;
}

std::vector<std::int16_t> ListTypes()
{
    std::vector<std::int16_t> t;
    for (const FormationBuyEntry& e : FormationBuyList) t.push_back(e.UnitType);
    return t;
}

class PurchaseScreens : public WholeBattle {
protected:
    void SetUp() override
    {
        WholeBattle::SetUp();
        StartAsTheGameDoes();
    }
    void TearDown() override
    {
        ResetMenuServices();
        ResetTurnMenuHooks();
        WholeBattle::TearDown();
    }
};

TEST_F(PurchaseScreens, AHumanBuysOnTheScreensAndTheComputerFromItsPickLists)
{
    // The set-up screen is not built yet and takes the battle as it stands:
    // the United States attack the Soviet Union in June 1985, the computer
    // buys and deploys side 1.
    ScenarioState.Nation[0] = 12;
    ScenarioState.Nation[1] = 11;
    ScenarioState.Year = 85;
    ScenarioState.Month = 6;
    ScenarioState.Mission[0] = 0;
    ScenarioState.Mission[1] = 3;
    ScenarioState.Visibility = 40;
    ControlMode = 1;
    gCompBuy[0] = 0;
    gCompBuy[1] = 1;
    gCompDeploy[0] = 0;
    gCompDeploy[1] = 1;

    static int infantryRows = 0, armourRows = 0, before = 0, afterBuy = 0, afterDelete = 0;
    static std::uint16_t spentBeforeDelete = 0, spentAfterDelete = 0;
    static std::vector<std::int16_t> listBefore, listAfter;
    static std::int16_t deleted = -1;
    static bool secondPage = false, goneAtDelete = false;

    driver.When("opening menu", [] { return ScreenDriver::ShowsButton(kBattle) && ScreenDriver::Shows("BATTLE"); },
                [](StepInput& in) { in.Button(kBattle); });
    driver.When("purchase screen", OnPurchaseScreen, [](StepInput& in) {
        before = UnitsOf(0);
        in.Button(kInfantry);
    });
    driver.When("infantry listed", [] { return OnPurchaseScreen() && ScreenDriver::ShowsButton(kNextPage); },
                [this](StepInput& in) {
                    infantryRows = 0;
                    for (int id = 2; id < 27; ++id) infantryRows += ScreenDriver::ShowsButton(id) ? 1 : 0;
                    screen.WritePng("purchase_infantry_page1.png");
                    in.Button(kNextPage);
                });
    driver.When("second page", [this] { return OnPurchaseScreen() && driver.WasPrinted("Page 2 of 2\n"); },
                [this](StepInput& in) {
                    secondPage = true;
                    screen.WritePng("purchase_infantry_page2.png");
                    in.Button(kArmour);
                });
    driver.When("armour listed", [] { return OnPurchaseScreen() && ButtonLabelled("Tank Platoon") > 0; },
                [](StepInput& in) {
                    armourRows = 0;
                    for (int id = 2; id < 27; ++id) armourRows += ScreenDriver::ShowsButton(id) ? 1 : 0;
                    in.Button(ButtonLabelled("Tank Platoon"));
                });
    driver.When("formation buy screen", OnBuyScreen, [](StepInput& in) {
        listBefore = ListTypes();
        // The second type button: another type of the first class, or the
        // first type of the next one.
        in.Button(102);
    });
    driver.When("type swapped", [] { return OnBuyScreen() && ListTypes() != listBefore; }, [this](StepInput& in) {
        listAfter = ListTypes();
        screen.WritePng("formation_buy_type_swap.png");
        in.Button(kBuy).Wait(20).Button(kLeaveBuy);
    });
    driver.When("bought", [] { return OnPurchaseScreen() && UnitsOf(0) > before; }, [this](StepInput& in) {
        afterBuy = UnitsOf(0);
        spentBeforeDelete = gSpent;
        screen.WritePng("purchase_after_buy.png");
        // The last unit listed belongs to the formation just bought.
        std::int16_t last = -1;
        for (int n = 0; n < kMaxUnits; ++n)
            if (gUnit[n].InUse && gUnit[n].Side == 0) last = static_cast<std::int16_t>(n);
        deleted = last;
        in.Button(static_cast<std::int16_t>(5000 + last));
    });
    driver.When("deleted", [] { return OnPurchaseScreen() && UnitsOf(0) < afterBuy; }, [this](StepInput& in) {
        afterDelete = UnitsOf(0);
        spentAfterDelete = gSpent;
        goneAtDelete = !IsUnitInUse(deleted);
        screen.WritePng("purchase_after_deletion.png");
        in.Button(ButtonLabelled("Tank Platoon")).Wait(40);
    });
    driver.When("buy again", OnBuyScreen, [](StepInput& in) { in.Button(kBuy).Wait(20).Button(kLeaveBuy); });
    driver.When("done", [] { return OnPurchaseScreen() && UnitsOf(0) > afterDelete; },
                [](StepInput& in) { in.Button(kDone); });
    Snap("deployment_menu_after_purchase.png", [] { return DeployMenuOf(0); });
    driver.When("deployment menu: exit game", [] { return DeployMenuOf(0); },
                [](StepInput& in) { in.Button(kExitGame).Wait(20).Key('Y'); });
    driver.When("back at the opening menu", [] { return ScreenDriver::ShowsButton(kBattle); },
                [](StepInput& in) { in.Click(454 + 20, 413 + 10); });
    RunStartMenu();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(infantryRows, 25) << "a full first page";
    EXPECT_TRUE(secondPage);
    EXPECT_GT(armourRows, 0);
    // The swap gave every entry of one class one new type.
    ASSERT_EQ(listBefore.size(), listAfter.size());
    std::set<std::int16_t> changedTo;
    for (std::size_t i = 0; i < listBefore.size(); ++i)
        if (listBefore[i] != listAfter[i]) changedTo.insert(listAfter[i]);
    EXPECT_EQ(changedTo.size(), 1u);
    EXPECT_GT(afterBuy, before);
    EXPECT_LT(afterDelete, afterBuy);
    EXPECT_LT(spentAfterDelete, spentBeforeDelete) << "a deletion refunds its prices";
    EXPECT_TRUE(goneAtDelete);
    EXPECT_GT(UnitsOf(1), 5) << "the computer bought side 1's force";
    EXPECT_EQ(ScenarioState.Nation[0], 12);
}

} // namespace
} // namespace battle_test
