// The battle records. Every table is written whole into the save container,
// so each struct below is also a file format: packed, little-endian, and its
// offsets checked at compile time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "game/core/hex/hex.h"

#include "game/data/records/target_codes.h"

// The tables go to the file as raw memory with no byte swapping, so a big-endian build must fail
// here rather than write files that nothing else can read.
static_assert(std::endian::native == std::endian::little, "the battle records are stored little-endian");

// The object ranges marked "+ unit" below are exactly this long: wrecks end at 1000 + 999 = 1999,
// just below the victory flags. Raising the limit alone would make those ranges overlap.
inline constexpr int kMaxUnits = 1000;          // unit slots; also leaders (leader n belongs to unit n)
inline constexpr int kMaxUnitsPerSide = 500;
inline constexpr int kMaxFormations = 400;
inline constexpr int kMaxFormationsPerSide = 200;
// The last slot, 31999, still fits a signed 16-bit number, whose limit is 32767.
inline constexpr int kMapObjects = 32000;
inline constexpr int kMapColumns = 160;
inline constexpr int kMapRows = 200;
// 160 * 200 = 32000, so a hex index runs from 0 to 31999. The figure equals kMapObjects, but the
// two count different things and must not be swapped.
inline constexpr int kHexes = kMapColumns * kMapRows;
// The same count as the flag slots 2000..2020 below; change both together.
inline constexpr int kVictoryHexes = 21;
inline constexpr int kMapTexts = 100;
inline constexpr int kMapTextLength = 64;
inline constexpr int kPriorityTargetsPerSide = 10;

// Map-object slot ranges.
inline constexpr int kWreckObject = 1000;          // + unit
inline constexpr int kVictoryFlagObject = 2000;    // 2000..2020
inline constexpr int kBuiltObjectFirst = 2021;     // 2021..2220
inline constexpr int kBuiltObjectLast = 2220;
// Unit 37 has its entrenchment at 2221 + 37 = 2258. The range ends at 3220, right before the fire
// missions.
inline constexpr int kEntrenchmentObject = 2221;   // + unit
inline constexpr int kFireMissionObject = 3221;    // + unit
inline constexpr int kNationTagObject = 4221;      // + unit
inline constexpr int kFreeObjectFirst = 5221;      // 5221..31999

// Hex-indexed tables run column by column.
constexpr int HexIndex(int x, int y) { return x * kMapRows + y; }
// Column 3, row 7 gives 3 * 200 + 7 = 607. Nothing is checked: row 200 of column 3 gives 800,
// which is also column 4, row 0, so coordinates must be tested before the call.
constexpr int HexIndex(Hex h) { return HexIndex(h.x, h.y); }

// Unit status, compared by order: below Retreating able to act, below
// Abandoned still in play.
enum UnitStatus : std::uint8_t {
    // The numbers are stored in UnitRecord::Status and compared by size, so a new state cannot be
    // slipped in between without changing both old saves and the order tests.
    StatusReady = 0,
    StatusPinned = 1,
    StatusRetreating = 2,
    StatusRouted = 3,
    StatusAbandoned = 4,
    StatusDestroyed = 5,
    // Wrecks have two values, so a test for a destroyed unit has to be "at least StatusDestroyed";
    // comparing for equality with 5 would miss the burning ones.
    StatusDestroyedBurning = 6,
};

// Water states of UnitRecord::Landing.
inline constexpr std::uint8_t kLandingSwimming = 4;
inline constexpr std::uint8_t kLandingSnorkelling = 5;

// Ammunition kinds index Ammo, Armour and the weapon's Penetration and Kill.
enum AmmoKind : int { AmmoHE = 0, AmmoAP = 1, AmmoSabot = 2, AmmoHEAT = 3 };

// Armour facings of a unit.
enum ArmourFacing : int {
    // The values are the first index of UnitRecord::Armour. Each turret facing is the matching
    // hull facing plus 4, and the top, 8, is the last of the nine rows.
    FacingHullFront = 0, FacingHullSide1 = 1, FacingHullSide2 = 2, FacingHullRear = 3,
    FacingTurretFront = 4, FacingTurretSide1 = 5, FacingTurretSide2 = 6, FacingTurretRear = 7,
    FacingTop = 8,
};

// One byte wide like UnitRecord::UnitClass, with which it is compared; the same 54 stands in the
// class sets, SupportClasses among them.
inline constexpr std::uint8_t kCrewClass = 54;

#pragma pack(push, 1)

// One unit slot as it lies in memory and in the save, 261 bytes without padding. Packing puts some
// 16-bit fields on odd offsets, Passenger at 129 for example, so copy such a field to a local
// before binding a reference or pointer to it. A field may not be moved, widened or removed
// without changing the file format.
struct UnitRecord {
    char Name[16];
    std::uint8_t UnitClass;
    std::uint8_t Reserved17;            // copied with a loadout, read nowhere
    std::int16_t Icon;
    std::int16_t Formation;
    std::uint8_t FormationSlot;         // 0: the formation's command unit
    std::uint8_t ShotsAtTarget;
    std::uint8_t LastMoveDirection;     // 9: none
    std::uint8_t Size;
    // Four weapons share one index across WeaponSlot, WeaponKnockedOut, WeaponActive, WeaponShots,
    // Ammo, FireSound and the weapon OB fields, so moving a weapon means moving its entry in each
    // of them. Test for -1 before using a slot as an index.
    std::int16_t WeaponSlot[4];         // weapon-cache slot; -1 none
    std::uint8_t WeaponKnockedOut[4];
    std::uint8_t WeaponActive[4];
    std::uint8_t WeaponShots[4];
    // Weapon 2's HEAT rounds lie at byte 46 + 2 * 4 + 3 = 57 of the record. The counts are bytes,
    // so taking one from 0 wraps to 255.
    std::uint8_t Ammo[4][4];            // [weapon][AmmoKind]
    // Turret-front armour against AP is [4][1], at byte 62 + 4 * 4 + 1 = 79.
    std::uint8_t Armour[9][4];          // [ArmourFacing][AmmoKind]
    // A value of 7 is seven ordinary charges and 12 is two advanced ones. Since 10 itself still
    // counts as ordinary, the test must be "above 10", and taking charges off an advanced value
    // must not carry it down across that border unnoticed.
    std::uint8_t Era[9];                // reactive charges; above 10: advanced, value - 10
    // Six entries against the nine armour facings, so an ArmourFacing above 5 must not be used as
    // an index here.
    std::int8_t ArmourSlope[6];
    std::uint8_t Reserved113[3];
    std::uint8_t Strength;
    std::uint8_t Speed;
    std::uint8_t Suppression;
    std::uint8_t Experience;
    std::uint8_t Morale;
    std::uint8_t Status;                // UnitStatus
    std::uint16_t Damage;
    // Three meanings share this field, so check for -1 and for the kTarget values before using it
    // as a unit number.
    std::int16_t Target;                // unit, a kTarget value, or -1
    std::uint8_t Reserved126;
    std::uint8_t OpFireRange;
    std::uint8_t Vision;
    // The head and the links of a list at once: a carrier names its first passenger, and that
    // passenger's own Passenger names the next. Taking a unit out of the middle means joining its
    // neighbours, or those behind it drop off the chain.
    std::int16_t Passenger;             // first unit carried; chained through each passenger
    // 99 is a marker as well as a number; adding to it or taking from it would lose the meaning.
    std::uint8_t MovesUsed;             // 99: no further movement
    std::uint8_t Radio;
    std::uint8_t FireControl;
    std::uint16_t Cost;
    std::int16_t LeaderLink;
    // Columns to 159 and rows to 199 fit a byte, but -1 does not: stored here it reads back as
    // 255.
    std::uint8_t TargetX;
    std::uint8_t TargetY;
    std::uint8_t ArtilleryDelay;
    std::int16_t Spotter;
    std::uint8_t ChqLink;
    std::uint8_t SmokeAmmo;
    std::uint8_t CarriesBoat;
    std::int16_t Photo;
    // Degrees here, while a map object's HullFacing is a hex direction 0..5, so the value must be
    // converted when it passes between the two records.
    std::int16_t HullFacing;            // degrees, a DirectionAngle
    std::int16_t TurretFacing;
    std::uint8_t MoveCount;
    std::uint8_t AiCounter;
    std::uint8_t AiMode;
    std::int16_t AiTarget;
    std::uint8_t AiMoved;
    std::uint8_t DigInBlocked;
    std::int16_t CoreId;
    std::uint8_t Customised;
    std::uint8_t ObNumber;
    // An index of 40000 is held as -25536. Cast to an unsigned 16-bit type before comparing or
    // indexing, or large entries turn negative.
    std::int16_t ObIndex;               // read as unsigned 16-bit
    std::int16_t TypeSlot;              // unit-type cache slot; -1 none
    std::int16_t WeaponSlotCopy[4];
    // The way back from a passenger to its carrier, opposite to Passenger; loading and unloading
    // have to keep the two in step.
    std::int16_t Carrier;
    std::uint8_t InUse;
    std::uint8_t DugIn;
    std::uint8_t ReverseBlock;
    std::uint8_t NotYetArrived;
    std::uint8_t CoreUnit;
    std::uint8_t Side;
    std::uint8_t RateOfFire;
    std::uint8_t Stabiliser;
    std::uint8_t RangeFinder;
    std::uint8_t EwLevel;
    // 215 means lift class 2 with 15 load points. A byte ends at 255, so class 2 has at most 55
    // points and a class 3 cannot be stored.
    std::uint8_t LiftCapacity;          // mod 100 load points, hundreds the lift class
    std::uint8_t Reserved188;
    std::uint8_t LoadCost;
    std::int16_t CrewLink;
    std::uint8_t SwimSpeed;
    std::uint8_t ShotsFired;
    std::uint8_t ShotsFired2;
    std::uint8_t Survivability;
    std::uint8_t MoveClass;             // 0 on foot
    std::uint8_t IsAircraft;
    std::uint8_t Enclosed;
    std::uint8_t OffMap;
    std::uint8_t IndirectFire;
    std::uint8_t Landing;               // water state: kLandingSwimming, kLandingSnorkelling, ...
    std::uint8_t IsVehicle;
    std::uint8_t Equipment;
    // Read together with WeaponObIndex at the same weapon number. That index is one byte, so it
    // reaches entry 255 at most, unlike the 16-bit ObIndex of the unit.
    std::uint8_t WeaponObNumber[4];     // 0: the unit's own OB entry
    std::uint8_t WeaponObIndex[4];
    std::uint8_t SmokeDischargers;
    std::uint8_t FlightPath[2];
    std::int16_t Altitude;
    std::uint8_t Reserved217[2];
    std::uint8_t MoveSound;
    std::uint8_t FireSound[4];
    std::uint8_t UnitNation;
    std::uint8_t AuxStatus;             // 0 none, 1 auxiliary, 2 fixed
    // 223 is a code and not a count or coordinate; it lies beyond the last row and column of the
    // map.
    std::uint8_t RetreatOrder;          // 223 heading off the map edge
    std::uint8_t Reserved227;
    std::uint8_t AiGoalX;
    std::uint8_t AiGoalY;
    std::uint8_t ReinforcementTurn;
    std::uint8_t ArrivalChance;
    std::uint8_t EntryX;
    std::uint8_t EntryY;
    std::uint8_t Reserved234;
    std::uint8_t Unloaded;
    std::uint8_t PickListMark;
    std::uint8_t Reserved237;
    std::uint8_t FireMark;
    std::int16_t PlacementMark;
    std::int16_t SavedHullPicture;
    std::int16_t SavedTurretPicture;
    std::uint8_t ListMark;              // 13 marks the unit in the unit lists
    std::uint8_t SmokeDischargersOff;
    std::uint8_t AiGoalSet;
    std::int16_t WinterIcon;
    std::int16_t DesertIcon;
    std::uint8_t MenLost;
    // The tail fills the record from 253 to 261. A new field can take bytes from here and leave
    // the size and the other offsets alone.
    std::uint8_t Reserved253[8];
};

// Leader n sits in slot n beside unit n, and the record names its unit as well. It takes 40 bytes
// in the save.
struct LeaderRecord {
    char Name[16];
    std::int16_t Unit;
    std::uint8_t Nation;
    std::uint8_t Rank;                  // 0..10; 0 after the leader is lost
    std::uint8_t Rally;
    // The order matches the experience pools: gLeadExp[n][0] is rally, so Command[k] goes with
    // gLeadExp[n][k + 1].
    std::uint8_t Command[3];            // infantry, artillery, armour
    std::uint8_t Reserved24;
    std::uint8_t CampaignValue;
    std::uint8_t RallyPenalty;
    std::uint16_t Kills;
    std::uint8_t Active;
    std::uint8_t Reserved30[10];
};

struct FormationRecord {
    char Name[16];
    std::int16_t ObFormation;
    std::int16_t HigherHqUnit;
    std::int16_t CommandUnit;
    // Take the remainder before comparing: 12 is in contact just as 2 is. Code that changes the
    // state should keep the higher digits.
    std::int16_t CommandLink;           // mod 10: 0 out of contact, 1 radio, 2 in contact
    std::int16_t DeployMode;
    std::int16_t HqUnit;
    // Two bytes here but one in UnitRecord, so copying between the records changes the width.
    std::int16_t Side;
    std::int16_t Designation;
    std::uint8_t CoreFormation;
    std::uint8_t HoldOrders;
    std::uint8_t Reserved34;
    std::uint8_t InUse;
    std::uint8_t RallyX;
    std::uint8_t RallyY;
    std::uint8_t Reserved38[2];
    std::uint8_t Reserved40;            // cleared with the formation
    std::uint8_t Reserved41[7];
    std::int16_t Reserved48;            // 99 at purchase, read nowhere
    // 2 is not among the listed levels, so do not step through them by adding one.
    std::uint8_t Level;                 // 0 platoon, 1 company HQ, 3 battle group HQ
    std::uint8_t ExperienceMod;
    std::uint8_t MoraleMod;
    std::uint8_t Reserved53[7];
};

// 19 bytes for each object, so the 32000 slots take 608,000 bytes. A slot's number tells what kind
// of object it is, through the ranges above; the record itself has no type field.
struct MapObjectRecord {
    // Test for -1 before asking for a hex index: column -1, row 5 would give -195, in front of any
    // hex table.
    std::int16_t X;                     // -1: off the map
    std::int16_t Y;
    std::int16_t Height;
    std::int16_t HullPicture;
    std::int16_t TurretPicture;         // -1 none
    std::int16_t HullFacing;            // hex direction 0..5
    // Obstacle objects keep their strength here instead of a direction: 30 is a minefield of
    // strength 30, and 1003 is wire with three strands left. Treat it as an angle only after
    // checking the slot range.
    std::int16_t TurretFacing;
    std::uint8_t Hidden;                // 1: not seen by the enemy
    std::int16_t Side;
    std::uint8_t StackIndex;
    std::uint8_t StackCount;
};

// One hex in 15 bytes, found through HexIndex; the whole map takes 32000 * 15 = 480,000 bytes.
struct HexCell {
    std::int16_t Level;
    std::int16_t TopLevel;
    std::int16_t FeatureValue;
    std::uint8_t Shading;
    // Lies at the odd offset 7, so read and write it by value and do not hand out a plain pointer
    // to it.
    std::int32_t TerrainFlags;
    std::uint8_t Reserved11[2];
    // Code that thins or adds smoke has to leave values above 100 alone: lowering 102 by a few
    // points would turn a burning wreck into ordinary smoke.
    std::uint8_t SmokeFire;             // 0..100; above 100 permanent; 102 a burning wreck
    std::uint8_t MapTextIndex;          // 0 none, else a gMapText entry
};

// Count tells how many of the six pictures are in use; raise it only while it is below 6, or the
// next write goes past the array.
struct HexEdgeRecord {
    std::uint8_t Count;                 // 0..6
    std::int16_t EdgePicture[6];
};

// Four arrays side by side: hex n is X[n], Y[n], with its worth in Value[n] and its holder in
// Owner[n]. An owner of 2 must be tested for before it indexes a table of two sides.
struct VictoryHexTableRecord {
    std::uint8_t X[kVictoryHexes];
    std::uint8_t Y[kVictoryHexes];
    std::uint8_t Value[kVictoryHexes];
    std::uint8_t Owner[kVictoryHexes];  // 0 or 1; 2 neither
};

// The battle header (chunk gScenario).
struct ScenarioRecord {
    std::uint8_t PbemCampaignByte;
    std::uint8_t Theme;
    std::int16_t LocationId;
    std::uint8_t Month;                 // 1..12
    // 1944 is stored as 44 and 2003 as 103, so the byte reaches 2155.
    std::uint8_t Year;                  // since 1900
    std::uint8_t Season;                // 0 desert, 1 summer, 2 winter
    std::uint8_t CampaignFlag;
    std::uint8_t BattlePhase;
    std::uint8_t Nation[2];
    std::uint8_t Reserved11[2];
    std::uint8_t Mission[2];            // 0 Assault, 1 Advance, 2 Delay, 3 Defend
    std::uint8_t GameLength;
    // The turn counter doubles as an end signal, so real turns must stay below 99.
    std::uint8_t Turn;                  // 99 battle over, 100 purchase cancelled
    VictoryHexTableRecord VictoryHexTable;
    std::uint8_t HomeEdge[2];
    std::uint8_t Visibility;
    std::uint8_t Wind;
    std::int16_t PbemValue1;
    std::int16_t PbemValue2;
    std::int16_t LastResult[2];
    std::int16_t CampaignNode;          // the user campaign's current node
    std::int16_t BattlesFought;
    std::int16_t DecisiveDefeats[2];
    std::int16_t MarginalDefeats[2];
    std::int16_t Draws[2];
    std::int16_t MarginalVictories[2];
    std::int16_t DecisiveVictories[2];
    char LocationName[30];
    std::int16_t LastBeachBattle;       // the campaign battle number of the last beach battle
    std::uint8_t Reserved169[78];
    std::int16_t LinkValues[3];
    std::int16_t BattleCount;           // battles of the campaign, 5..200
    std::int16_t StartMonth;
    std::int16_t StartYear;             // since 1900
    std::int16_t EndMonth;
    std::int16_t EndYear;
    // With a step of 250 and 60 in the accumulator the sum is 310: the date moves three months and
    // 10 stays behind. Keeping the remainder is what lets steps of part of a month add up over
    // several battles.
    std::int16_t DateStep;              // hundredths of a month each battle advances the date
    std::int16_t DateAccumulator;       // 0..99 between battles
    std::int16_t PlayerNations[4];      // player 1 is side 0; 2..4 the possible enemies
    // A loss of 40000 men is held as -25536; cast to unsigned 16-bit before adding or showing it.
    std::int16_t MenLostTotal[2];       // read as unsigned 16-bit
    std::int32_t LossCounters[42];
    std::int16_t RecordingChannel;
    // 999 is a wildcard, so it must be caught before the number is used to look up a location.
    std::int16_t CampaignLocation;      // 999: any
    std::int32_t ScoreValues[2];
    std::uint8_t PbemFile;
    std::uint8_t Reserved460[2];
    std::int16_t CampaignValue462;
    std::int16_t UserCampaign;
    std::uint8_t SpecialBattle;
    std::int16_t UserCampaignNode;
    std::int16_t UserCampaignValue469;
    std::uint8_t ScenarioLoaded;
    std::uint8_t TurnStep;              // cleared at each new battle and scenario load
    std::int16_t MapSeed;
    // Signed, unlike most byte fields here: read as unsigned, -1 would become 255.
    std::int8_t Difficulty;             // -3..3
    std::uint8_t Reserved476[118];
};

// The e-mail game's players and passwords (chunk gEmail).
struct EmailRecord {
    std::int16_t SavedControlMode;
    std::uint8_t SavedComputerSide[2];
    // Ten bytes for each of two players, any terminator included; the second entry starts at byte
    // 14 of the record.
    char Password[2][10];
    std::uint8_t PasswordEntered[2];
    std::uint8_t ControlSet;
};

// One entry of the priority-target table (chunk gPri); empty: 0, 0, 222, 222.
struct PriorityTargetRecord {
    // An empty entry has to be written out, not just zeroed: 222 lies outside the 160 columns and
    // 200 rows, while 0, 0 is a real hex.
    std::uint8_t Set;
    std::uint8_t Shown;
    std::int16_t X;
    std::int16_t Y;
};

#pragma pack(pop)

// From here on, each table layout is pinned by its size and field offsets, so an edit that shifts
// a field stops the build instead of spoiling saves. After a deliberate format change these
// numbers must change with it.
static_assert(sizeof(UnitRecord) == 261);
static_assert(offsetof(UnitRecord, UnitClass) == 16 && offsetof(UnitRecord, Reserved17) == 17);
static_assert(offsetof(UnitRecord, Icon) == 18 && offsetof(UnitRecord, Formation) == 20);
static_assert(offsetof(UnitRecord, FormationSlot) == 22 && offsetof(UnitRecord, ShotsAtTarget) == 23);
static_assert(offsetof(UnitRecord, LastMoveDirection) == 24 && offsetof(UnitRecord, Size) == 25);
static_assert(offsetof(UnitRecord, WeaponSlot) == 26 && offsetof(UnitRecord, WeaponKnockedOut) == 34);
static_assert(offsetof(UnitRecord, WeaponActive) == 38 && offsetof(UnitRecord, WeaponShots) == 42);
static_assert(offsetof(UnitRecord, Ammo) == 46 && offsetof(UnitRecord, Armour) == 62);
// ArmourSlope ends at 107 + 6 = 113, and three reserved bytes lead up to Strength at 116.
static_assert(offsetof(UnitRecord, Era) == 98 && offsetof(UnitRecord, ArmourSlope) == 107);
static_assert(offsetof(UnitRecord, Strength) == 116 && offsetof(UnitRecord, Speed) == 117);
static_assert(offsetof(UnitRecord, Suppression) == 118 && offsetof(UnitRecord, Experience) == 119);
static_assert(offsetof(UnitRecord, Morale) == 120 && offsetof(UnitRecord, Status) == 121);
static_assert(offsetof(UnitRecord, Damage) == 122 && offsetof(UnitRecord, Target) == 124);
static_assert(offsetof(UnitRecord, OpFireRange) == 127 && offsetof(UnitRecord, Vision) == 128);
static_assert(offsetof(UnitRecord, Passenger) == 129 && offsetof(UnitRecord, MovesUsed) == 131);
static_assert(offsetof(UnitRecord, Radio) == 132 && offsetof(UnitRecord, FireControl) == 133);
static_assert(offsetof(UnitRecord, Cost) == 134 && offsetof(UnitRecord, LeaderLink) == 136);
static_assert(offsetof(UnitRecord, TargetX) == 138 && offsetof(UnitRecord, TargetY) == 139);
static_assert(offsetof(UnitRecord, ArtilleryDelay) == 140 && offsetof(UnitRecord, Spotter) == 141);
static_assert(offsetof(UnitRecord, ChqLink) == 143 && offsetof(UnitRecord, SmokeAmmo) == 144);
static_assert(offsetof(UnitRecord, CarriesBoat) == 145 && offsetof(UnitRecord, Photo) == 146);
static_assert(offsetof(UnitRecord, HullFacing) == 148 && offsetof(UnitRecord, TurretFacing) == 150);
static_assert(offsetof(UnitRecord, MoveCount) == 152 && offsetof(UnitRecord, AiCounter) == 153);
static_assert(offsetof(UnitRecord, AiMode) == 154 && offsetof(UnitRecord, AiTarget) == 155);
static_assert(offsetof(UnitRecord, AiMoved) == 157 && offsetof(UnitRecord, DigInBlocked) == 158);
static_assert(offsetof(UnitRecord, CoreId) == 159 && offsetof(UnitRecord, Customised) == 161);
static_assert(offsetof(UnitRecord, ObNumber) == 162 && offsetof(UnitRecord, ObIndex) == 163);
static_assert(offsetof(UnitRecord, TypeSlot) == 165 && offsetof(UnitRecord, WeaponSlotCopy) == 167);
static_assert(offsetof(UnitRecord, Carrier) == 175 && offsetof(UnitRecord, InUse) == 177);
static_assert(offsetof(UnitRecord, DugIn) == 178 && offsetof(UnitRecord, ReverseBlock) == 179);
static_assert(offsetof(UnitRecord, NotYetArrived) == 180 && offsetof(UnitRecord, CoreUnit) == 181);
static_assert(offsetof(UnitRecord, Side) == 182 && offsetof(UnitRecord, RateOfFire) == 183);
static_assert(offsetof(UnitRecord, Stabiliser) == 184 && offsetof(UnitRecord, RangeFinder) == 185);
static_assert(offsetof(UnitRecord, EwLevel) == 186 && offsetof(UnitRecord, LiftCapacity) == 187);
// Numbers in the reserved names are byte offsets, as Reserved188 shows; a field that moves would
// make its name wrong too.
static_assert(offsetof(UnitRecord, Reserved188) == 188 && offsetof(UnitRecord, LoadCost) == 189);
static_assert(offsetof(UnitRecord, CrewLink) == 190 && offsetof(UnitRecord, SwimSpeed) == 192);
static_assert(offsetof(UnitRecord, ShotsFired) == 193 && offsetof(UnitRecord, ShotsFired2) == 194);
static_assert(offsetof(UnitRecord, Survivability) == 195 && offsetof(UnitRecord, MoveClass) == 196);
static_assert(offsetof(UnitRecord, IsAircraft) == 197 && offsetof(UnitRecord, Enclosed) == 198);
static_assert(offsetof(UnitRecord, OffMap) == 199 && offsetof(UnitRecord, IndirectFire) == 200);
static_assert(offsetof(UnitRecord, Landing) == 201 && offsetof(UnitRecord, IsVehicle) == 202);
static_assert(offsetof(UnitRecord, Equipment) == 203 && offsetof(UnitRecord, WeaponObNumber) == 204);
static_assert(offsetof(UnitRecord, WeaponObIndex) == 208 && offsetof(UnitRecord, SmokeDischargers) == 212);
static_assert(offsetof(UnitRecord, FlightPath) == 213 && offsetof(UnitRecord, Altitude) == 215);
static_assert(offsetof(UnitRecord, MoveSound) == 219 && offsetof(UnitRecord, FireSound) == 220);
static_assert(offsetof(UnitRecord, UnitNation) == 224 && offsetof(UnitRecord, AuxStatus) == 225);
static_assert(offsetof(UnitRecord, RetreatOrder) == 226 && offsetof(UnitRecord, AiGoalX) == 228);
static_assert(offsetof(UnitRecord, AiGoalY) == 229 && offsetof(UnitRecord, ReinforcementTurn) == 230);
static_assert(offsetof(UnitRecord, ArrivalChance) == 231 && offsetof(UnitRecord, EntryX) == 232);
static_assert(offsetof(UnitRecord, EntryY) == 233 && offsetof(UnitRecord, Unloaded) == 235);
static_assert(offsetof(UnitRecord, PickListMark) == 236 && offsetof(UnitRecord, FireMark) == 238);
static_assert(offsetof(UnitRecord, PlacementMark) == 239 && offsetof(UnitRecord, SavedHullPicture) == 241);
static_assert(offsetof(UnitRecord, SavedTurretPicture) == 243 && offsetof(UnitRecord, ListMark) == 245);
static_assert(offsetof(UnitRecord, SmokeDischargersOff) == 246 && offsetof(UnitRecord, AiGoalSet) == 247);
static_assert(offsetof(UnitRecord, WinterIcon) == 248 && offsetof(UnitRecord, DesertIcon) == 250);
static_assert(offsetof(UnitRecord, MenLost) == 252 && offsetof(UnitRecord, Reserved253) == 253);

static_assert(sizeof(LeaderRecord) == 40);
static_assert(offsetof(LeaderRecord, Unit) == 16 && offsetof(LeaderRecord, Nation) == 18);
static_assert(offsetof(LeaderRecord, Rank) == 19 && offsetof(LeaderRecord, Rally) == 20);
static_assert(offsetof(LeaderRecord, Command) == 21 && offsetof(LeaderRecord, CampaignValue) == 25);
static_assert(offsetof(LeaderRecord, RallyPenalty) == 26 && offsetof(LeaderRecord, Kills) == 27);
static_assert(offsetof(LeaderRecord, Active) == 29);

static_assert(sizeof(FormationRecord) == 60);
static_assert(offsetof(FormationRecord, ObFormation) == 16 && offsetof(FormationRecord, HigherHqUnit) == 18);
static_assert(offsetof(FormationRecord, CommandUnit) == 20 && offsetof(FormationRecord, CommandLink) == 22);
static_assert(offsetof(FormationRecord, DeployMode) == 24 && offsetof(FormationRecord, HqUnit) == 26);
static_assert(offsetof(FormationRecord, Side) == 28 && offsetof(FormationRecord, Designation) == 30);
static_assert(offsetof(FormationRecord, CoreFormation) == 32 && offsetof(FormationRecord, HoldOrders) == 33);
static_assert(offsetof(FormationRecord, InUse) == 35 && offsetof(FormationRecord, RallyX) == 36);
static_assert(offsetof(FormationRecord, RallyY) == 37 && offsetof(FormationRecord, Reserved40) == 40);
static_assert(offsetof(FormationRecord, Reserved48) == 48 && offsetof(FormationRecord, Level) == 50);
static_assert(offsetof(FormationRecord, ExperienceMod) == 51 && offsetof(FormationRecord, MoraleMod) == 52);

static_assert(sizeof(MapObjectRecord) == 19);
static_assert(offsetof(MapObjectRecord, Y) == 2 && offsetof(MapObjectRecord, Height) == 4);
static_assert(offsetof(MapObjectRecord, HullPicture) == 6 && offsetof(MapObjectRecord, TurretPicture) == 8);
static_assert(offsetof(MapObjectRecord, HullFacing) == 10 && offsetof(MapObjectRecord, TurretFacing) == 12);
static_assert(offsetof(MapObjectRecord, Hidden) == 14 && offsetof(MapObjectRecord, Side) == 15);
static_assert(offsetof(MapObjectRecord, StackIndex) == 17 && offsetof(MapObjectRecord, StackCount) == 18);

static_assert(sizeof(HexCell) == 15);
static_assert(offsetof(HexCell, TopLevel) == 2 && offsetof(HexCell, FeatureValue) == 4);
static_assert(offsetof(HexCell, Shading) == 6 && offsetof(HexCell, TerrainFlags) == 7);
static_assert(offsetof(HexCell, SmokeFire) == 13 && offsetof(HexCell, MapTextIndex) == 14);

// One count byte and six 16-bit pictures make 13; without packing the compiler would pad it to 14.
static_assert(sizeof(HexEdgeRecord) == 13 && offsetof(HexEdgeRecord, EdgePicture) == 1);

static_assert(sizeof(ScenarioRecord) == 594);
static_assert(offsetof(ScenarioRecord, Theme) == 1 && offsetof(ScenarioRecord, LocationId) == 2);
static_assert(offsetof(ScenarioRecord, Month) == 4 && offsetof(ScenarioRecord, Year) == 5);
static_assert(offsetof(ScenarioRecord, Season) == 6 && offsetof(ScenarioRecord, CampaignFlag) == 7);
static_assert(offsetof(ScenarioRecord, BattlePhase) == 8 && offsetof(ScenarioRecord, Nation) == 9);
static_assert(offsetof(ScenarioRecord, Mission) == 13 && offsetof(ScenarioRecord, GameLength) == 15);
static_assert(offsetof(ScenarioRecord, Turn) == 16 && offsetof(ScenarioRecord, VictoryHexTable) == 17);
// The nested table begins at 17 and its arrays are 21 bytes each, which gives 38, 59 and 80 and
// brings HomeEdge to 101.
static_assert(offsetof(ScenarioRecord, VictoryHexTable) + offsetof(VictoryHexTableRecord, Y) == 38);
static_assert(offsetof(ScenarioRecord, VictoryHexTable) + offsetof(VictoryHexTableRecord, Value) == 59);
static_assert(offsetof(ScenarioRecord, VictoryHexTable) + offsetof(VictoryHexTableRecord, Owner) == 80);
static_assert(offsetof(ScenarioRecord, HomeEdge) == 101 && offsetof(ScenarioRecord, Visibility) == 103);
static_assert(offsetof(ScenarioRecord, Wind) == 104 && offsetof(ScenarioRecord, PbemValue1) == 105);
static_assert(offsetof(ScenarioRecord, PbemValue2) == 107 && offsetof(ScenarioRecord, LastResult) == 109);
static_assert(offsetof(ScenarioRecord, CampaignNode) == 113 && offsetof(ScenarioRecord, BattlesFought) == 115);
static_assert(offsetof(ScenarioRecord, DecisiveDefeats) == 117 && offsetof(ScenarioRecord, MarginalDefeats) == 121);
static_assert(offsetof(ScenarioRecord, Draws) == 125 && offsetof(ScenarioRecord, MarginalVictories) == 129);
static_assert(offsetof(ScenarioRecord, DecisiveVictories) == 133 && offsetof(ScenarioRecord, LocationName) == 137);
static_assert(offsetof(ScenarioRecord, LastBeachBattle) == 167 && offsetof(ScenarioRecord, LinkValues) == 247);
// The four start and end date fields between these two are not checked by name, but their eight
// bytes must fill 255..262 for DateStep to land on 263.
static_assert(offsetof(ScenarioRecord, BattleCount) == 253 && offsetof(ScenarioRecord, DateStep) == 263);
static_assert(offsetof(ScenarioRecord, PlayerNations) == 267 && offsetof(ScenarioRecord, MenLostTotal) == 275);
static_assert(offsetof(ScenarioRecord, LossCounters) == 279 && offsetof(ScenarioRecord, RecordingChannel) == 447);
static_assert(offsetof(ScenarioRecord, CampaignLocation) == 449 && offsetof(ScenarioRecord, ScoreValues) == 451);
static_assert(offsetof(ScenarioRecord, PbemFile) == 459 && offsetof(ScenarioRecord, CampaignValue462) == 462);
static_assert(offsetof(ScenarioRecord, UserCampaign) == 464 && offsetof(ScenarioRecord, SpecialBattle) == 466);
static_assert(offsetof(ScenarioRecord, UserCampaignNode) == 467 && offsetof(ScenarioRecord, UserCampaignValue469) == 469);
static_assert(offsetof(ScenarioRecord, ScenarioLoaded) == 471 && offsetof(ScenarioRecord, TurnStep) == 472);
static_assert(offsetof(ScenarioRecord, MapSeed) == 473 && offsetof(ScenarioRecord, Difficulty) == 475);
// The reserved tail runs from 476 for 118 bytes and closes the header at 594.
static_assert(offsetof(ScenarioRecord, Reserved476) == 476);

static_assert(sizeof(EmailRecord) == 27);
static_assert(offsetof(EmailRecord, SavedComputerSide) == 2 && offsetof(EmailRecord, Password) == 4);
static_assert(offsetof(EmailRecord, Password) + 10 == 14 && offsetof(EmailRecord, PasswordEntered) == 24);
static_assert(offsetof(EmailRecord, ControlSet) == 26);

// Two flag bytes and two 16-bit coordinates, six bytes an entry.
static_assert(sizeof(PriorityTargetRecord) == 6 && offsetof(PriorityTargetRecord, X) == 2);
