// The battle recorder: channels, events, snapshots, replay of hostile
// streams, and watching a recorded turn with the present put back.
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/combat/impact_sound.h"
#include "game/data/ob/slots.h"
#include "game/data/recorder/recorder.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/records_tables.h"
#include "game/data/replay/replay.h"

#include "game/rules/computer/computer_turn.h"

#include "game/screens/battle/orders_screen.h"

#include "tests/common/battle_test.h"
#include "tests/common/recording_display.h"

namespace {

// What one or more replays put on the display, in order within each list. Waits are in
// milliseconds, and shot targets are x and y pairs.
struct Shown {
    std::vector<std::uint32_t> waits;
    std::vector<std::int16_t> sounds;
    std::vector<std::string> texts;
    std::vector<std::pair<std::int16_t, std::int16_t>> shotTargets;
};

// What the replay showed, read back from the recording display's lines.
Shown Replayed(const RecordingDisplay& display)
{
    Shown shown;
    // Holds the latest centre line, because a shot line is matched with the centring that came
    // before it.
    std::string centre;
    for (const std::string& l : display.lines) {
        std::istringstream words(l);
        std::string word;
        words >> word;
        if (word == "wait") {
            std::uint32_t ms = 0;
            words >> ms;
            shown.waits.push_back(ms);
        } else if (word == "sound") {
            int n = 0;
            words >> n;
            shown.sounds.push_back(static_cast<std::int16_t>(n));
        } else if (word == "centre") {
            centre = l;
        } else if (word == "shot") {  // the replay centres on the shot's target first
            // Takes the target from the remembered line: "centre 3 0" gives x 3 and y 0. With no
            // centring before the shot both stay -1.
            std::istringstream c(centre);
            int x = -1, y = -1;
            c >> word >> x >> y;
            shown.shotTargets.emplace_back(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        }
    }
    shown.texts = display.texts;
    return shown;
}

// The recorder works on global tables, channels and flags, so this fixture sets them before each
// test and puts them back afterwards. Tests fill the tables with MakeBattle, compare them through
// Tables, and feed handmade bytes to the replay through Stream and Put.
class RecorderTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        RecorderOn = 1;
        // -1 stands for no channel being recorded.
        ScenarioState.RecordingChannel = -1;
        display_.Clear();
    }
    void TearDown() override
    {
        // Channel buffers are global and would otherwise carry over into the next test. Playing is
        // reset as well, since a test that stops at a failed assertion may leave it set.
        for (std::int16_t ch = 0; ch < kRecorderChannels; ++ch) FreeRecorderChannel(ch);
        RecorderOn = 0;
        Playing = 0;
        BattleTest::TearDown();
    }

    // Units, their map objects and leaders, as a battle has them.
    static void MakeBattle(int units)
    {
        ClearUnitTables();
        for (int i = 0; i < units; ++i) {
            UnitRecord& u = gUnit[i];
            u.InUse = 1;
            u.Side = static_cast<std::uint8_t>(i % 2);
            u.Icon = static_cast<std::int16_t>(20 + i);
            for (int s = 0; s < 4; ++s) u.WeaponSlot[s] = -1;
            MapObjectRecord& o = gLoc[i];
            // Objects fill rows of 50, so no two share a square: number 3 stands at (3, 0) and
            // number 52 would stand at (2, 1).
            o.X = static_cast<std::int16_t>(i % 50);
            o.Y = static_cast<std::int16_t>(i / 50);
            o.HullPicture = static_cast<std::int16_t>(100 + i);
            o.TurretPicture = -1;
            o.Height = 0;
            o.StackIndex = 0;
            o.StackCount = 1;
            if (i % 3 == 0) {  // only active leaders are part of the battle state
                gLeader[i].Active = 1;
                gLeader[i].Name[0] = static_cast<char>('A' + i % 26);
            }
        }
        // The loop writes the tables directly, so UnitCount has to be brought into line with them;
        // Tables compares it too.
        RecountUnits(-1);
    }

    // Copies the whole tables as raw bytes, unused entries included, so a comparison also catches
    // a stray write to an entry that no unit owns.
    static std::vector<std::uint8_t> Tables()
    {
        std::vector<std::uint8_t> b;
        const auto add = [&](const void* p, std::size_t n) {
            b.insert(b.end(), static_cast<const std::uint8_t*>(p), static_cast<const std::uint8_t*>(p) + n);
        };
        add(gUnit, sizeof gUnit);
        add(gLoc, sizeof gLoc);
        add(gLeader, sizeof gLeader);
        add(&UnitCount, sizeof UnitCount);
        return b;
    }

    // Channel 0 holding exactly the bytes given.
    static void Stream(const std::vector<std::uint8_t>& bytes)
    {
        FreeRecorderChannel(0);
        // One byte more than the stream, in keeping with the recorder's rule that the write
        // position stays below the capacity. It also keeps the size above zero for an empty
        // stream.
        ASSERT_TRUE(OpenRecorderChannel(static_cast<std::int32_t>(bytes.size()) + 1, 0, false));
        std::memcpy(gRecorderBuffer[0].data(), bytes.data(), bytes.size());
        // Marks all the bytes as written and none as read, so a replay starts at the first byte
        // and ends at the last.
        SetRecorderPositions(0, static_cast<std::int32_t>(bytes.size()), 0);
    }
    // Appends the value's own bytes, so the argument's type decides the width in the stream: four
    // bytes for an event code, two for a std::int16_t field. A caller passing a plain int where a
    // short field belongs would shift everything after it.
    template <typename T>
    static void Put(std::vector<std::uint8_t>& b, T v)
    {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        b.insert(b.end(), p, p + sizeof v);
    }

    RecordingDisplay display_;
};

TEST_F(RecorderTest, NothingIsRecordedWithTheRecorderOff)
{
    RecorderOn = 0;
    StartRecording(0);
    EXPECT_EQ(int(gRecChannel[0].Active), 0);
    EXPECT_EQ(int(ScenarioState.RecordingChannel), -1);
    RecordEvent(kEventSound, 5);
    for (const RecorderChannel& c : gRecChannel) EXPECT_EQ(int(c.WritePosition), 0);
}

TEST_F(RecorderTest, StartRecordingOpensAFullChannelWithASnapshot)
{
    MakeBattle(3);
    // A channel loaded from a save holds only its chunk's bytes.
    ASSERT_TRUE(OpenRecorderChannel(100, 1, false));
    // The channel is already open but holds only 100 bytes, so starting must replace it with one
    // of full capacity and not reuse it.
    StartRecording(1);
    EXPECT_EQ(int(gRecChannel[1].Capacity), kRecorderCapacity);
    EXPECT_EQ(gRecorderBuffer[1].size(), static_cast<std::size_t>(kRecorderCapacity));
    EXPECT_EQ(int(gRecChannel[1].Recording), 1);
    EXPECT_EQ(int(ScenarioState.RecordingChannel), 1);
    // Each event has a 4-byte code and a 2-byte index before its record. Three units and three
    // objects are stored, but only leader 0 is active among indexes 0 to 2, which makes 801 + 75 +
    // 46 = 922 bytes.
    const std::int32_t snapshot = 3 * (6 + 261) + 3 * (6 + 19) + 1 * (6 + 40);
    EXPECT_EQ(int(gRecChannel[1].WritePosition), snapshot);
    StartRecording(1);  // already recording there: nothing starts again
    EXPECT_EQ(int(gRecChannel[1].WritePosition), snapshot);
}

TEST_F(RecorderTest, RecordingStopsWhileAReplayRuns)
{
    ASSERT_TRUE(OpenRecorderChannel(1000, 0, true));
    Playing = 1;
    RecordEvent(kEventSound, 5);
    RecordEvent(kEventShot, {1, 2, 3, 4, 1, 1500, -1, 0});
    EXPECT_EQ(int(gRecChannel[0].WritePosition), 0);
    Playing = 0;
    RecordEvent(kEventSound, 5);
    // Only the last event was stored: a 4-byte code and a 2-byte sound number. The two sent while
    // Playing was set left no trace.
    EXPECT_EQ(int(gRecChannel[0].WritePosition), 6);
}

TEST_F(RecorderTest, EventsThatWouldReachTheCapacityAreDropped)
{
    ASSERT_TRUE(OpenRecorderChannel(20, 0, true));
    ASSERT_TRUE(OpenRecorderChannel(1000, 1, true));
    RecordEvent(kEventShot, {1, 2, 3, 4, 1, 1500, -1, 0});  // 19 bytes: 19 is not below 20... fits as 0 + 19 < 20
    EXPECT_EQ(int(gRecChannel[0].WritePosition), 19);
    // An event goes to every recording channel that has room. Channel 0 would reach 19 + 8 = 27
    // and drops it whole, while channel 1 takes it and ends at 27.
    RecordEvent(kEventPause, 100);  // 8 bytes do not fit channel 0 any more
    EXPECT_EQ(int(gRecChannel[0].WritePosition), 19);
    EXPECT_EQ(int(gRecChannel[1].WritePosition), 27);
    // A position of -1 leaves that position as it is, so only the write position goes back to zero
    // here.
    SetRecorderPositions(0, 0, -1);
    RecordEvent(kEventSound, 2);  // a smaller event fits after a rewind
    EXPECT_EQ(int(gRecChannel[0].WritePosition), 6);
}

TEST_F(RecorderTest, PositionsAndChannelNumbers)
{
    ASSERT_TRUE(OpenRecorderChannel(1000, 3, true));
    RecordEvent(kEventSound, 2);
    RecordEvent(kEventSound, 3);
    // The second argument limits how many events are played, and the result is the number that
    // were. This call plays only the first sound.
    EXPECT_EQ(ReplayChannel(3, 1), 1);
    SetRecorderPositions(3, -1, 0);
    EXPECT_EQ(int(gRecChannel[3].ReadPosition), 0);
    EXPECT_EQ(int(gRecChannel[3].WritePosition), 12);
    // The read position was set back to zero, so both sounds play now. Together with the earlier
    // call the display has heard 2, 2 and 3.
    EXPECT_EQ(ReplayChannel(3, 100), 2);
    EXPECT_EQ(Replayed(display_).sounds, (std::vector<std::int16_t>{2, 2, 3}));
    // The numbers just outside the channel range at either end. Calls that return nothing only
    // have to come back without harm to the test.
    for (std::int16_t bad : {std::int16_t{-1}, std::int16_t{4}}) {
        EXPECT_FALSE(OpenRecorderChannel(100, bad, true));
        EXPECT_EQ(ReplayChannel(bad, 10), 0);
        ResumeRecorderChannel(bad);
        SetRecorderPositions(bad, 0, 0);
    }
    EXPECT_FALSE(SendTurnOverLink());
    EXPECT_FALSE(ReceiveTurnOverLink(1));
    EXPECT_FALSE(SendReplyOverLink());
}

TEST_F(RecorderTest, AShotReplaysWithTheImpactEffectItWasFiredWith)
{
    ASSERT_TRUE(OpenRecorderChannel(1000, 0, true));
    RecordEvent(kEventShot, {1, 2, 3, 4, 1, 1500, -1, 47});
    // Set to another value first, so the 47 can only have come from the last field of the recorded
    // shot.
    ImpactSound = 0;
    EXPECT_EQ(ReplayChannel(0, 10), 1);
    EXPECT_EQ(int{ImpactSound}, 47);
}

TEST_F(RecorderTest, ASnapshotRestoresClearedTables)
{
    MakeBattle(40);
    const std::vector<std::uint8_t> before = Tables();
    ASSERT_TRUE(OpenRecorderChannel(kRecorderCapacity, 0, true));
    RecordSnapshot();
    ClearUnitTables();
    // The limit is high enough to play every event: 40 units, 40 objects and the 14 active
    // leaders. The unit count must come back as well, since Tables includes it.
    ReplayChannel(0, INT32_MAX);
    EXPECT_TRUE(Tables() == before);
}

// Each case is one event a hostile save could carry: the replay ends there
// and no table changes.
TEST_F(RecorderTest, HostileEventsEndTheReplay)
{
    MakeBattle(5);
    const std::vector<std::uint8_t> before = Tables();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    // Builds a stream of one event: the code, its 16-bit fields, then padding bytes of 0x7F. Cases
    // with a bad index get padding for a full record, so the index alone is what ends the replay.
    const auto event = [&](const char* what, std::int32_t code, std::initializer_list<std::int16_t> fields, std::size_t padding) {
        std::vector<std::uint8_t> b;
        Put(b, code);
        for (std::int16_t f : fields) Put(b, f);
        b.resize(b.size() + padding, 0x7F);
        cases.push_back({what, b});
    };
    event("unit 1000", kEventUnit, {1000}, sizeof(UnitRecord));
    event("unit -1", kEventUnit, {-1}, sizeof(UnitRecord));
    event("object 32000", kEventPlacement, {32000}, sizeof(MapObjectRecord));
    event("object -5", kEventPlacement, {-5}, sizeof(MapObjectRecord));
    event("leader 1000", kEventLeader, {1000}, sizeof(LeaderRecord));
    // Index 2 is valid here; the event fails because only 100 of the record's 261 bytes follow.
    event("unit record cut short", kEventUnit, {2}, 100);
    event("object record cut short", kEventPlacement, {2}, 3);
    event("text in the map pane", kEventText, {0, 1, 1, 9, 1}, 1);
    event("text in pane 12", kEventText, {12, 1, 1, 9, 1}, 1);
    // The last text field is the length. These three cases give one that is far too long, one
    // below zero, and one of 20 with only 4 bytes behind it.
    event("text of 30000 bytes", kEventText, {3, 1, 1, 9, 30000}, 8);
    event("negative text length", kEventText, {3, 1, 1, 9, -4}, 8);
    event("text longer than the stream", kEventText, {3, 1, 1, 9, 20}, 4);
    // A first field of -1 makes the second a negated object number. Here that would be object
    // 32768, which a signed 16-bit value cannot hold. The 7 padding bytes complete the 19 of a
    // shot, so its length is not at fault.
    event("shot from object -32768", kEventShot, {-1, -32768, 0, 0}, 7);
    event("shot cut short", kEventShot, {1, 1, 2}, 0);
    event("fill of pane 40", kEventFill, {40, 3}, 0);
    event("wreck marker 32767", kEventWreckMarker, {32767}, 0);
    event("unknown code", 7, {1}, 0);
    event("code cut short", kEventSound, {}, 0);
    for (const Case& c : cases) {
        display_.Clear();
        Stream(c.bytes);
        EXPECT_EQ(ReplayChannel(0, 10), 0) << c.what;
        // A refused event also discards the rest of the stream: the read position goes to the end,
        // so a further replay finds nothing to resume.
        EXPECT_EQ(int(gRecChannel[0].ReadPosition), int(gRecChannel[0].WritePosition)) << c.what;
        EXPECT_TRUE(Tables() == before) << c.what;
        EXPECT_TRUE(Replayed(display_).texts.empty() && Replayed(display_).shotTargets.empty()) << c.what;
    }
}

TEST_F(RecorderTest, ReplayedWaitsAreCappedAndShotsFindTheirTarget)
{
    MakeBattle(5);
    std::vector<std::uint8_t> b;
    // The three waits are an ordinary one, the largest 32-bit value and a negative one. The last
    // must become 0, because as an unsigned number -20 would be a wait of 4294967276 milliseconds.
    for (std::int32_t ms : {250, 2147483647, -20}) {
        Put(b, kEventPause);
        Put(b, ms);
    }
    Put(b, kEventShot);
    // The pair -1 and -3 names map object 3 as the target instead of giving a square, so the
    // replay has to look up where that object stands.
    for (std::int16_t f : {std::int16_t{-1}, std::int16_t{-3}, std::int16_t{0}, std::int16_t{0}}) Put(b, f);
    Put(b, std::uint8_t{1});
    for (std::int16_t f : {std::int16_t{1500}, std::int16_t{-1}, std::int16_t{0}}) Put(b, f);
    Put(b, kEventText);
    for (std::int16_t f : {std::int16_t{3}, std::int16_t{4}, std::int16_t{5}, std::int16_t{9}, std::int16_t{2}}) Put(b, f);
    b.push_back('o');
    b.push_back('k');
    Stream(b);
    // Three waits, one shot and one text. An event read with the wrong length would throw off
    // those behind it, so the count also checks the layout.
    EXPECT_EQ(ReplayChannel(0, 100), 5);
    EXPECT_EQ(Replayed(display_).waits, (std::vector<std::uint32_t>{250, kLongestReplayWaitMs, 0}));
    ASSERT_EQ(Replayed(display_).shotTargets.size(), 1u);
    const std::int16_t x = gLoc[3].X, y = gLoc[3].Y;  // copies: the records are packed
    EXPECT_EQ(Replayed(display_).shotTargets[0], std::make_pair(x, y));
    EXPECT_EQ(Replayed(display_).texts, (std::vector<std::string>{"ok"}));
}

TEST_F(RecorderTest, FuzzedStreamsChangeOnlyRecordsInsideTheTables)
{
    // The fixed seed makes all 300 rounds repeatable.
    std::mt19937 gen(1234);
    for (int round = 0; round < 300; ++round) {
        MakeBattle(5);
        std::vector<std::uint8_t> b;
        const int events = 1 + static_cast<int>(gen() % 6);
        for (int e = 0; e < events; ++e) {
            static constexpr std::int32_t kCodes[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 13, 0, 77};
            // A listed code is followed by up to 299 random bytes. What an event does not use is
            // read as the next event, so the replay also meets codes outside the list.
            Put(b, kCodes[gen() % 13]);
            const std::size_t n = gen() % 300;
            for (std::size_t i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(gen()));
        }
        Stream(b);
        ReplayChannel(0, 1000);
        ASSERT_LE(int(gRecChannel[0].ReadPosition), int(gRecChannel[0].WritePosition));
        ASSERT_GE(UnitCount, 0);
        ASSERT_LE(UnitCount, kMaxUnits);
        // The display is not cleared between rounds, so this also goes over the waits of earlier
        // rounds.
        for (std::uint32_t w : Replayed(display_).waits) ASSERT_LE(w, kLongestReplayWaitMs);
    }
}

TEST_F(RecorderTest, WatchingATurnPutsThePresentBackByteForByte)
{
    MakeBattle(30);
    // The opponent's turn: a recording starting with its snapshot, then a
    // unit made and moved, a leader taken away, a sound.
    ASSERT_TRUE(OpenRecorderChannel(kRecorderCapacity, 1, true));
    RecordSnapshot();
    const std::vector<std::uint8_t> present = Tables();
    const std::vector<std::uint8_t> presentCopy = present;
    // Entry 30 is the first free one after the 30 units made above. The tables are changed before
    // the events are recorded, because an event stores the record as it stands at that moment.
    gUnit[30] = gUnit[0];
    gUnit[30].Icon = 999;
    gLoc[30] = gLoc[0];
    gLoc[30].X = 49;
    RecordEvent(kEventUnit, 30);
    RecordEvent(kEventPlacement, 30);
    gLeader[3].Active = 0;
    RecordEvent(kEventLeader, 3);
    RecordEvent(kEventSound, 4);
    // Ends the opponent's recording here, so nothing that follows is added to the stream to be
    // watched.
    PauseRecorderChannel(1);
    // Back to the present as the watching side has it.
    std::memset(&gUnit[30], 0, sizeof gUnit[30]);
    // A free map object is filled with 0xFF bytes, while a free unit is all zeros. The check of
    // the tables below would fail if either were cleared the other way.
    std::memset(&gLoc[30], 0xFF, sizeof gLoc[30]);
    gLeader[3].Active = 1;
    RecountUnits(-1);
    ASSERT_TRUE(Tables() == presentCopy);
    ASSERT_TRUE(OpenRecorderChannel(kRecorderCapacity, 0, true));
    const std::int32_t ownWrite = gRecChannel[0].WritePosition;

    EXPECT_TRUE(WatchRecordedTurn(1));
    EXPECT_EQ(Replayed(display_).sounds, (std::vector<std::int16_t>{4}));
    // The replay added unit 30 and removed leader 3, so equality here means both changes were
    // undone.
    EXPECT_TRUE(Tables() == present);
    // The plus sign makes a plain int copy, so the check does not bind a reference to a field of a
    // packed record.
    EXPECT_EQ(+gUnit[30].InUse, 0);
    EXPECT_EQ(int(gRecChannel[kScratchChannel].Active), 0);
    EXPECT_EQ(int(gRecChannel[0].Recording), 1);  // the watcher's own recording goes on
    // Neither the replayed events nor the snapshot of the present may end up in the watcher's own
    // recording.
    EXPECT_EQ(int(gRecChannel[0].WritePosition), ownWrite);
}

TEST_F(RecorderTest, WatchingIsRefusedUnlessThePresentIsHeldWhole)
{
    MakeBattle(10);
    ASSERT_TRUE(OpenRecorderChannel(1000, 1, true));
    RecordEvent(kEventSound, 4);
    const std::vector<std::uint8_t> present = Tables();
    Playing = 1;  // a replay under way records no snapshot
    // Without a snapshot the present could not be restored, so the watch must refuse before it
    // plays anything; the tables and sounds are checked for that below.
    EXPECT_FALSE(WatchRecordedTurn(1));
    Playing = 0;
    EXPECT_TRUE(Tables() == present);
    EXPECT_TRUE(Replayed(display_).sounds.empty());
    // The present is kept in the scratch channel during a watch, so that channel cannot itself be
    // the one watched.
    EXPECT_FALSE(WatchRecordedTurn(kScratchChannel));
    EXPECT_FALSE(WatchRecordedTurn(3));  // not active
}

TEST_F(RecorderTest, EachSidesTurnStartsItsRecording)
{
    MakeBattle(4);
    // The recording channel has the same number as the side. The computer's turn and the orders
    // screen each start one, and side 1 then takes over as the current channel.
    RunComputerTurn(0);
    EXPECT_EQ(int(gRecChannel[0].Active), 1);
    EXPECT_EQ(int(ScenarioState.RecordingChannel), 0);
    EXPECT_GT(int(gRecChannel[0].WritePosition), 0);
    OrdersPhaseScreen(1);
    EXPECT_EQ(int(gRecChannel[1].Active), 1);
    EXPECT_EQ(int(ScenarioState.RecordingChannel), 1);
}

} // namespace
