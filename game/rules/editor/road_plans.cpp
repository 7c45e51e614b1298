// The planners of the generator's roads: each road's start on the left or top
// edge, its end one hex beyond the far edge and a via point that only
// reserves zones, chosen by tries against the zone counts.
#include <algorithm>

#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/editor/road_lines.h"

namespace {

// Only tries that yield a candidate count towards this. ChooseCandidate can fail, so Tries also
// stops after 9900 tries of either sort.
constexpr int kCountedTries = 99;
// The values double as marks in the zone counts: a top start adds 1 and a left start 2, and
// Acceptable compares a cell with them.
constexpr int kLeftEdge = 2, kTopEdge = 1;  // the kinds of a road's start

struct Point {
    int x = 0, y = 0;
};

// The integer part of a count times a decimal factor, in the generator's extended precision.
long double Share(int count, double factor) { return static_cast<long double>(count) * static_cast<long double>(factor); }
// The fraction is cut off, not rounded: Part(50, 0.75) is 37.
int Part(int count, double factor) { return static_cast<int>(Share(count, factor)); }
std::int16_t Draw(int n) { return Random(static_cast<std::int16_t>(n)); }
// Random(share of a) + share of b, the sum truncated.
int Spread(int size, double range, double offset)
{
    // For size 50, range 0.75 and offset 0.15, a draw of 20 gives 20 + 7.5, cut to 27.
    const int drawn = Draw(Part(size, range));
    return static_cast<int>(static_cast<long double>(drawn) + Share(size, offset));
}

// A try: 0, 1 or 2 for the candidate it gives, -1 for none (the last stays and the try does not count).
int ChooseCandidate()
{
    // Each test draws anew. With even draws the candidates come up 9, 6 and 4 times in 27, and
    // none 8 times.
    if (RandomRange1(3) == 1) return 0;
    if (RandomRange1(3) == 2) return 1;
    if (RandomRange1(3) == 3) return 2;
    return -1;
}

// The same kind of try for the additions to a left-edge start: 1 for the first, 2 for the second, 0 none.
int ChooseAddition()
{
    if (RandomRange1(3) == 1) return 1;
    if (RandomRange1(3) == 2) return 2;
    return 0;
}

// A left-edge road accepts cells of 0 or 1, a top-edge road cells of 0 or 2.
bool Acceptable(std::uint8_t cell, int kind) { return cell <= 2 && cell != kind; }

void MarkEnd(int zx, int zy, bool topStart)
{
    // The marks spread along the edge concerned: sideways for a top start, up and down for a left
    // one.
    if (topStart) {
        for (int dx : {0, 1, -1}) AddZoneUse(zx + dx, zy, 1);
    } else {
        for (int dy : {0, 1, -1}) AddZoneUse(zx, zy + dy, 2);
    }
}

void MarkVia(int zx, int zy, bool topStart)
{
    const int count = topStart ? 1 : 2;
    AddZoneUse(zx, zy, count);
    AddZoneUse(zx + 1, zy, count);
    AddZoneUse(zx - 1, zy, count);
    AddZoneUse(zx, zy + 1, count);
    AddZoneUse(zx, zy - 1, count);
}

int Inwards(int v, int low, int high)
{
    // A single nudge of 2 and not a clamp: with high at 98, 99 becomes 97 but 105 only 103.
    if (v > high) return v - 2;
    if (v < low) return v + 2;
    return v;
}

class RoadPlan {
public:
    // Copies the first victory hex once, so it must be set before the plan is made.
    RoadPlan(bool secondary, std::int16_t roadCode) : secondary_(secondary), code_(roadCode)
    {
        vx0_ = ScenarioState.VictoryHexTable.X[0];
        vy0_ = ScenarioState.VictoryHexTable.Y[0];
    }

    void Lay(int i)
    {
        // Even roads start on the left edge, odd ones on the top. The zones of the start are
        // marked before End chooses, and those of the end before Via, so each choice sees the
        // marks of the one before.
        const bool left = i % 2 == 0;
        const int kind = left ? kLeftEdge : kTopEdge;
        int zx = 0, zy = 0;
        const Point a = Start(i, left, kind, zx, zy);
        const bool top = a.y == 0;
        MarkEnd(zx, zy, top);
        const Point b = End(i, a, kind, zx, zy);
        MarkEnd(zx, zy, top);
        Via(i, a, b, kind, top);
        const auto x0 = static_cast<std::int16_t>(a.x), y0 = static_cast<std::int16_t>(a.y);
        const auto x1 = static_cast<std::int16_t>(b.x), y1 = static_cast<std::int16_t>(b.y);
        if (secondary_)
            BuildSecondaryRoad(x0, y0, x1, y1, -1);
        else
            BuildPavedRoad(x0, y0, x1, y1, -1);
    }

private:
    bool RiverOrBeach() const { return gWideRiver != 0 || gBeach != 0; }

    // Tries of one end until its zone cell is acceptable or 99 counted tries were made.
    template <typename Candidate>
    Point Tries(int kind, int& zx, int& zy, Candidate&& candidate)
    {
        // When the tries run out the last candidate is returned, even if its zone is not
        // acceptable.
        Point p;
        for (int counted = 0, tries = 0; tries < 100 * kCountedTries; ++tries) {
            const int c = ChooseCandidate();
            if (c >= 0) {
                ++counted;
                candidate(c, p, zx, zy);
            }
            if (counted == 0) continue;  // no candidate yet to keep
            if (Acceptable(ZoneUseCell(zx, zy), kind) || counted >= kCountedTries) break;
        }
        return p;
    }

    int LeftStartRow(int i) const
    {
        const int h = MapHeight;
        // Starts in the half of the map that holds the victory hex: at height 80 that is row 10 or
        // 50 plus a draw.
        if (!secondary_) return vy0_ < h / 2 ? Draw(h / 4) + 10 : Draw(h / 3) + h / 2 + 10;
        (void)i;
        // Codes under 3 start on the victory hex's side of row 40, higher codes on the other side.
        // Those are the codes that also have paved roads, the first of which starts in the victory
        // hex's half.
        const bool upper = (vy0_ < 40 && code_ < 3) || (vy0_ >= 40 && code_ > 2);
        return Draw(20) + (upper ? 10 : 50);
    }

    // A row on a tall map pushed down its column by the left-edge additions.
    static int PushDown(int y)
    {
        const int h = MapHeight;
        // For h = 100 and y = 60, a draw of 30 gives 90; the first addition makes it 110, which is
        // past the map and becomes a row just above the bottom.
        y += Draw(h - y);
        const int addition = ChooseAddition();
        if (addition == 1) y += h / 5;
        if (addition == 2) y += Draw(15) + h / 4;
        if (y > h) y = h - RandomRange1(6);
        return y;
    }

    Point Start(int i, bool left, int kind, int& zx, int& zy)
    {
        const int w = MapWidth, h = MapHeight;
        return Tries(kind, zx, zy, [&](int c, Point& p, int& cx, int& cy) {
            // Each candidate looks up its zone at a different scale: row 60 gives cell 6, 4 or 3.
            static constexpr int kDivisor[3] = {10, 15, 20};
            if (c == 0) {
                p.x = Spread(w, 0.75, 0.15);
                p.y = Spread(h, 0.75, 0.15);
            } else if (c == 1) {
                p.x = secondary_ ? Spread(w, 0.75, 0.2) : Spread(w, 0.65, 0.2);
                p.y = secondary_ ? Spread(h, 0.65, 0.25) : Spread(h, 0.75, 0.25);
            } else {
                p.x = Spread(w, 0.75, 0.25);
                p.y = Spread(h, 0.85, 0.2);
            }
            // The coordinate replaced here was drawn all the same, so up to this point both edges
            // use the same number of random draws.
            if (left) {
                p.x = 0;
                if (i == 0) p.y = LeftStartRow(i);
                if (secondary_ && h > 80) p.y = PushDown(p.y);
            } else {
                p.y = 0;
                if (secondary_ && RiverOrBeach()) p.x = vx0_ + Draw(10) - 5;
            }
            cx = left ? 0 : p.x / kDivisor[c];
            cy = left ? p.y / kDivisor[c] : 0;
        });
    }

    Point End(int i, const Point& a, int kind, int& zx, int& zy)
    {
        const int w = MapWidth, h = MapHeight;
        return Tries(kind, zx, zy, [&](int c, Point& p, int& cx, int& cy) {
            static constexpr int kDivisor[3] = {10, 5, 15};
            if (c == 0) {
                // Stays near the start's own column: with w = 60 and a start at 30 this is 20 plus
                // a draw from 20.
                p.x = a.x - w / 6 + Draw(w / 3);
                p.y = a.y - h / 4 + Draw(h / 2);
            } else if (c == 1) {
                p.x = a.x + w + Draw(w / 5);
                p.y = a.y + h + Draw(h / 4);
            } else {
                p.x = a.x - w + Draw(w / 4);
                p.y = a.y - h + Draw(h / 3);
            }
            // A secondary road that starts on the top edge in column 0 or 1 also ends at the right
            // edge.
            const bool fromLeft = secondary_ ? a.x < 2 : a.x == 0;
            if (fromLeft) {
                p.x = w;
                if (i == 0) {
                    if (secondary_)
                        p.y = LeftStartRow(i);
                    else
                        p.y = vy0_ < h / 2 ? Draw(h / 4) + h / 8 : Draw(h / 4) + Part(h, 0.6);
                }
                if (secondary_ && h > 80) {
                    if (RandomRange1(2) == 1) {
                        p.y = a.y + RandomRange1(24) - RandomRange1(24);
                        if (p.y < 1) p.y += RandomRange1(4);
                        if (p.y > h - 2) p.y -= RandomRange1(4);
                    } else {
                        p.y = PushDown(p.y);
                    }
                }
                cx = w / 10;
                cy = p.y / kDivisor[c];
            } else {
                p.y = h;
                if (secondary_ && RiverOrBeach()) p.x = vx0_ + Draw(10) - 5;
                cx = p.x / kDivisor[c];
                cy = h / 10;
            }
        });
    }

    // The via point only reserves zones.
    void Via(int i, const Point& a, const Point& b, int kind, bool top)
    {
        const int w = MapWidth, h = MapHeight;
        Point v;
        for (int tries = 1; tries <= kCountedTries; ++tries) {
            if (secondary_) {
                v.x = (a.x + b.x) / 2 + 20 - Draw(40);
                v.y = (a.y + b.y) / 2 + 15 - Draw(30);
                if (RiverOrBeach()) v.x = vx0_ + Draw(16) - 8;
                v.x = Inwards(v.x, 1, w - 2);
                v.y = Inwards(v.y, 1, h - 2);
                // The first eight tries snap to a grid of six, so 35 becomes 30; later tries roam
                // freely.
                if (code_ > 3 && tries < 9 && kind == kLeftEdge) {
                    v.x = v.x / 6 * 6;
                    v.y = v.y / 6 * 6;
                }
                // Replaces the drawn point on every try, so all tries for this road look at the
                // same zone.
                if (i == 0 && code_ < 3) v = {vx0_, vy0_};
            } else {
                v.x = (a.x + b.x) / 2 + w / 6 - Draw(w / 3);
                v.y = (a.y + b.y) / 2 + h / 6 - Draw(h / 3);
                v.x = Inwards(v.x, 3, w - 4);
                v.y = Inwards(v.y, 3, h - 4);
                // Only the coordinate along the starting edge is snapped: a row of 35 becomes 30,
                // a column of 35 becomes 33.
                if (code_ > 3 && tries < 9) {
                    if (kind == kLeftEdge)
                        v.y = v.y / 6 * 6;
                    else
                        v.x = v.x / 6 * 6 + 3;
                }
                if (i == 0) v = {vx0_, vy0_};
            }
            const std::uint8_t cell = ZoneUseCell(v.x / 10, v.y / 10);
            // The first eight tries insist on an unused zone; from the ninth on an acceptable one
            // will do. If none is found, the last point is marked anyway.
            if (Acceptable(cell, kind) && (cell == 0 || tries >= 9)) break;
        }
        MarkVia(v.x / 10, v.y / 10, top);
    }

    bool secondary_;
    std::int16_t code_;
    int vx0_ = 0, vy0_ = 0;
};

} // namespace

void GeneratePavedRoads(std::int16_t roadCode)
{
    // Codes up to 2 give no paved road, code 3 gives one, and codes 4 and 5 give two. From code 6
    // there are three, but only on maps taller than 80.
    int n = roadCode - 2;
    if (n < 1) return;
    if (n > 2) n = MapHeight > 80 && n > 3 ? 3 : 2;
    RoadPlan plan(false, roadCode);
    for (int i = 0; i < n; ++i) plan.Lay(i);
}

void GenerateSecondaryRoads(std::int16_t roadCode)
{
    if (roadCode == 0) return;
    // Code 1 gives two roads and higher codes three, with at most two on maps taller than 50.
    int n = std::min(roadCode + 1, 3);
    if (MapHeight > 50) n = std::min(n, 2);
    RoadPlan plan(true, roadCode);
    for (int i = 0; i < n; ++i) plan.Lay(i);
}
