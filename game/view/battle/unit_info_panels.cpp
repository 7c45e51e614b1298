/*
 * Draws armour numbers and unit pictures at fixed offsets from a panel origin into the pane that
 * CurrentPane names, so the caller has to choose the pane first. The two OB panels gather their
 * figures through ReadEntry, while the battle panel reads the unit's record and, on request, its
 * map object. Both routes turn thickness and slope into one number with EffectiveArmour. Pictures
 * travel as codes that SheetOf splits into a bank sheet and a frame. The OB panels print their
 * numbers before the pictures; the battle panel draws the pictures first, so an undrawable one
 * there costs the numbers too.
 */
#include "game/view/battle/unit_info_panels.h"

#include "formats/ob_layout.h"

#include "platform/draw_shapes.h"

#include "game/core/hex/angles.h"

#include "game/data/battle/encyclopaedia_state.h"
#include "game/data/map/unit_icons.h"
#include "game/data/ob/ob_image.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/view/map/picture_banks.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"

namespace {

// The scale is 16.16 fixed point: 40960 / 65536 = 0.625.
constexpr std::int32_t kPanelScale = 40960;  // 0.625
constexpr int kTurretInkTable = 4;

// The values index both ObEntry::slope and the unit record's ArmourSlope directly, so their order
// must match the stored order of the slopes.
enum SlopeIndex { kHullFront, kHullSide, kHullRear, kTurretFront, kTurretSide, kTurretRear };

struct Offset {
    std::int16_t dx, dy;
};

// The panels take the seasonal icon even when it is 0.
std::int16_t SeasonIcon(std::int16_t plain, std::int16_t winter, std::int16_t summer)
{
    // Season 2 gives winter icons except under theme 3, and season 1 gives summer icons only under
    // theme 0. For example season 1 with theme 1 falls through to the plain icon.
    const ScenarioRecord& s = ScenarioState;
    if (s.Season == 2 && s.Theme != 3) return winter;
    if (s.Season == 0 || (s.Theme == 0 && s.Season == 1)) return summer;
    return plain;
}

// An icon number outside the picture table has no pictures.
IconPictures PicturesOf(std::int16_t icon)
{
    return icon >= 0 && icon < kIconCount ? IconPictureTable[std::size_t(icon)] : IconPictures{-1, -1};
}

const fmt::ShapeSheet* SheetOf(std::int16_t code, int& frame)
{
    // A code is one less than bank * 100 + frame: code 249 becomes 250, so bank 2, frame 50. Code
    // -1 would come out as bank 0, frame 0, a valid-looking pair, so negative codes are refused
    // separately below.
    const int bank = (code + 1) / 100;
    frame = (code + 1) % 100;
    if (code < 0 || bank >= kIconBanks) return nullptr;
    const fmt::ShapeSheet* sheet = IconBankSheet(bank);
    if (sheet == nullptr || frame >= plat::ShapeCount(*sheet)) return nullptr;
    return sheet;
}

bool CanDraw(std::int16_t code)
{
    int frame = 0;
    return SheetOf(code, frame) != nullptr;
}

// False when the picture cannot be drawn: the panel ends there.
bool DrawPicture(std::int16_t code, int x, int y, bool scaled)
{
    int frame = 0;
    const fmt::ShapeSheet* sheet = SheetOf(code, frame);
    if (sheet == nullptr) return false;
    // A CurrentPane outside the pane table falls back to pane 0 rather than indexing past the
    // array.
    const plat::Pane& pane = gPanes[std::size_t(CurrentPane >= 0 && CurrentPane < kPaneCount ? CurrentPane : 0)];
    const plat::ShapeOrigin o = plat::GetShapeOrigin(*sheet, frame);
    if (scaled) plat::DrawShapeTransformed(pane, *sheet, frame, x - o.x, y - o.y, nullptr, 0, kPanelScale, kPanelScale);
    else plat::DrawShape(pane, *sheet, frame, x - o.x, y - o.y);
    return true;
}

// A null table prints in the plain ink. The format must take exactly one int.
void Number(std::int16_t x, std::int16_t y, Offset at, const plat::GlyphColourTable* table, const char* format, int v)
{
    const auto px = static_cast<std::int16_t>(x + at.dx), py = static_cast<std::int16_t>(y + at.dy);
    if (table) PrintAtColour(px, py, *table, format, v);
    else PrintAt(px, py, format, v);
}

// A unit whose top value is 0 gets its turret numbers in table 4; any other value gives them the
// plain colours.
const plat::GlyphColourTable& TurretTable(int top) { return top != 0 ? PlainTextColours() : gTextColourTables[kTurretInkTable]; }

// steel runs hull front, side, rear, then turret front, side, rear, with the value that picks the
// turret ink last. slope has the first six in the same order, and icon is already the one for the
// season.
struct ObEntry {
    int unitClass;
    int steel[7];
    int slope[6];
    std::int16_t icon;
};

ObEntry ReadEntry(std::int16_t e)
{
    ObEntry r{};
    r.unitClass = ObByte(ob::kUnitClass, e);
    for (int k = 0; k < 7; ++k) r.steel[k] = ObByte(ob::kUnitArmour, e, k);
    // Slopes are signed bytes: 246 has to become -10 before it reaches the armour calculation.
    for (int k = 0; k < 6; ++k) r.slope[k] = static_cast<std::int8_t>(ObByte(ob::kUnitSlope, e, k));
    r.icon = SeasonIcon(ObInt16(ob::kUnitIcon, e), ObInt16(ob::kUnitWinterIcon, e), ObInt16(ob::kUnitDesertIcon, e));
    return r;
}

int Ea(int thickness, int slope) { return EffectiveArmour(static_cast<std::int16_t>(thickness), static_cast<std::int16_t>(slope)); }

// The range test comes first because the class comes from OB data and indexes a table.
bool HasAircraftMoveType(int c) { return c >= 0 && c < kUnitClasses && UnitClassMoveType[c] == kAircraftMoveType; }

} // namespace

void DrawActionIcon(std::int32_t pane, std::int16_t frame, std::uint8_t present)
{
    // An invalid pane number draws and refreshes nothing.
    if (pane < 0 || pane >= kPaneCount) return;
    plat::DrawShape(gPanes[std::size_t(pane)], gResources.sheets[kActMenu], frame, 0, 0);
    if (present) PumpAndRefreshPane(pane);
}

void DrawUnitInfoPanel(std::int16_t x, std::int16_t y, std::int16_t entry)
{
    const ObEntry u = ReadEntry(entry);
    if (EncyclopaediaOpen) Number(x, y, {42, 150}, nullptr, "Icon %d    ", u.icon);
    const bool air = HasAircraftMoveType(u.unitClass);
    if (air) {
        // An aircraft has no facings here: its second value stands in brackets beside the first
        // one, which is printed after the branch, and both use the hull front slope.
        Number(x, y, {115, 87}, nullptr, "( %d )", Ea(u.steel[1], u.slope[kHullFront]));
    } else {
        Number(x, y, {85, 87}, nullptr, "%d", Ea(u.steel[0], u.slope[kHullFront]));
        // Left and right side share one thickness and one slope, so the same number is printed on
        // both sides of the sketch.
        Number(x, y, {41, 70}, nullptr, "%d", Ea(u.steel[1], u.slope[kHullSide]));
        Number(x, y, {41, 104}, nullptr, "%d", Ea(u.steel[1], u.slope[kHullSide]));
        Number(x, y, {0, 87}, nullptr, "%d", Ea(u.steel[2], u.slope[kHullRear]));
        const plat::GlyphColourTable& t = TurretTable(u.steel[6]);
        Number(x, y, {85, 17}, &t, "%d", Ea(u.steel[3], u.slope[kTurretFront]));
        Number(x, y, {41, 0}, &t, "%d", Ea(u.steel[4], u.slope[kTurretSide]));
        Number(x, y, {41, 34}, &t, "%d", Ea(u.steel[4], u.slope[kTurretSide]));
        Number(x, y, {0, 17}, &t, "%d", Ea(u.steel[5], u.slope[kTurretRear]));
    }
    Number(x, y, {100, 87}, nullptr, "%d", Ea(u.steel[0], u.slope[kHullFront]));
    const IconPictures p = PicturesOf(u.icon);
    const std::int16_t codes[2] = {p.hull, p.turret};
    const Offset at[2] = {{45, 91}, {45, 21}};
    // Pictures shrink to 0.625 except in the encyclopaedia, which shows them at full size.
    const bool scaled = !EncyclopaediaOpen;
    if (air) {
        // A helicopter draws its second picture at the same point as the first, so the two overlap
        // as one machine. Other aircraft put the second one at the upper position.
        const bool heli = IsHelicopterClass(u.unitClass);
        for (int j = 0; j < 2; ++j) {
            const Offset o = heli ? at[0] : at[j];
            if (!DrawPicture(codes[j], x + o.dx, y + o.dy, scaled)) return;
        }
    } else if (codes[1] == -1 && CanDraw(codes[0])) {
        DrawPicture(codes[0], x + at[1].dx, y + at[1].dy, scaled);
    }
}

void DrawUnitInfoPanelSmall(std::int16_t x, std::int16_t y, std::int16_t entry)
{
    const ObEntry u = ReadEntry(entry);
    if (EncyclopaediaOpen) Number(x, y, {80, 50}, nullptr, "Icon %d    ", u.icon);
    Number(x, y, {75, 12}, nullptr, "%d", Ea(u.steel[0], u.slope[kHullFront]));
    Number(x, y, {41, -5}, nullptr, "%d", Ea(u.steel[1], u.slope[kHullSide]));
    Number(x, y, {41, 39}, nullptr, "%d", Ea(u.steel[1], u.slope[kHullSide]));
    Number(x, y, {0, 17}, nullptr, "%d", Ea(u.steel[2], u.slope[kHullRear]));
    const plat::GlyphColourTable& t = TurretTable(u.steel[6]);
    Number(x, y, {195, 12}, &t, "%d", Ea(u.steel[3], u.slope[kTurretFront]));
    Number(x, y, {154, -5}, &t, "%d", Ea(u.steel[4], u.slope[kTurretSide]));
    Number(x, y, {154, 39}, &t, "%d", Ea(u.steel[4], u.slope[kTurretSide]));
    Number(x, y, {120, 18}, &t, "%d", Ea(u.steel[5], u.slope[kTurretRear]));
    const IconPictures p = PicturesOf(u.icon);
    if (!DrawPicture(p.hull, x + 45, y + 21, false)) return;
    // Without a turret picture the hull is shown again in the turret's place, reduced to 0.625. A
    // turret code other than -1 is drawn at full size.
    if (p.turret == -1) DrawPicture(p.hull, x + 155, y + 21, true);
    else DrawPicture(p.turret, x + 155, y + 21, false);
}

void DrawUnitDataPanel(std::int16_t x, std::int16_t y, std::int16_t unit, std::uint8_t fromMap, std::int16_t mode)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    const UnitRecord& u = gUnit[unit];
    IconPictures p = PicturesOf(SeasonIcon(u.Icon, u.WinterIcon, u.DesertIcon));
    // The map object's pictures replace the seasonal pair chosen from the record.
    if (fromMap) p = {gLoc[unit].HullPicture, gLoc[unit].TurretPicture};
    const bool scaled = u.IsAircraft != 0;
    if (!DrawPicture(p.hull, x + 45, y + 24, scaled)) return;
    if (p.turret == -1) DrawPicture(p.hull, x + 155, y + 24, true);
    else if (!DrawPicture(p.turret, x + 155, y + 24, scaled)) return;
    // Any other mode leaves the panel with pictures only.
    if (mode < 0 || mode > 2) return;
    // kAt, kSlopeOf and the record's facings share the index f: 0 to 3 are hull front, side, side,
    // rear, and 4 to 7 the same for the turret. The three must be reordered together.
    static constexpr Offset kAt[8] = {{85, 20}, {41, 39}, {41, 0}, {0, 20}, {195, 20}, {154, 39}, {154, 0}, {125, 20}};
    static constexpr int kSlopeOf[8] = {kHullFront, kHullSide, kHullSide, kHullRear, kTurretFront, kTurretSide, kTurretSide, kTurretRear};
    // Mode 0 reads column 1 and mode 1 column 3 of each facing. The turret ink below tests column
    // 1 of the top armour in either mode.
    const int value = mode == 1 ? 3 : 1;
    const plat::GlyphColourTable& t = TurretTable(u.Armour[8][1]);
    for (int f = 0; f < 8; ++f) {
        const int slope = u.ArmourSlope[kSlopeOf[f]];
        const plat::GlyphColourTable* table = f >= 4 ? &t : nullptr;
        if (mode < 2) {
            Number(x, y, kAt[f], table, "%d", Ea(u.Armour[f][value], slope));
        } else {
            // Reactive values above 10 carry a flag of 10 for the advanced kind: 10 is shown as
            // plain 10, while 25 is marked "A" and enters the slope correction as 15.
            const int v = u.Era[f];
            Number(x, y, kAt[f], table, v < 11 ? "%d" : "A %d", Ea(v < 11 ? v : v - 10, slope));
        }
    }
    // Row 8 is the top armour. It has no slope, so it is printed without correction, though the
    // advanced mark works as for the facings.
    if (mode < 2) {
        Number(x, y, {174, 49}, nullptr, "Top %d", u.Armour[8][value]);
    } else {
        const int v = u.Era[8];
        Number(x, y, {174, 49}, nullptr, v < 11 ? "Top %d" : "Top A %d", v < 11 ? v : v - 10);
        PrintAt(x, static_cast<std::int16_t>(y + 49), "A = ADVANCED ERA");
    }
}
