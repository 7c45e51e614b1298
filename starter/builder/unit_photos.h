// The unit photographs "game data/pictures/pm%5.5d.lbm", 160 x 80: one for the
// photo number of every unit profile, and the photos 1 and 11211 to 11485
// that the lists and turn menus show beside their buttons.
#pragma once

#include <string>
#include <vector>

#include "formats/picture.h"

namespace starter {

// What a photo shows.
enum class PhotoSubject { Tank, Carrier, Gun, Infantry, Truck, Helicopter, Jet, Boat };

// The subject that suits a unit profile's name (its unit kind).
PhotoSubject SubjectOfProfile(const std::string& profile);
// The photo of a subject; the number varies the scene, season and paint.
fmt::Picture8 DrawUnitPhoto(PhotoSubject subject, int number);
// The decoration photos: 1 and 11211 to 11485.
std::vector<int> DecorationPhotoNumbers();

bool BuildUnitPhotos(const std::string& contentDir, const std::string& outDir, std::string& error);

} // namespace starter
