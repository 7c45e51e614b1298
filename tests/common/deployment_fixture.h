// A side's force standing at its map edge before the automatic deployment:
// formations of chosen HQ and member classes, an OB image whose templates 1
// to 6 have the formation types 0 to 5, and maps with a beach or a river.
#pragma once

#include <cstring>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/editor/generator_state.h"
#include "game/data/ob/ob_image.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"

#include "game/rules/computer/auto_deployment.h"
#include "game/rules/map/terrain_flags.h"

#include "tests/common/small_battle.h"

class DeploymentTest : public RulesTest {
protected:
    static constexpr int kNation = 7;

    void SetUp() override
    {
        RulesTest::SetUp();
        Map(160, 200);
    }

    // An empty battle on an open map; both sides of nation 7, side 0 at the
    // west edge, no victory hex placed.
    void Map(int width, int height)
    {
        ResetBattle(width, height);
        ScenarioState.GameLength = 20;
        ScenarioState.Nation[0] = ScenarioState.Nation[1] = kNation;
        ScenarioState.HomeEdge[0] = 0;
        ScenarioState.HomeEdge[1] = 1;
        std::memset(ScenarioState.VictoryHexTable.X, 222, sizeof ScenarioState.VictoryHexTable.X);
        std::memset(ScenarioState.VictoryHexTable.Y, 222, sizeof ScenarioState.VictoryHexTable.Y);
        std::vector<std::uint8_t> image(ob::kFileSize, 0);
        for (int t = 1; t <= 6; ++t) image[ob::kFormationType.At(t)] = static_cast<std::uint8_t>(t - 1);
        ForgetObImage();
        ASSERT_TRUE(InstallObImage(kNation, image));
        nextUnit_ = 0;
        nextFormation_ = 0;
        edgeRow_[0] = edgeRow_[1] = 2;
    }

    void Missions(int side0, int side1)
    {
        ScenarioState.Mission[0] = static_cast<std::uint8_t>(side0);
        ScenarioState.Mission[1] = static_cast<std::uint8_t>(side1);
    }

    // A unit of the class at the side's edge column, 8 men, ready.
    std::int16_t AddUnit(int side, int unitClass, std::int16_t formation, int member)
    {
        const auto n = static_cast<std::int16_t>(nextUnit_++);
        const int x = side == 0 ? 1 : MapWidth - 2;
        int& row = edgeRow_[side];
        UnitRecord& u = PlaceUnit(n, x, row, side, unitClass, UnitClassMoveType[unitClass] == 0 ? 0 : 1);
        row = row + 1 >= MapHeight - 1 ? 2 : row + 1;
        u.Strength = 8;
        u.Formation = formation;
        u.FormationSlot = static_cast<std::uint8_t>(member);
        const int move = UnitClassMoveType[unitClass];
        u.IsVehicle = move >= 1 && move <= 6 ? 1 : 0;
        u.IsAircraft = move == 7 ? 1 : 0;
        u.SwimSpeed = move >= 4 && move <= 6 ? 6 : 0;
        u.Equipment = u.IsVehicle;
        u.AiTarget = -1;
        return n;
    }

    // A formation of the side whose template has the type; its first class is the HQ.
    std::int16_t AddFormation(int side, int type, std::initializer_list<int> classes)
    {
        const auto f = static_cast<std::int16_t>(nextFormation_++);
        FormationRecord& form = gForm[f];
        std::memset(&form, 0, sizeof form);
        form.InUse = 1;
        form.Side = static_cast<std::int16_t>(side);
        form.ObFormation = static_cast<std::int16_t>(type + 1);
        form.DeployMode = 10;
        int member = 0;
        for (int c : classes) {
            const std::int16_t u = AddUnit(side, c, f, member);
            if (member++ == 0) form.HqUnit = u;
        }
        return f;
    }

    // Water in the columns [x0, x1) of every row.
    static void WaterColumns(int x0, int x1)
    {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < MapHeight; ++y) {
                SetFlags(x, y, Terrain::Water);
                gTerId[HexIndex(x, y)] = 40;
            }
    }

    // A typical company-sized force: HQ, infantry, armour, carriers,
    // trucks, support and a few specialists.
    void TypicalForce(int side, int companies)
    {
        AddFormation(side, 5, {55, 1, 26});
        for (int c = 0; c < companies; ++c) {
            AddFormation(side, 2, {55, 1});
            AddFormation(side, 1, {1, 1, 1, 27});
            AddFormation(side, 1, {1, 1, 1, 25});
            AddFormation(side, 1, {59, 59, 59});
            AddFormation(side, 1, {130, 130});
            AddFormation(side, 1, {152, 152});
            AddFormation(side, 0, {45});
            AddFormation(side, 0, {6, 6});
        }
    }

    int nextUnit_ = 0;
    int nextFormation_ = 0;
    int edgeRow_[2] = {2, 2};
};
