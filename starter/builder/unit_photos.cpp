/*
 * Draws 160 x 80 palette pictures in code and writes them as LBM files under the output folder.
 * BuildUnitPhotos reads the order-of-battle sources, turns the name of a profile that has a photo
 * number into a subject, and afterwards adds the decoration set. DrawUnitPhoto paints the
 * backdrop, then one subject routine over it, then the frame; later shapes cover earlier ones, so
 * the order of the drawing calls matters. Nothing is kept between pictures: subject and photo
 * number together settle scene, paint and position.
 */
#include "starter/builder/unit_photos.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "formats/game_palette.h"
#include "formats/lbm.h"

#include "starter/builder/canvas.h"
#include "starter/builder/ob_sources.h"
#include "starter/builder/text_source.h"

namespace starter {
namespace {

constexpr int kWidth = 160, kHeight = 80;
// Palette indexes, like the numbers in kPaints and kScenes: they give the intended colours only
// with the palette that DrawUnitPhoto attaches to the picture.
constexpr std::uint8_t kShadow = 83, kTrackDark = 81, kWheel = 82, kGlass = 68;

// The paint of a vehicle: body, darker edge and lighter top.
struct Paint {
    std::uint8_t body, dark, light;
};
constexpr Paint kPaints[] = {{75, 72, 78}, {91, 89, 94}, {51, 49, 54}, {35, 33, 38}};

// Ground and far hills of a season.
struct Scene {
    std::uint8_t groundNear, groundFar, hills;
};
constexpr Scene kScenes[] = {{18, 20, 26}, {42, 44, 35}, {98, 100, 52}, {19, 22, 28}};

// A small generator of our own, so the photos do not depend on the library's.
struct Noise {
    unsigned state;
    // The unsigned state wraps on overflow, which is well defined. The shift keeps the upper 16
    // bits, so the cast is not negative and the result lies in 0 to n - 1; n must be above zero.
    int Next(int n) { return static_cast<int>((state = state * 1103515245u + 12345u) >> 16) % n; }
};

void DrawBackdrop(Canvas& c, int number, int horizon, const Scene& scene)
{
    // Five sky bands from index 66 down to 70 at the horizon. With horizon 30 each band is six
    // rows high: row 5 gives 66 + 25 / 30 = 66, row 6 gives 67.
    for (int y = 0; y < horizon; ++y) c.FillRect(0, y, kWidth, y + 1, static_cast<std::uint8_t>(66 + y * 5 / horizon));
    Noise n{static_cast<unsigned>(number) * 7919u};
    // The phase runs from 0 to about 6.2, nearly a whole sine period, so the long wave of the
    // hills can start anywhere. The short wave has no phase and is the same in every photo.
    const double phase = n.Next(100) / 16.0;
    for (int x = 0; x < kWidth; ++x) {
        const int top = horizon - 6 - static_cast<int>(5 * std::sin(x / 21.0 + phase)) - static_cast<int>(3 * std::sin(x / 7.0));
        c.FillRect(x, top, x + 1, horizon, scene.hills);
    }
    c.FillRect(0, horizon, kWidth, horizon + 6, scene.groundFar);
    c.FillRect(0, horizon + 6, kWidth, kHeight, scene.groundNear);
    // Forty specks of the far colour break up the near ground. The rows start at horizon + 6 and
    // end at kHeight - 1; a horizon of 74 or more would leave Next no range to draw from.
    for (int i = 0; i < 40; ++i) c.Set(n.Next(kWidth), horizon + 6 + n.Next(kHeight - horizon - 6), scene.groundFar);
}

void Shadow(Canvas& c, int x0, int x1, int y) { c.FillRect(x0 + 4, y, x1 + 6, y + 3, kShadow); }

// As in the other vehicle routines, x is the left end and y the base line the shapes rise from.
// The barrel reaches x + 100; DrawUnitPhoto passes an x of at most 34, so it ends by column 134 of
// 160.
void Tank(Canvas& c, int x, int y, const Paint& p)
{
    Shadow(c, x, x + 80, y);
    c.Polygon({{x, y - 8}, {x + 8, y}, {x + 72, y}, {x + 80, y - 8}, {x + 76, y - 18}, {x + 4, y - 18}}, p.body);
    c.FillRect(x + 4, y - 9, x + 76, y - 1, kTrackDark);
    for (int w = 0; w < 6; ++w) c.Disc(x + 12 + w * 11, y - 5, 4, kWheel);
    c.Polygon({{x + 22, y - 18}, {x + 27, y - 30}, {x + 55, y - 30}, {x + 60, y - 18}}, p.light);
    c.FillRect(x + 57, y - 27, x + 100, y - 24, p.dark);
    c.FillRect(x + 34, y - 34, x + 42, y - 30, p.dark);
}

void Carrier(Canvas& c, int x, int y, const Paint& p, bool wheels)
{
    Shadow(c, x, x + 84, y);
    c.Polygon({{x, y - 10}, {x + 6, y - 2}, {x + 78, y - 2}, {x + 84, y - 14}, {x + 74, y - 30}, {x + 2, y - 30}}, p.body);
    c.FillRect(x + 4, y - 31, x + 72, y - 29, p.light);
    // Wheeled and tracked versions share the hull and turret. The track band has to go down before
    // its road wheels, or it would hide them.
    if (wheels) {
        for (int w = 0; w < 4; ++w) c.Disc(x + 14 + w * 19, y - 3, 6, kWheel);
    } else {
        c.FillRect(x + 4, y - 10, x + 78, y, kTrackDark);
        for (int w = 0; w < 6; ++w) c.Disc(x + 12 + w * 12, y - 5, 4, kWheel);
    }
    c.FillRect(x + 50, y - 38, x + 62, y - 30, p.dark);
    c.FillRect(x + 60, y - 36, x + 80, y - 34, p.dark);
    c.FillRect(x + 12, y - 24, x + 20, y - 18, kGlass);
}

void Gun(Canvas& c, int x, int y, const Paint& p)
{
    Shadow(c, x, x + 60, y);
    c.Line(x, y - 2, x + 40, y - 16, p.dark);
    // The same line one row higher, which makes the trail two pixels thick.
    c.Line(x, y - 3, x + 40, y - 17, p.dark);
    c.FillRect(x + 30, y - 26, x + 50, y - 10, p.body);
    c.Polygon({{x + 40, y - 22}, {x + 100, y - 44}, {x + 101, y - 41}, {x + 44, y - 17}}, p.dark);
    c.Disc(x + 40, y - 7, 7, kWheel);
    c.Disc(x + 40, y - 7, 3, p.light);
}

void Soldier(Canvas& c, int x, int y, const Paint& p, bool kneeling)
{
    const int h = kneeling ? 18 : 28;
    c.Disc(x + 3, y - h - 3, 3, p.dark);
    c.FillRect(x, y - h, x + 7, y - h + 13, p.body);
    if (kneeling) {
        c.FillRect(x, y - 5, x + 12, y, p.dark);
    } else {
        c.FillRect(x, y - 15, x + 3, y, p.dark);
        c.FillRect(x + 4, y - 15, x + 7, y, p.dark);
    }
    c.Line(x + 2, y - h + 5, x + 16, y - h + 2, kTrackDark);
}

void Squad(Canvas& c, int x, int y, const Paint& p, int number)
{
    // Odd men stand 4 pixels further right and 3 rows higher, so the line looks loose. The number
    // shifts who kneels: a multiple of 3 makes men 0 and 3 kneel, a remainder of 1 only man 2.
    for (int i = 0; i < 5; ++i) Soldier(c, x + i * 18 + (i % 2) * 4, y - (i % 2) * 3, p, (i + number) % 3 == 0);
}

void Truck(Canvas& c, int x, int y, const Paint& p)
{
    Shadow(c, x, x + 86, y);
    c.FillRect(x, y - 34, x + 58, y - 8, p.light);
    c.FrameRect(x, y - 34, x + 58, y - 8, p.dark);
    c.Polygon({{x + 60, y - 8}, {x + 60, y - 30}, {x + 76, y - 30}, {x + 86, y - 18}, {x + 86, y - 8}}, p.body);
    c.FillRect(x + 64, y - 27, x + 74, y - 19, kGlass);
    c.FillRect(x, y - 10, x + 86, y - 6, p.dark);
    for (int w : {12, 30, 74}) c.Disc(x + w, y - 5, 6, kWheel);
}

void Helicopter(Canvas& c, int x, int y, const Paint& p)
{
    c.Polygon({{x + 30, y - 10}, {x + 44, y - 22}, {x + 72, y - 22}, {x + 84, y - 12}, {x + 72, y - 4}, {x + 36, y - 4}}, p.body);
    c.FillRect(x, y - 16, x + 34, y - 12, p.dark);
    c.FillRect(x, y - 24, x + 4, y - 10, p.dark);
    c.FillRect(x + 70, y - 19, x + 80, y - 12, kGlass);
    c.FillRect(x + 54, y - 26, x + 58, y - 22, p.dark);
    c.Line(x + 10, y - 27, x + 104, y - 26, kTrackDark);
    c.Line(x + 40, y - 1, x + 78, y - 1, p.dark);
    // The machine flies, so its shadow lies 16 rows below y instead of at the base line.
    Shadow(c, x + 30, x + 70, y + 16);
}

void Jet(Canvas& c, int x, int y, const Paint& p)
{
    c.Polygon({{x, y - 12}, {x + 90, y - 14}, {x + 104, y - 10}, {x + 90, y - 6}, {x + 6, y - 6}}, p.light);
    c.Polygon({{x + 40, y - 10}, {x + 64, y - 10}, {x + 34, y + 8}, {x + 26, y + 8}}, p.body);
    c.Polygon({{x, y - 10}, {x + 6, y - 28}, {x + 14, y - 28}, {x + 18, y - 10}}, p.body);
    c.FillRect(x + 76, y - 16, x + 88, y - 12, kGlass);
}

void Boat(Canvas& c, int x, int y, const Paint& p, int horizon)
{
    // Water replaces the ground of the backdrop from here down, so it must come before the hull.
    // The caller passes its horizon plus 4, which leaves four rows of far ground as the opposite
    // shore.
    c.FillRect(0, horizon, kWidth, kHeight, 66);
    for (int i = 0; i < kWidth; i += 9) c.Line(i, y + 4 + (i % 5), i + 5, y + 4 + (i % 5), 69);
    c.Polygon({{x, y - 12}, {x + 90, y - 12}, {x + 80, y}, {x + 8, y}}, p.body);
    c.FillRect(x + 20, y - 22, x + 46, y - 12, p.light);
    c.FillRect(x + 24, y - 20, x + 30, y - 16, kGlass);
}

} // namespace

PhotoSubject SubjectOfProfile(const std::string& p)
{
    // Plain substring tests where the first match wins, so the order of the lines below is part of
    // the rule. "boat_truck" has to be caught before "boat", and "assault_gun" and "sp_" before
    // "gun": "sp_howitzer" becomes a Carrier, not a Gun. A name that matches nothing becomes
    // Infantry.
    auto has = [&](const char* word) { return p.find(word) != std::string::npos; };
    if (has("helo")) return PhotoSubject::Helicopter;
    if (has("jet") || has("aircraft") || has("plane")) return PhotoSubject::Jet;
    if (has("boat_truck") || has("truck") || has("jeep")) return PhotoSubject::Truck;
    if (has("boat") || has("barge")) return PhotoSubject::Boat;
    if (has("tank") || has("mbt") || has("assault_gun")) return PhotoSubject::Tank;
    if (has("sp_") || has("apc") || has("ifv") || has("halftrack") || has("carrier") || has("_car") ||
        has("wheeled"))
        return PhotoSubject::Carrier;
    if (has("gun") || has("howitzer") || has("arty") || has("offmap") || has("mortar")) return PhotoSubject::Gun;
    return PhotoSubject::Infantry;
}

fmt::Picture8 DrawUnitPhoto(PhotoSubject subject, int number)
{
    Canvas c(kWidth, kHeight);
    // Scene and paint use different parts of the number, so sixteen numbers in a row go through
    // all sixteen pairings. Photo 11211 gets scene 2 (11211 / 4 = 2802, remainder 2) and paint 3.
    // The number must not be negative.
    const Scene& scene = kScenes[static_cast<std::size_t>(number / 4) % std::size(kScenes)];
    const Paint& paint = kPaints[static_cast<std::size_t>(number) % std::size(kPaints)];
    const int horizon = 30 + number % 9;
    DrawBackdrop(c, number, horizon, scene);
    // The different divisors keep neighbouring photos from moving in step. Photo 11211 has horizon
    // 36, x 26 and ground 70.
    const int x = 18 + number % 17, ground = 66 + number % 7;
    switch (subject) {
    case PhotoSubject::Tank: Tank(c, x, ground, paint); break;
    case PhotoSubject::Carrier: Carrier(c, x, ground, paint, number % 2 == 0); break;
    case PhotoSubject::Gun: Gun(c, x, ground, paint); break;
    case PhotoSubject::Infantry: Squad(c, x, ground, paint, number); break;
    case PhotoSubject::Truck: Truck(c, x, ground, paint); break;
    case PhotoSubject::Helicopter: Helicopter(c, x, ground - 24, paint); break;
    case PhotoSubject::Jet: Jet(c, x, horizon - 6, paint); break;
    case PhotoSubject::Boat: Boat(c, x, ground - 4, paint, horizon + 4); break;
    }
    // Last, so that the border stays whole over backdrop and subject.
    c.FrameRect(0, 0, kWidth, kHeight, 1);
    fmt::Picture8 pic;
    pic.width = kWidth;
    pic.height = kHeight;
    pic.pixels = c.Shape().pixels;
    pic.hasPalette = true;
    pic.palette = fmt::GamePalette();
    return pic;
}

std::vector<int> DecorationPhotoNumbers()
{
    std::vector<int> numbers{1};
    for (int n = 11211; n <= 11485; ++n) numbers.push_back(n);
    return numbers;
}

static bool WritePhoto(const std::string& outDir, int number, PhotoSubject subject, std::string& error)
{
    char name[64];
    // Five digits with leading zeros: photo 1 becomes pm00001.lbm. The leading slash joins the
    // name to outDir.
    std::snprintf(name, sizeof name, "/game data/pictures/pm%5.5d.lbm", number);
    return WriteGameFile(outDir + name, fmt::EncodeLbm(DrawUnitPhoto(subject, number), fmt::LbmForm::Pbm, true), error);
}

bool BuildUnitPhotos(const std::string& contentDir, const std::string& outDir, std::string& error)
{
    ObSources sources;
    if (!ReadObSources(contentDir + "/ob", sources, error)) return false;
    for (const auto& [profile, settings] : sources.profiles) {
        const auto pic = settings.find("pic");
        if (pic == settings.end()) continue;
        const int number = std::atoi(pic->second.c_str());
        // atoi gives 0 for text that is not a number, so such a setting is refused here too. The
        // upper bound keeps the file name at five digits.
        if (number < 1 || number > 99999) return error = "profile " + profile + ": bad photo number", false;
        // Profiles with the same number write the same file, and the last one stays. The
        // decoration photos come later still and replace a profile's photo that falls in their
        // range.
        if (!WritePhoto(outDir, number, SubjectOfProfile(profile), error)) return false;
    }
    // The decoration photos go round the subjects, so every column of the lists mixes them.
    constexpr PhotoSubject kRound[] = {PhotoSubject::Tank,  PhotoSubject::Infantry,   PhotoSubject::Carrier,
                                       PhotoSubject::Gun,   PhotoSubject::Helicopter, PhotoSubject::Truck,
                                       PhotoSubject::Tank,  PhotoSubject::Jet,        PhotoSubject::Carrier,
                                       PhotoSubject::Boat};
    // With ten entries the last digit of the number picks the subject: 11211 and 1 show Infantry,
    // 11220 a Tank.
    for (int number : DecorationPhotoNumbers())
        if (!WritePhoto(outDir, number, kRound[static_cast<std::size_t>(number) % std::size(kRound)], error)) return false;
    return true;
}

} // namespace starter
