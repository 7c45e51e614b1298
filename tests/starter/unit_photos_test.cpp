// The unit photos of the built folder: every profile's photo number and the
// decoration photos of the lists and menus are 160 x 80 pictures in the game
// palette, and each subject draws something of its own on its backdrop.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "formats/game_palette.h"
#include "formats/lbm.h"

#include "starter/builder/ob_sources.h"
#include "starter/builder/unit_photos.h"

namespace fs = std::filesystem;

namespace {

const std::string kFolder = KRV_GAMEFOLDER;

// Returns false both for a file that cannot be read and for one that does not decode. The error
// text is dropped, so callers add the photo number or profile to their own message.
bool LoadPhoto(int number, fmt::Picture8& pic)
{
    char name[64];
    // The number is padded to five digits: 7 gives pm00007.lbm and 11211 gives pm11211.lbm.
    std::snprintf(name, sizeof name, "/game data/pictures/pm%5.5d.lbm", number);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!fmt::ReadWholeFile(kFolder + name, bytes, &error)) return false;
    return fmt::DecodeLbm(bytes, pic, error);
}

TEST(UnitPhotos, EveryProfileNamesAPhotoOfItsOwnThatTheFolderHolds)
{
    starter::ObSources sources;
    std::string error;
    // The profiles come from the source tree and the photos from the built folder, so a profile
    // added without rebuilding the folder fails here.
    ASSERT_TRUE(starter::ReadObSources(std::string(KRV_SOURCE_DIR) + "/starter/content/ob", sources, error)) << error;
    std::set<int> numbers;
    for (const auto& [profile, settings] : sources.profiles) {
        const auto pic = settings.find("pic");
        // This has to stop the test, because the iterator is dereferenced next.
        ASSERT_NE(pic, settings.end()) << profile;
        const int number = std::stoi(pic->second);
        // insert reports false in second when the number is already in the set, which means two
        // profiles name the same photo.
        EXPECT_TRUE(numbers.insert(number).second) << profile << " shares photo " << number;
        fmt::Picture8 photo;
        ASSERT_TRUE(LoadPhoto(number, photo)) << profile;
        EXPECT_EQ(photo.width, 160);
        EXPECT_EQ(photo.height, 80);
    }
}

TEST(UnitPhotos, TheDecorationPhotosAreAllThere)
{
    const std::vector<int> numbers = starter::DecorationPhotoNumbers();
    // The count is exact, so adding or dropping a decoration photo means changing it here too.
    EXPECT_EQ(numbers.size(), 276u);
    for (int number : numbers) {
        fmt::Picture8 photo;
        ASSERT_TRUE(LoadPhoto(number, photo)) << number;
        ASSERT_EQ(photo.pixels.size(), 160u * 80u);
        EXPECT_EQ(photo.palette, fmt::GamePalette()) << number;
    }
}

TEST(UnitPhotos, SubjectsFollowTheProfilesAndDrawDifferentPictures)
{
    using S = starter::PhotoSubject;
    EXPECT_EQ(starter::SubjectOfProfile("mbt"), S::Tank);
    EXPECT_EQ(starter::SubjectOfProfile("ifv"), S::Carrier);
    // The word boat does not decide by itself: boat_truck is a truck, while assault_boat is a
    // boat.
    EXPECT_EQ(starter::SubjectOfProfile("boat_truck"), S::Truck);
    EXPECT_EQ(starter::SubjectOfProfile("assault_boat"), S::Boat);
    EXPECT_EQ(starter::SubjectOfProfile("attack_helo"), S::Helicopter);
    EXPECT_EQ(starter::SubjectOfProfile("howitzer"), S::Gun);
    EXPECT_EQ(starter::SubjectOfProfile("rifle_squad"), S::Infantry);
    std::set<std::vector<std::uint8_t>> seen;
    // The number is the same for all eight subjects, so any difference in the pixels comes from
    // the subject alone.
    for (S s : {S::Tank, S::Carrier, S::Gun, S::Infantry, S::Truck, S::Helicopter, S::Jet, S::Boat})
        EXPECT_TRUE(seen.insert(starter::DrawUnitPhoto(s, 11211).pixels).second);
    // The same subject and number always draws the same photo.
    EXPECT_EQ(starter::DrawUnitPhoto(S::Tank, 7).pixels, starter::DrawUnitPhoto(S::Tank, 7).pixels);
}

} // namespace
